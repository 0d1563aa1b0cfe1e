// The file-number rule: which texts can name a ledger, and how a file number becomes the
// names of its files. Sign-on and every command-line tool go by it, so a file number names
// the same files from the menu and from the tools, and one refused is refused everywhere.
//
// A file number is a text of code page 437 characters, as everything typed at the keyboard
// is. Its files are named by those characters written in UTF-8, so that the names the file
// system shows (ls) are the ones typed: CAFÉ typed at sign-on is the journal CAFÉ, the
// accounts file CAFÉA, the company file CAFÉN and the audit log CAFÉ.LOG, and a tool given
// CAFÉ on its command line finds them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tallymore {

// What follows the file number in the name of each of its files; the journal's is empty.
inline constexpr const char* kAccountsSuffix = "A";
inline constexpr const char* kCompanySuffix = "N";
inline constexpr const char* kAuditLogSuffix = ".LOG";
// Where hard copies go unless the command line says otherwise (the printer's
// kDefaultPrinterFile; app/SignOn.cpp checks that the two agree).
inline constexpr const char* kPrinterFileName = "PRINTER.PRN";

// The name of the file of `fileNumber` whose name ends with `suffix` (ASCII), in UTF-8.
std::string FileNameOf(std::string_view fileNumber, std::string_view suffix = "");

// The file number that a name in UTF-8 (a tool's command-line argument) is the file name of;
// nothing when it is not UTF-8 or holds a character code page 437 lacks.
std::optional<std::string> FileNumberOfName(std::string_view utf8);

enum class FileNumberFault {
  None,         // usable
  NotAName,     // empty, "." or "..", or holding "/" or NUL: it cannot name files of a folder
  TooLong,      // its longest file name (the audit log's) is more than the file system takes
  ProgramsOwn,  // one of its file names is a file the program writes for itself
};

// What is wrong with a file number as the base of its ledger's file names in the current
// folder, if anything. The program's own files, which no ledger file may be: every audit log
// (a name ending in ".LOG"), the default printer file and the temporary files that a new
// file is written to before it takes its name (storage/ReplaceWhole.h). Names are compared
// without regard to the case of letters, as some file systems do.
FileNumberFault CheckFileNumber(std::string_view fileNumber);

// The same rule without the length: NotAName, ProgramsOwn or None. It asks nothing of the file
// system, for the checks that only need to know whether a name can be a ledger's at all.
FileNumberFault CheckFileNumberName(std::string_view fileNumber);

// The longest file name the file system of the current folder takes.
std::size_t LongestFileName();

}  // namespace tallymore
