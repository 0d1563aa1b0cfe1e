/*
 * Turns the text of an amount into a signed count of cents and a currency, using integers
 * throughout. SimplifyAmountSign comes first and settles parentheses and doubled signs, which
 * ReadStatementAmount would refuse. ReadStatementAmount then moves one position through the text,
 * over sign, currency, number and a currency behind it, and accepts only if that reaches the end.
 * Just then does it decide which mark is the decimal one and split the digits.
 */
#include "bank/StatementAmount.h"

#include <cctype>

namespace tallymore {

namespace {

// The cents of at most a whole amount of this many digits: past it, an amount is too large.
constexpr std::size_t kMaxWholeDigits = 15;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A character that cannot be part of an unquoted currency symbol or code.
bool EndsSymbol(char c) {
  // Bytes outside ASCII are not in the list, so a UTF-8 symbol such as € stays whole.
  return IsDigit(c) || IsBlank(c) ||
         std::string_view("-+.,@*;\"{}=()'\n\r").find(c) != std::string_view::npos;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string Negated(std::string_view text) {
  if (!text.empty() && text.front() == '-') return std::string(text.substr(1));
  return "-" + std::string(text);
}

// A currency at `at` (quoted, or a run of symbol characters); false when none stands there.
bool Symbol(std::string_view text, std::size_t& at, std::string& symbol, bool& bad) {
  // `bad` tells a broken quote, unclosed or empty, from no currency at all, since both return
  // false and only the second lets the caller go on.
  if (at < text.size() && text[at] == '"') {
    const std::size_t close = text.find('"', at + 1);
    if (close == std::string_view::npos || close == at + 1) {
      bad = true;
      return false;
    }
    symbol = std::string(text.substr(at + 1, close - at - 1));
    at = close + 1;
    return true;
  }
  const std::size_t start = at;
  while (at < text.size() && !EndsSymbol(text[at])) ++at;
  if (at == start) return false;
  symbol = std::string(text.substr(start, at - start));
  return true;
}

}  // namespace

std::string SimplifyAmountSign(std::string_view text) {
  text = Trim(text);
  // Parentheses mean a negative amount: (5.00) becomes -5.00, and (-5.00) becomes 5.00.
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')')
    return SimplifyAmountSign(Negated(text.substr(1, text.size() - 2)));
  // The minus cancels the one the parentheses stand for, so -(5) becomes 5.
  if (text.size() >= 3 && text.substr(0, 2) == "-(" && text.back() == ')')
    return SimplifyAmountSign(text.substr(2, text.size() - 3));
  if (text.substr(0, 2) == "--") return std::string(text.substr(2));
  if (text.substr(0, 2) == "-+") return Negated(text.substr(2));
  // Empty parentheses arrive here as a lone minus, made by the first test. The empty result holds
  // no digits, so ReadStatementAmount refuses it.
  if (text == "-" || text == "+" || text == "()") return "";
  if (!text.empty() && text.front() == '+') return SimplifyAmountSign(text.substr(1));
  return std::string(text);
}

bool ReadStatementAmount(std::string_view input, char decimalMark, StatementAmount& out,
                         std::string& why) {
  const std::string_view text = Trim(input);
  // Set ahead so that the plain false returns below carry a reason; success clears it.
  why = "\"" + std::string(text) + "\" is not an amount";
  std::size_t at = 0;
  bool negative = false;
  bool bad = false;
  std::string currency;
  auto sign = [&] {
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
      negative = text[at] == '-';
      ++at;
      return true;
    }
    return false;
  };
  const bool signFirst = sign();
  if (Symbol(text, at, currency, bad)) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    // The sign may stand on either side of the currency but not both: -$5 and $-5 are read alike,
    // while -$-5 is refused.
    if (!signFirst) sign();
  }
  if (bad) return false;
  // The number: digits with marks between them.
  const std::size_t numberStart = at;
  // A blank belongs to the number only between two digits, so "1 234" is one number and "5 EUR"
  // stops after the 5.
  while (at < text.size() && (IsDigit(text[at]) || text[at] == '.' || text[at] == ',' ||
                              (text[at] == ' ' && at + 1 < text.size() && IsDigit(text[at + 1]) &&
                               at > numberStart && IsDigit(text[at - 1]))))
    ++at;
  const std::string_view number = text.substr(numberStart, at - numberStart);
  if (number.empty()) return false;
  while (at < text.size() && IsBlank(text[at])) ++at;
  // A currency behind the number is read only if none stood before it; "$5 EUR" fails the check
  // for leftover text.
  if (currency.empty() && at < text.size()) {
    if (!Symbol(text, at, currency, bad)) return false;
  }
  if (at != text.size()) return false;

  // Which mark is the decimal mark.
  char mark = decimalMark;
  // Without a decimal-mark rule the last mark wins when both kinds occur, so 1.234,56 has a
  // decimal comma. A lone mark is decimal, which gives 1,234 three decimals and gets it refused; a
  // repeated one, as in 1,234,567, only groups.
  if (mark == 0) {
    const std::size_t lastPeriod = number.rfind('.');
    const std::size_t lastComma = number.rfind(',');
    if (lastPeriod != std::string_view::npos && lastComma != std::string_view::npos) {
      mark = lastPeriod > lastComma ? '.' : ',';
    } else if (lastPeriod != std::string_view::npos) {
      mark = number.find('.') == lastPeriod ? '.' : 0;
    } else if (lastComma != std::string_view::npos) {
      mark = number.find(',') == lastComma ? ',' : 0;
    }
  }
  std::string whole, fraction;
  bool seenMark = false;
  char groupMark = 0;
  for (std::size_t i = 0; i < number.size(); ++i) {
    const char c = number[i];
    if (IsDigit(c)) {
      (seenMark ? fraction : whole) += c;
    } else if (c == mark) {
      if (seenMark) return false;
      seenMark = true;
    } else {
      // A grouping mark: between digits of the whole part, one kind (blanks aside).
      if (seenMark || i == 0 || i + 1 >= number.size() || !IsDigit(number[i + 1])) return false;
      // Group sizes are not checked: 12,34,567 reads as 1234567.
      if (c != ' ') {
        if (groupMark != 0 && groupMark != c) return false;
        groupMark = c;
      }
    }
  }
  if (whole.empty() && fraction.empty()) return false;
  while (whole.size() > 1 && whole.front() == '0') whole.erase(0, 1);
  // Leading zeros are gone by now and do not count. Fifteen digits times 100 stay well inside a
  // long long.
  if (whole.size() > kMaxWholeDigits) {
    why = "\"" + std::string(text) + "\" is too large";
    return false;
  }
  while (fraction.size() > 2 && fraction.back() == '0') fraction.pop_back();
  // Trailing zeros were dropped first, so 1.500 passes as 1.50 and 1.505 is refused instead of
  // rounded.
  if (fraction.size() > 2) {
    why = "\"" + std::string(text) + "\" has a digit past the cents";
    return false;
  }
  // Pads to two digits: 12.5 has the fraction 50 and gives 1200 + 50 = 1250 cents.
  fraction.resize(2, '0');
  long long cents = 0;
  for (const char c : whole) cents = cents * 10 + (c - '0');
  cents = cents * 100 + (fraction[0] - '0') * 10 + (fraction[1] - '0');
  out.cents = negative ? -cents : cents;
  out.currency = currency;
  why.clear();
  return true;
}

}  // namespace tallymore
