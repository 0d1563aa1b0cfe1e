// The income statement, the first half of option 9: revenue and expense accounts with their
// totals and the net income. It runs the posting pass, sets the balance of every account
// record's index (options/reports/StatementFigures.h) and leaves the revenue and expense totals for
// the balance sheet.
#pragma once

#include "options/reports/StatementFigures.h"
#include "session/Session.h"

namespace tallymore {

// Clears the screen, prints the headings, posts the journal, lists the revenue accounts (type
// "R", credit balances shown positive) and the expense accounts (type "E"), their totals and
// the net income, on the screen and with hardCopy also on the printer (ending with a form
// feed), then waits at "PRESS ENTER TO CONTINUE". Returns the figures it computed.
IncomeStatementFigures IncomeStatement(Session& session, bool hardCopy);

}  // namespace tallymore
