#include "reports/PostingTotals.h"

#include "console/NumberForms.h"

namespace tallymore {

long AccountIndex(std::string_view accountNumber) {
  const double rounded = RoundHalfAway(NumericValue(accountNumber));
  // Values far outside the tables (a typed number such as 1E30) collapse to one index that
  // Covers() refuses, instead of overflowing the conversion.
  if (rounded < PostingTotals::kLowest - 1) return PostingTotals::kLowest - 1;
  if (rounded > PostingTotals::kHighest + 1) return PostingTotals::kHighest + 1;
  return static_cast<long>(rounded);
}

}  // namespace tallymore
