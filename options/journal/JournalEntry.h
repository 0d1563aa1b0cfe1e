// EnterJournalTransactions is main-menu option 1: it shows the last stored transaction, then
// takes new transactions one by one (date, description, amount, debit and credit account),
// shows each with its account names for confirmation and stores it as the next transaction
// number, keeping the company record's last transaction number in step.
#pragma once

#include "session/Session.h"
#include "storage/TransactionCount.h"

namespace tallymore {

// The largest last transaction number the company record's four characters can hold; at it
// the option refuses further transactions.
inline constexpr int kLargestTransactionNumber = static_cast<int>(kLargestTransactionCount);

// Runs the option on open ledger files. Always ends at the cycle start. A failed write ends
// the run (RunEnded) after the journal record, never after the company record alone.
Reentry EnterJournalTransactions(Session& session);

}  // namespace tallymore
