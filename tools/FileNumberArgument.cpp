/*
 * Turns the verdict on a file number into either the accepted number or a sentence for the user,
 * and leaves the other output as it was.
 */
#include "tools/FileNumberArgument.h"

#include "storage/FileNumber.h"

namespace tallymore {

bool TakeFileNumberArgument(const std::string& argument, std::string& fileNumber,
                            std::string& complaint) {
  switch (CheckFileNumber(argument)) {
    case FileNumberFault::None:
      fileNumber = argument;
      return true;
    case FileNumberFault::NotAName:
      complaint = "\"" + argument +
                  "\" is not a plain file number (a name such as 1 or 17, without \"/\"); run "
                  "the command in the ledger's folder";
      return false;
    case FileNumberFault::TooLong:
      complaint = "\"" + argument +
                  "\" is too long for a file number: the names of its files would be longer "
                  "than the file system allows";
      return false;
  }
  // Reached only for a verdict without a case above, which is refused with no complaint set.
  return false;
}

}  // namespace tallymore
