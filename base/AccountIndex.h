// The account index rule: the numeric value of a two-character account number, rounded half
// away from zero, names the account wherever totals are kept or accounts are matched. Every
// two-character number has an index from kLowestAccountIndex to kHighestAccountIndex; texts
// whose value lies beyond that range collapse to the index just outside it, never overflow.
#pragma once

#include <string_view>

#include "base/FastPaths.h"

namespace tallymore {

// The lowest and highest values a two-character account number text can have.
inline constexpr long kLowestAccountIndex = -9;
inline constexpr long kHighestAccountIndex = 110;

// The plain path of AccountIndex: the numeric value of the text, rounded and clamped.
long RoundedAccountIndex(std::string_view accountNumber);

// The numeric value of an account number text rounded half away from zero, clamped to one
// index below kLowestAccountIndex or one above kHighestAccountIndex. The fast path reads two
// decimal digits (the account number nearly every record holds) as their whole number at
// once, inline where the passes over the journal take two account numbers a record; the
// plain one rounds the numeric value of every text.
inline long AccountIndex(std::string_view accountNumber, Path path = kTwoDigitIndexPath) {
  // Two digits are a whole number from 0 to 99, which rounding leaves alone and which lies
  // within the range.
  static_assert(kLowestAccountIndex <= 0 && kHighestAccountIndex >= 99);
  if (path == Path::Fast && accountNumber.size() == 2) {
    const unsigned tens = static_cast<unsigned char>(accountNumber[0]) - unsigned{'0'};
    const unsigned ones = static_cast<unsigned char>(accountNumber[1]) - unsigned{'0'};
    if (tens < 10 && ones < 10) return static_cast<long>(tens * 10 + ones);
  }
  return RoundedAccountIndex(accountNumber);
}

// Whether a typed account number is one or two decimal digits ("5", "05", "99"): a number
// whose account index is the number as written. Journal entry and correction take no other
// account reply; any other text (a letter, a sign, a blank) would post to an index the
// operator never meant.
bool IsAccountDigits(std::string_view accountNumber);

// Shown in a name's 20 columns for an account number that no chart entry holds.
inline constexpr const char* kNotInChart = "*NOT IN CHART*      ";

}  // namespace tallymore
