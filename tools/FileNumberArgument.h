// The FILE_NUMBER argument of a command-line tool, checked by the file-number rule that
// sign-on applies (storage/FileNumber.h), so a tool finds a ledger exactly when the program
// can open it.
#pragma once

#include <string>

namespace tallymore {

// The file number the argument names. False with `complaint` (a sentence without the
// command's name) when the rule refuses it.
bool TakeFileNumberArgument(const std::string& argument, std::string& fileNumber,
                            std::string& complaint);

}  // namespace tallymore
