#include "base/AccountIndex.h"

#include "base/NumberForms.h"

namespace tallymore {

namespace {

// Whether the text is two decimal digits, the account number nearly every record holds, and
// their whole number (0 to 99).
bool TwoDigits(std::string_view text, unsigned& value) {
  if (text.size() != 2) return false;
  const unsigned tens = static_cast<unsigned char>(text[0]) - unsigned{'0'};
  const unsigned ones = static_cast<unsigned char>(text[1]) - unsigned{'0'};
  if (tens >= 10 || ones >= 10) return false;
  value = tens * 10 + ones;
  return true;
}

}  // namespace

long AccountIndex(std::string_view accountNumber, Path path) {
  // Two digits are a whole number from 0 to 99, which rounding leaves alone and which lies
  // within the range.
  static_assert(kLowestAccountIndex <= 0 && kHighestAccountIndex >= 99);
  if (unsigned digits = 0; path == Path::Fast && TwoDigits(accountNumber, digits)) {
    return static_cast<long>(digits);
  }
  const double rounded = RoundHalfAway(NumericValue(accountNumber));
  // Values far outside the range (a typed number such as 1E30) collapse to one index just
  // beyond it, instead of overflowing the conversion.
  if (rounded < kLowestAccountIndex - 1) return kLowestAccountIndex - 1;
  if (rounded > kHighestAccountIndex + 1) return kHighestAccountIndex + 1;
  return static_cast<long>(rounded);
}

bool IsAccountDigits(std::string_view accountNumber) {
  if (unsigned digits = 0; TwoDigits(accountNumber, digits)) return true;
  return accountNumber.size() == 1 && accountNumber[0] >= '0' && accountNumber[0] <= '9';
}

}  // namespace tallymore
