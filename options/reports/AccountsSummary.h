// The accounts summary (menu option 5): a trial balance with one line per account of the
// accounts file, giving its account index, name, debit total, credit total and their
// difference as the posting pass leaves them; on the screen and, unless the operator answers
// "N", on the printer.
#pragma once

#include "session/Session.h"

namespace tallymore {

// Runs the dialogue from the hard-copy question below the menu to "PRESS ENTER TO RETURN";
// the ledger files stay open and the menu is shown again.
Reentry AccountsSummary(Session& session);

}  // namespace tallymore
