// EnterJournalTransactions is main-menu option 1: it shows the last stored transaction, then
// takes new transactions one by one (date, description, amount, debit and credit account),
// shows each with its account names for confirmation and stores it as the next transaction
// number, keeping the company record's last transaction number in step. At the most a
// journal holds (kMostTransactions, storage/Records.h) it refuses further transactions.
#pragma once

#include "session/Session.h"

namespace tallymore {

// Runs the option on open ledger files. Always ends at the cycle start. A failed write ends
// the run (RunEnded) after the journal record, never after the company record alone.
Reentry EnterJournalTransactions(Session& session);

}  // namespace tallymore
