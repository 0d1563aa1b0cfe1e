// The "export" command: reads one ledger (never writing it) and writes it for hledger/ledger,
// beancount or as CSV, to standard output or a file.
#pragma once

#include "books/CommandCall.h"

namespace tallymore {

// Runs "export --format FORMAT [options] FILE_NUMBER". Returns kDone when written (warnings
// may have gone to standard error), kFailed when not written (the reasons on standard error;
// an --output file then keeps its old contents), kWrongCall for a wrong call.
int RunExport(CommandCall& call);

}  // namespace tallymore
