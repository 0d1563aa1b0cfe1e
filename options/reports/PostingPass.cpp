#include "options/reports/PostingPass.h"

#include "base/NumberForms.h"
#include "storage/Records.h"

namespace tallymore {

PostingTotals PostingPass(const LedgerFiles& files) {
  PostingTotals totals;
  JournalView record;  // reads only the amount and the two accounts, so copies no field
  for (long t = 1; t <= kLastTransactionRead; ++t) {
    if (!files.ViewJournal(t, record)) break;
    const double amount = NumericValue(record.amount);
    const long c = AccountIndex(record.creditAccount);
    const long d = AccountIndex(record.debitAccount);
    if (PostingTotals::Covers(c)) totals.creditTotal(c) += amount;
    if (PostingTotals::Covers(d)) totals.debitTotal(d) += amount;
  }
  return totals;
}

}  // namespace tallymore
