#include "base/AccountIndex.h"

#include "base/NumberForms.h"

namespace tallymore {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

long RoundedAccountIndex(std::string_view accountNumber) {
  const double rounded = RoundHalfAway(NumericValue(accountNumber));
  // Values far outside the range (a typed number such as 1E30) collapse to one index just
  // beyond it, instead of overflowing the conversion.
  if (rounded < kLowestAccountIndex - 1) return kLowestAccountIndex - 1;
  if (rounded > kHighestAccountIndex + 1) return kHighestAccountIndex + 1;
  return static_cast<long>(rounded);
}

bool IsAccountDigits(std::string_view accountNumber) {
  const std::size_t size = accountNumber.size();
  return (size == 1 || size == 2) && IsDigit(accountNumber[0]) && IsDigit(accountNumber[size - 1]);
}

}  // namespace tallymore
