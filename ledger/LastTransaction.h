// The last stored transaction, as journal entry goes on from it. The company record counts
// the stored transactions in lastTransactionNumber, but the count can be behind the journal
// (an entry cut off between its journal write and its company write, a company file emptied
// or damaged), and a count behind the journal would make entry write over stored
// transactions. So entry goes on from the larger of the count and the journal's whole
// records, and corrects the count with its first new transaction.
#pragma once

#include <optional>

#include "storage/LedgerFiles.h"
#include "storage/Records.h"

namespace tallymore {

// The count the company record holds when it is one its four characters can: a whole number
// from 0 to 999. Nothing for anything else (-1, 0.5, 1000, bytes that are no number).
std::optional<long> CountedTransactions(const CompanyRecord& company);

struct LastTransaction {
  long number = 0;         // the larger of the count (0 when it is none) and the whole records
  bool countRight = true;  // whether the count is a number and equals `number`
};

LastTransaction FindLastTransaction(const CompanyRecord& company, const LedgerFiles& files);

}  // namespace tallymore
