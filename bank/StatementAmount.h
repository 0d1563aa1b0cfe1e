// An amount of a bank statement, read as hledger 1.25 reads a CSV amount, into cents and the
// currency it carries. Outer blanks go; "(12.50)" and "-(12.50)" are negated and positive;
// "--12" is 12, "-+12" is -12, a lone "+" goes. The sign may stand before or after a currency
// symbol or code on either side ("$-3", "-$3", "12.50 CR", "EUR 3", "\"my coin\" 3").
//
// The number: a plain space always groups thousands; with a decimal mark given (the rules'
// decimal-mark), that mark is the decimal mark and the other of comma and period groups;
// without one, of two different marks the last is the decimal mark, and a mark that stands
// once is the decimal mark whatever it is ("2,500" is 2.50), one that stands more often groups.
// A digit past the cents is refused unless it is a zero ("12.340" is 12.34, "12.345" is not).
#pragma once

#include <string>
#include <string_view>

namespace tallymore {

struct StatementAmount {
  long long cents = 0;
  std::string currency;  // "" when the amount carries none
};

// Reads `text`; `decimalMark` is '.', ',' or 0 for none given. False with `why` (a short
// reason, "12.345 has a digit past the cents") when it is no amount or too large.
bool ReadStatementAmount(std::string_view text, char decimalMark, StatementAmount& out,
                         std::string& why);

// The sign simplification hledger makes before it reads a CSV amount (see above).
std::string SimplifyAmountSign(std::string_view text);

}  // namespace tallymore
