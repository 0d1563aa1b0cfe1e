#include "options/reports/StatementFigures.h"

#include <cmath>

#include "options/reports/PostingPass.h"
#include "storage/Records.h"

namespace tallymore {

namespace {

// Sets the balance of an account record's index to its debit total minus its credit total and
// returns it; an index beyond the tables (no two-character number has one) counts 0.
double SetBalance(PostingTotals& totals, const AccountRecord& account) {
  const long k = AccountIndex(account.accountNumber);
  if (!PostingTotals::Covers(k)) return 0;
  totals.balance(k) = totals.debitTotal(k) - totals.creditTotal(k);
  return totals.balance(k);
}

}  // namespace

IncomeStatementFigures PostIncomeStatement(const LedgerFiles& files) {
  IncomeStatementFigures figures{PostingPass(files), {}};
  PostingTotals& totals = figures.totals;
  // The revenue pass reads every account record and sets the balance of its index, whatever
  // its type: the expense section and the balance sheet read those balances.
  AccountRecord account;
  for (long n = 1; n <= kMostAccounts; ++n) {
    if (!files.ReadAccount(n, account)) break;
    const double balance = SetBalance(totals, account);
    if (account.accountType == "R") figures.statements.revenueTotal -= balance;
  }
  for (long n = 1; n <= kMostAccounts; ++n) {
    if (!files.ReadAccount(n, account)) break;
    if (account.accountType != "E") continue;
    figures.statements.expenseTotal += totals.BalanceOf(AccountIndex(account.accountNumber));
  }
  return figures;
}

double SectionFigure(const SheetSection& section, double balance) {
  return section.figureTurned ? 0.0 - balance : balance;
}

BalanceSheetTotals BalanceSheetTotalsOf(const LedgerFiles& files,
                                        const IncomeStatementFigures& figures) {
  const auto none = [](const AccountRecord&, double) {};
  BalanceSheetTotals sheet;
  sheet.assets = ForEachSectionAccount(files, figures.totals, kAssetsSection, none);
  sheet.liabilities = ForEachSectionAccount(files, figures.totals, kLiabilitiesSection, none);
  sheet.capital = ForEachSectionAccount(files, figures.totals, kCapitalSection, none);
  sheet.totalCapital =
      sheet.capital - figures.statements.expenseTotal + figures.statements.revenueTotal;
  return sheet;
}

double ShownTotal(double total) { return std::fabs(total) < 0.005 ? 0.0 : total; }

}  // namespace tallymore
