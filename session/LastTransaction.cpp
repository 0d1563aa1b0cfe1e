/*
 * Finds the transaction number that journal entry continues from.
 */
#include "session/LastTransaction.h"

namespace tallymore {

LastTransaction FindLastTransaction(const CompanyRecord& company, const LedgerFiles& files) {
  const std::optional<long> counted = CountedTransactions(company);
  LastTransaction last;
  last.number = LastStoredTransaction(counted, files.RecordCount(LedgerFile::Journal));
  // An absent count is tested before it is dereferenced and gives false.
  last.countRight = counted && *counted == last.number;
  return last;
}

}  // namespace tallymore
