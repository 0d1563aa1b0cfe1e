// The "export" command: reads one ledger (never writing it) and writes it for hledger/ledger,
// beancount or as CSV, to standard output or a file.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "storage/FileOps.h"

namespace tallymore {

extern const char* const kExportUsage;

// args are the words after "export". Returns the exit status: 0 written (warnings may have
// gone to err), 1 not written (the reasons on err; an --output file then keeps its old
// contents), 2 wrong options.
int RunExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              FileOps& ops);

}  // namespace tallymore
