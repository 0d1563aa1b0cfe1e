// The account activity report (menu option 4): for every account of the accounts file, or
// for one account chosen by its number, each journal transaction that posts to it in a debit
// or credit column, closed by the absolute balance and a status word; on the screen and,
// unless the operator answers "N", on the printer.
#pragma once

#include "base/FastPaths.h"
#include "session/Session.h"

namespace tallymore {

inline constexpr const char* kNoAccountWithThatNumber = "NO ACCOUNT HAS THAT NUMBER.  TRY AGAIN";

// Runs the whole dialogue and clears the screen at its end; the menu cycle re-enters at the
// cycle start.
Reentry AccountActivityReport(Session& session);

// The same by the given path. The plain one reads the journal from transaction 1 again for
// every account and lays out each posting line by its whole picture; the fast one reads the
// journal once, finds each account's transactions by its index and lays out the number, date
// and description of a transaction once. Both give the same screen and printer lines.
Reentry AccountActivityByPath(Session& session, Path path);

}  // namespace tallymore
