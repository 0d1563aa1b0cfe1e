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

// The numeric value of an account number text rounded half away from zero, clamped to one
// index below kLowestAccountIndex or one above kHighestAccountIndex. The fast path reads two
// decimal digits (the account number nearly every record holds) as their whole number at
// once; the plain one rounds the numeric value of every text.
long AccountIndex(std::string_view accountNumber, Path path = kTwoDigitIndexPath);

// Whether a typed account number is one or two decimal digits ("5", "05", "99"): a number
// whose account index is the number as written. Journal entry and correction take no other
// account reply; any other text (a letter, a sign, a blank) would post to an index the
// operator never meant.
bool IsAccountDigits(std::string_view accountNumber);

// Shown in a name's 20 columns for an account number that no chart entry holds.
inline constexpr const char* kNotInChart = "*NOT IN CHART*      ";

}  // namespace tallymore
