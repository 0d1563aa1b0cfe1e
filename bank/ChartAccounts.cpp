/*
 * Finds the chart record that a piece of text names by walking the chart from its first record and
 * stopping at the first match, so chart order decides between duplicates. The form of the text
 * picks the comparison: account digits are compared by index, anything else by name.
 */
#include "bank/ChartAccounts.h"

#include "base/AccountIndex.h"
#include "books/ExportRules.h"

namespace tallymore {

namespace {

// Folds only ASCII a to z, whatever the locale; other bytes must match exactly.
char Folded(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Folded(a[i]) != Folded(b[i])) return false;
  }
  return true;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<ChartAccount> FindChartAccount(const Chart& chart, std::string_view text) {
  text = Trimmed(text);
  if (text.empty()) return std::nullopt;
  // Text that counts as account digits is never tried as a name.
  const bool number = IsAccountDigits(text);
  const long wanted = number ? AccountIndex(text) : 0;
  for (std::size_t n = 0; n < chart.size(); ++n) {
    const AccountRecord& a = chart[n];
    // Only the plain name ignores case; the hledger form must match exactly.
    const bool found =
        number ? AccountIndex(a.accountNumber) == wanted
               : SameIgnoringCase(TrimmedText(a.accountName), text) ||
                     HledgerAccountName(CategoryOfType(a.accountType),
                                        AccountIndex(a.accountNumber), a.accountName) == text;
    // Record numbers start at 1, so the match at n = 0 gets sequence 1.
    if (found) return ChartAccount{static_cast<long>(n + 1), a};
  }
  return std::nullopt;
}

std::string AccountLabel(const AccountRecord& account) {
  return TrimmedText(account.accountNumber) + " " + TrimmedText(account.accountName);
}

}  // namespace tallymore
