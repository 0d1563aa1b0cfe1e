// The income statement, the first half of option 9: revenue and expense accounts with their
// totals and the net income. It runs the posting pass, sets the balance of every account
// record's index and leaves the revenue and expense totals for the balance sheet.
#pragma once

#include "session/PostingTotals.h"
#include "session/Session.h"

namespace tallymore {

// What the income statement hands on to the balance sheet.
struct IncomeStatementFigures {
  // The posting pass's totals, with the balance set for the index of every account record
  // read (whatever its type); 0 for every other index.
  PostingTotals totals;
  StatementTotals statements;  // the revenue and expense totals
};

// Clears the screen, prints the headings, posts the journal, lists the revenue accounts (type
// "R", credit balances shown positive) and the expense accounts (type "E"), their totals and
// the net income, on the screen and with hardCopy also on the printer (ending with a form
// feed), then waits at "PRESS ENTER TO CONTINUE". Returns the figures it computed.
IncomeStatementFigures IncomeStatement(Session& session, bool hardCopy);

}  // namespace tallymore
