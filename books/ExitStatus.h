// The exit statuses of the program and of every command beside the menu, one table for all:
// a script can tell the work that was done from the work that failed and from a call that was
// wrong, whichever command it ran.
#pragma once

namespace tallymore {

enum ExitCode : int {
  // The work was done: a report shown, a ledger written, nothing found by check.
  kDone = 0,
  // The call was well formed but the work failed or found something: a ledger that does not
  // exist or cannot be read, a file that cannot be written (standard output included), a
  // finding of check, a break or a fault that ended a run of the program.
  kFailed = 1,
  // A wrong call: an unknown command or option, an option without its value or with one it
  // does not take, a value the option refuses, arguments missing or too many.
  kWrongCall = 2,
};

}  // namespace tallymore
