/*
 * Turns the word typed after a command into the file number its ledger is opened by, or into a
 * sentence saying why it is refused. The text is converted to code page 437, judged by the
 * file-number rule and then compared with the other ledgers' files, so the complaint comes from
 * the first test that fails. The file number is written on success alone.
 */
#include "books/FileNumberArgument.h"

#include <optional>

#include "storage/FileNumber.h"
#include "storage/LedgerNames.h"

namespace tallymore {

bool TakeFileNumberArgument(FileOps& ops, const std::string& argument, std::string& fileNumber,
                            std::string& complaint) {
  const std::string quoted = "\"" + argument + "\"";
  const std::optional<std::string> number = FileNumberOfName(argument);
  if (!number) {
    complaint = quoted +
                " holds a character that cannot be typed at the program's sign-on (it takes "
                "the letters, digits and signs of code page 437)";
    return false;
  }
  switch (CheckFileNumber(*number)) {
    case FileNumberFault::None:
      // The folder is looked at last, once the name itself is acceptable, and by the argument as
      // typed, not the converted number.
      if (const std::optional<std::string> other = LedgerSharingFiles(ops, argument)) {
        complaint = quoted + " would share files with ledger " + *other +
                    ", so it cannot name a ledger here";
        return false;
      }
      fileNumber = *number;
      return true;
    case FileNumberFault::NotAName:
      complaint = quoted +
                  " is not a plain file number (a name such as 1 or 17, without \"/\"); run the "
                  "command in the ledger's folder";
      return false;
    case FileNumberFault::TooLong:
      complaint = quoted +
                  " is too long for a file number: the names of its files would be longer than "
                  "the file system allows";
      return false;
    case FileNumberFault::ProgramsOwn:
      complaint = quoted + " names one of the program's own files (an audit log, " +
                  kPrinterFileName + " or a temporary file), which no ledger file may be";
      return false;
  }
  // Reached only by a fault that no case above handles, which counts as a refusal.
  return false;
}

}  // namespace tallymore
