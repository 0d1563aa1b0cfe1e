#include "storage/TransactionCount.h"

#include <algorithm>
#include <cmath>

#include "base/NumberForms.h"

namespace tallymore {

std::optional<long> CountedTransactions(const CompanyRecord& company) {
  const double count = ToSingle(NumericValue(company.lastTransactionNumber));
  // NaN fails every comparison, so it is no count either.
  if (!(count >= 0 && count <= static_cast<double>(kMostTransactions) &&
        std::floor(count) == count))
    return std::nullopt;
  return static_cast<long>(count);
}

long LastStoredTransaction(std::optional<long> counted, long wholeRecords) {
  return std::max(counted.value_or(0), wholeRecords);
}

}  // namespace tallymore
