// The FILE_NUMBER argument of a command-line tool, taken by the file-number rule that
// sign-on applies (storage/FileNumber.h): the argument is the file name a user sees, in
// UTF-8, and names the file number whose files have that name, so a tool finds a ledger
// exactly when the program can open it from the menu.
#pragma once

#include <string>

#include "storage/FileOps.h"

namespace tallymore {

// The file number the argument names. False with `complaint` (a sentence without the
// command's name) when the rule refuses it, or when one of its files is a file of another
// ledger of the current folder (storage/LedgerNames.h), as sign-on refuses it.
bool TakeFileNumberArgument(FileOps& ops, const std::string& argument, std::string& fileNumber,
                            std::string& complaint);

}  // namespace tallymore
