// The balance sheet, the second half of option 9: asset, liability and capital accounts with
// their totals, the net income carried into capital, and liabilities plus capital.
#pragma once

#include "options/reports/IncomeStatement.h"
#include "session/Session.h"

namespace tallymore {

// Clears the screen and prints the balance sheet from the balances and statement totals the
// income statement computed, on the screen and with hardCopy also on the printer (ending
// with a form feed), then waits at "PRESS ENTER TO CONTINUE".
void BalanceSheet(Session& session, bool hardCopy, const IncomeStatementFigures& figures);

}  // namespace tallymore
