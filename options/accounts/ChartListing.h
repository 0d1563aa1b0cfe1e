// ListChartOfAccounts is menu option 7: it lists the account records of the accounts file in
// sequence-number order on the screen, with a hard copy on the printer when asked. It reads
// the file itself, not the AccountTable, and changes nothing.
#pragma once

#include "session/Session.h"

namespace tallymore {

// Ends with the screen cleared and the ledger files still open.
Reentry ListChartOfAccounts(Session& session);

}  // namespace tallymore
