// RunEnded is the one exception that ends a run early: a break by the operator, a printer
// fault, or a ledger file that cannot be opened or written. It carries the message the
// operator sees; main catches it, writes the message, closes the ledger files, restores the
// terminal and exits with its status. Nothing else catches it.
#pragma once

#include <stdexcept>
#include <string>

namespace tallymore {

class RunEnded : public std::runtime_error {
 public:
  explicit RunEnded(const std::string& message, int exitStatus = 1)
      : std::runtime_error(message), exitStatus_(exitStatus) {}
  int exitStatus() const { return exitStatus_; }

 private:
  int exitStatus_;
};

// The message written when the operator breaks the run (Ctrl-C, SIGINT, end of input).
inline constexpr const char* kBreakMessage = "*Break*";

}  // namespace tallymore
