#include "storage/FileNumber.h"

#include <climits>

namespace tallymore {

FileNumberFault CheckFileNumber(std::string_view fileNumber) {
  if (fileNumber.empty() || fileNumber == "." || fileNumber == "..")
    return FileNumberFault::NotAName;
  if (fileNumber.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos)
    return FileNumberFault::NotAName;
  // The accounts and company files add one character to the name.
  if (fileNumber.size() + 1 > NAME_MAX) return FileNumberFault::TooLong;
  return FileNumberFault::None;
}

}  // namespace tallymore
