// The posting pass: turns journal records 1 up to 1000 into debit and credit totals per
// account index, for the accounts summary and the financial statements.
#pragma once

#include "ledger/Session.h"

namespace tallymore {

inline constexpr long kLastPostedTransaction = 1000;

// Sets every debit and credit total to 0, then adds the amount of each journal record, up to
// the first record not present or record 1000, to the debit total of its debit account's
// index and the credit total of its credit account's index. Balances are not touched.
void PostingPass(Session& session);

}  // namespace tallymore
