#include "options/reports/IncomeStatement.h"

#include <string>
#include <string_view>

#include "base/ChannelLines.h"
#include "base/Picture.h"
#include "session/ReportHeadings.h"
#include "storage/Records.h"

namespace tallymore {

namespace {

// The screen's rule under the date is one dash longer than the printer's.
const std::string kScreenRule(70, '-');
const std::string kPrinterRule(69, '-');
constexpr const char* kTotalRule = "-----------";
constexpr int kTotalRuleColumn = 25;
constexpr int kTotalLabelColumn = 9;
constexpr int kFigureColumn = 27;
constexpr const char* kFigure = "######.##";
constexpr const char* kAccountFigure = "      ######.##";

void Headings(Channel& out, const Session& session, std::string_view rule) {
  ReportTitle(out, session, "INCOME STATEMENT", 22);
  out.Line(session.todaysDate);
  out.Line(rule);
}

// The account name in columns 1 to 20, the figure in columns 27 to 35, laid out once for the
// screen and the printer and written as WriteWithPicture writes it.
void AccountLine(Channel& out, const AccountRecord& account, std::string_view figure) {
  out.WriteText(account.accountName);
  out.WriteRaw(figure);
  out.EndLine();
}

// An account's line on the screen and, with a hard copy, on the printer.
void AccountLines(Session& session, bool hardCopy, const AccountRecord& account, double figure,
                  std::string& laidOut) {
  static const OneNumberPicture picture(kAccountFigure);
  laidOut.clear();
  picture.Append(figure, NumberKind::Double, laidOut);
  AccountLine(session.screen(), account, laidOut);
  session.console.Show();
  if (hardCopy) AccountLine(session.printer, account, laidOut);
}

// The revenue total follows its label directly, three columns left of the figures above it.
void RevenueTotal(Channel& out, double revenueTotal) {
  LineAt(out, kTotalRuleColumn, kTotalRule);
  out.TabTo(kTotalLabelColumn);
  out.WriteText("TOTAL REVENUES ");
  out.WriteWithPicture(kFigure, {Num(revenueTotal)});
  out.EndLine();
  out.BlankLine();
  out.Line("EXPENSES");
}

// A label from its column and a figure under the account figures, in columns 27 to 35.
void FigureLine(Channel& out, int labelColumn, std::string_view label, double figure) {
  out.TabTo(labelColumn);
  out.WriteText(label);
  out.TabTo(kFigureColumn);
  out.WriteWithPicture(kFigure, {Num(figure)});
  out.EndLine();
}

void ExpenseTotalAndNetIncome(Channel& out, const StatementTotals& statements) {
  LineAt(out, kTotalRuleColumn, kTotalRule);
  FigureLine(out, kTotalLabelColumn, "TOTAL EXPENSES", statements.expenseTotal);
  out.BlankLine();
  FigureLine(out, 8, "NET INCOME", statements.revenueTotal - statements.expenseTotal);
}

}  // namespace

IncomeStatementFigures IncomeStatement(Session& session, bool hardCopy) {
  Console& console = session.console;
  Channel& screen = session.screen();
  PrinterChannel& printer = session.printer;

  console.ClearScreen();
  Headings(screen, session, kScreenRule);
  if (hardCopy) Headings(printer, session, kPrinterRule);

  const IncomeStatementFigures figures = PostIncomeStatement(session.files);
  const PostingTotals& totals = figures.totals;
  const StatementTotals& statements = figures.statements;

  AccountRecord account;
  std::string laidOut;  // an account line's figure
  for (long n = 1; n <= kMostAccounts; ++n) {
    if (!session.files.ReadAccount(n, account)) break;
    if (account.accountType != "R") continue;
    // Revenues normally carry credit balances; they print with the sign turned (0 - b, so a
    // zero balance stays a plain zero).
    const double balance = totals.BalanceOf(AccountIndex(account.accountNumber));
    AccountLines(session, hardCopy, account, 0.0 - balance, laidOut);
  }
  RevenueTotal(screen, statements.revenueTotal);
  if (hardCopy) RevenueTotal(printer, statements.revenueTotal);

  for (long n = 1; n <= kMostAccounts; ++n) {
    if (!session.files.ReadAccount(n, account)) break;
    if (account.accountType != "E") continue;
    const double balance = totals.BalanceOf(AccountIndex(account.accountNumber));
    AccountLines(session, hardCopy, account, balance, laidOut);
  }
  ExpenseTotalAndNetIncome(screen, statements);
  if (hardCopy) {
    ExpenseTotalAndNetIncome(printer, statements);
    printer.SendFormFeed();
  }

  PressEnterToContinue(console);
  return figures;
}

}  // namespace tallymore
