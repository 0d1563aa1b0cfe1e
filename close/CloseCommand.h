// The "close" command: closes a bookkeeping year by starting a new ledger NEW from ledger OLD
// (see close/ClosePlan.h for what it holds). OLD is only read, under its lock, so no run of
// the program changes it meanwhile. NEW must not exist yet; it appears whole or not at all
// (close/NewLedger.h), its audit log records that it was opened from OLD, and a close that
// fails part-way removes what it had written of NEW.
#pragma once

#include <string>

#include "books/CommandCall.h"

namespace tallymore {

// The activity under which NEW's audit log records its opening: "OPENED FROM LEDGER 1 ...".
std::string OpenedFromActivity(const std::string& oldFileNumber);

// Runs "close OLD NEW [--date DATE] [--capital NUMBER]". Returns kDone when NEW was written,
// kFailed when it was not (the reasons on standard error), kWrongCall for a wrong call.
int RunClose(CommandCall& call);

}  // namespace tallymore
