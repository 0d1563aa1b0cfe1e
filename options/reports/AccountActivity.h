// The account activity report (menu option 4): for every account of the accounts file, or
// for one account chosen by its number, each journal transaction that posts to it in a debit
// or credit column, closed by the absolute balance and a status word; on the screen and,
// unless the operator answers "N", on the printer.
#pragma once

#include "ledger/Session.h"

namespace tallymore {

inline constexpr const char* kNoAccountWithThatNumber = "NO ACCOUNT HAS THAT NUMBER.  TRY AGAIN";

// Runs the whole dialogue and clears the screen at its end; the menu cycle re-enters at the
// cycle start.
Reentry AccountActivityReport(Session& session);

}  // namespace tallymore
