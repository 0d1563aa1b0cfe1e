// StatementFigures are the figures of the income statement and the balance sheet, computed
// from the ledger files by the statements' own rules and nothing else: the posting pass, the
// balance of every account record's index, the revenue and expense totals, and the section
// totals of the balance sheet. The two statements print from them, and whatever else shows
// the statements' figures (the graphs) takes them from here, so that both agree to the cent.
#pragma once

#include "session/PostingTotals.h"
#include "storage/LedgerFiles.h"

namespace tallymore {

// What the income statement hands on to the balance sheet.
struct IncomeStatementFigures {
  // The posting pass's totals, with the balance set for the index of every account record
  // read (whatever its type); 0 for every other index.
  PostingTotals totals;
  StatementTotals statements;  // the revenue and expense totals
};

// Posts the journal, sets the balance of every account record's index to its debit total
// minus its credit total (an index beyond the tables counts 0), and adds the revenue
// accounts' balances with the sign turned and the expense accounts' balances, in chart order.
IncomeStatementFigures PostIncomeStatement(const LedgerFiles& files);

// One section of the balance sheet: the type letter it lists, whether its lines show the
// balance with the sign turned, whether its total adds the turned figures (capital) or the
// balances with their own signs, and whether it reads on past the end of the accounts file.
struct SheetSection {
  const char* type;
  bool figureTurned;
  bool totalTurned;
  bool pastTheEnd;
};
inline constexpr SheetSection kAssetsSection{"A", false, false, false};
inline constexpr SheetSection kLiabilitiesSection{"L", true, false, false};
// Capital reads all of records 1 to kMostAccounts: a record that is not present (beyond the
// end of the file, or a part record at its end) counts as a zero record, whose type matches no
// letter.
inline constexpr SheetSection kCapitalSection{"C", true, true, true};

// The figure a section's line shows for an account's balance; 0 - b keeps a zero a plain zero.
double SectionFigure(const SheetSection& section, double balance);

// Calls `line` for every account of the section, in chart order, with its record and the
// figure its line shows; returns the section total as the balance sheet adds it.
template <typename Line>
double ForEachSectionAccount(const LedgerFiles& files, const PostingTotals& totals,
                             const SheetSection& section, Line line);

struct BalanceSheetTotals {
  double assets = 0;
  double liabilities = 0;   // the balances with their own signs: a liability owed is negative
  double capital = 0;       // the capital accounts' figures, without the net income
  double totalCapital = 0;  // capital plus the net income, as TOTAL CAPITAL adds it
};

// The section totals of the balance sheet from the income statement's figures.
BalanceSheetTotals BalanceSheetTotalsOf(const LedgerFiles& files,
                                        const IncomeStatementFigures& figures);

// A total as it is printed. Sums of cent amounts in binary carry a tiny residue of either
// sign, and the picture shows a negative residue as -0.00; a total that rounds to zero cents
// prints as 0.00, so that two sides that are both zero read alike.
double ShownTotal(double total);

template <typename Line>
double ForEachSectionAccount(const LedgerFiles& files, const PostingTotals& totals,
                             const SheetSection& section, Line line) {
  double total = 0;
  AccountRecord account;
  for (long n = 1; n <= kMostAccounts; ++n) {
    const bool present = files.ReadAccount(n, account);
    if (!present && !section.pastTheEnd) break;
    if (!present || account.accountType != section.type) continue;
    // The balance the income statement set for the record's index.
    const double balance = totals.BalanceOf(AccountIndex(account.accountNumber));
    line(account, SectionFigure(section, balance));
    if (section.totalTurned) {
      total -= balance;
    } else {
      total += balance;
    }
  }
  return total;
}

}  // namespace tallymore
