// The "close" command: closes a bookkeeping year by starting a new ledger NEW from ledger OLD
// (see close/ClosePlan.h for what it holds). OLD is only read, under its lock, so no run of
// the program changes it meanwhile. NEW must not exist yet; it appears whole or not at all
// (close/NewLedger.h), its audit log records that it was opened from OLD, and a close that
// fails part-way removes what it had written of NEW.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "storage/FileOps.h"

namespace tallymore {

extern const char* const kCloseUsage;

// The activity under which NEW's audit log records its opening: "OPENED FROM LEDGER 1 ...".
std::string OpenedFromActivity(const std::string& oldFileNumber);

// args are the words after "close". Returns 0 when NEW was written, 1 when it was not (the
// reasons on err), 2 for wrong arguments.
int RunClose(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             FileOps& ops = RealFileOps());

}  // namespace tallymore
