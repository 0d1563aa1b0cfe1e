// ChangeOrAddAccount is menu option 8: the operator names an account by its sequence number,
// sees the record stored there and may replace it with a number, name and type typed as they
// come (no checks; the store rule cuts them). The sequence number after the last record adds
// a new account.
#pragma once

#include "session/Session.h"

namespace tallymore {

// Every way out clears the screen and returns CycleStart, for the menu cycle to close the
// ledger files.
Reentry ChangeOrAddAccount(Session& session);

}  // namespace tallymore
