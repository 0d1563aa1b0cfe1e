// The posting pass: turns journal records 1 up to kLastTransactionRead (storage/Records.h)
// into debit and credit totals per account index, for the accounts summary and the financial
// statements.
#pragma once

#include "session/PostingTotals.h"
#include "storage/LedgerFiles.h"

namespace tallymore {

// Totals that start at 0 and hold the amount of each journal record, up to the first record
// not present or record kLastTransactionRead, in the debit total of its debit account's index
// and the credit total of its credit account's index. The balances stay 0: the income
// statement sets them.
PostingTotals PostingPass(const LedgerFiles& files);

}  // namespace tallymore
