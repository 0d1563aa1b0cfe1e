#include "base/AccountIndex.h"

#include "base/NumberForms.h"

namespace tallymore {

long AccountIndex(std::string_view accountNumber, Path path) {
  // Two digits are a whole number from 0 to 99, which rounding leaves alone and which lies
  // within the range.
  static_assert(kLowestAccountIndex <= 0 && kHighestAccountIndex >= 99);
  if (path == Path::Fast && accountNumber.size() == 2) {
    const unsigned tens = static_cast<unsigned char>(accountNumber[0]) - unsigned{'0'};
    const unsigned ones = static_cast<unsigned char>(accountNumber[1]) - unsigned{'0'};
    if (tens < 10 && ones < 10) return static_cast<long>(tens * 10 + ones);
  }
  const double rounded = RoundHalfAway(NumericValue(accountNumber));
  // Values far outside the range (a typed number such as 1E30) collapse to one index just
  // beyond it, instead of overflowing the conversion.
  if (rounded < kLowestAccountIndex - 1) return kLowestAccountIndex - 1;
  if (rounded > kHighestAccountIndex + 1) return kHighestAccountIndex + 1;
  return static_cast<long>(rounded);
}

}  // namespace tallymore
