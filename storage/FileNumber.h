// The file-number rule: which texts can name a ledger. Sign-on and every command-line tool
// ask this one function, so a file number the program accepts names the same files
// everywhere and one it refuses is refused everywhere.
#pragma once

#include <string_view>

namespace tallymore {

enum class FileNumberFault {
  None,      // usable
  NotAName,  // empty, "." or "..", or holding "/" or NUL: it cannot name files of a folder
  TooLong,   // its longest file name is longer than the file system allows
};

// What is wrong with a file number as the base of its ledger's file names in the current
// folder, if anything.
FileNumberFault CheckFileNumber(std::string_view fileNumber);

}  // namespace tallymore
