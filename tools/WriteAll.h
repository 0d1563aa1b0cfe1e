// WriteAll writes a whole text to an open file descriptor, through interrupted and partial
// writes, for the commands that write files of their own (export output, the sample ledger).
#pragma once

#include <string>
#include <string_view>

namespace tallymore {

// False, with the reason in `error` naming `path`, when the text could not all be written.
bool WriteAll(int fd, std::string_view text, const std::string& path, std::string& error);

}  // namespace tallymore
