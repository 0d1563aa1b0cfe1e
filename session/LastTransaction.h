// The last stored transaction, as journal entry goes on from it: the larger of the company
// record's count and the journal's whole records (storage/TransactionCount.h), so entry never
// writes over a stored transaction, and corrects a wrong count with its first new one.
#pragma once

#include "storage/LedgerFiles.h"
#include "storage/Records.h"
#include "storage/TransactionCount.h"

namespace tallymore {

struct LastTransaction {
  long number = 0;         // the larger of the count (0 when it is none) and the whole records
  bool countRight = true;  // whether the count is a number and equals `number`
};

LastTransaction FindLastTransaction(const CompanyRecord& company, const LedgerFiles& files);

}  // namespace tallymore
