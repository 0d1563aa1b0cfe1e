// Main menu option 9: the income statement followed by the balance sheet, on the screen and,
// when the operator asks for it, on the printer.
#pragma once

#include "session/Session.h"

namespace tallymore {

// Asks the hard-copy question below the menu (only the reply "Y" gives a printer copy), runs
// the income statement and then the balance sheet, clears the screen and returns to the menu
// redisplay with the ledger files still open.
Reentry IncomeStatementAndBalanceSheet(Session& session);

}  // namespace tallymore
