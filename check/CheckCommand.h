// The "check" command: lists, one line each with its file and record number, everything in a
// ledger that the reports take silently (see check/LedgerCheck.h), then a summary line. It
// only reads the ledger files.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tallymore {

extern const char* const kCheckUsage;

// args are the words after "check". Returns 0 when nothing was found, 1 when something was,
// 2 for a wrong call (wrong arguments, no such ledger, a file that cannot be read).
int RunCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tallymore
