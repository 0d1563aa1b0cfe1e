#include "ledger/LastTransaction.h"

#include <algorithm>
#include <cmath>

#include "base/NumberForms.h"

namespace tallymore {

// The most the four characters of the field hold in its printed form.
constexpr double kLargestCount = 999;

std::optional<long> CountedTransactions(const CompanyRecord& company) {
  const double count = ToSingle(NumericValue(company.lastTransactionNumber));
  // NaN fails every comparison, so it is no count either.
  if (!(count >= 0 && count <= kLargestCount && std::floor(count) == count)) return std::nullopt;
  return static_cast<long>(count);
}

LastTransaction FindLastTransaction(const CompanyRecord& company, const LedgerFiles& files) {
  const std::optional<long> counted = CountedTransactions(company);
  LastTransaction last;
  last.number = std::max(counted.value_or(0), files.RecordCount(LedgerFile::Journal));
  last.countRight = counted && *counted == last.number;
  return last;
}

}  // namespace tallymore
