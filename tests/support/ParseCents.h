// ParseCents reads an amount as the reports and the accounting programs print it ("-1234.5",
// "1234.50 USD", "0": a sign, digits, at most two decimals, and anything after a blank left
// out) as whole cents, so that figures from different programs compare exactly. Anything else
// fails the running test and reads as 0.
#pragma once

#include <string>

namespace tallymore::testing {

using Cents = long long;

Cents ParseCents(std::string text);

}  // namespace tallymore::testing
