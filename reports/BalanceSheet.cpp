#include "reports/BalanceSheet.h"

#include <cmath>
#include <string>
#include <string_view>

namespace tallymore {

namespace {

constexpr int kNameColumn = 10;          // the screen's company name and title
constexpr int kPrinterTitleColumn = 24;  // "BALANCE SHEET" on the printer
constexpr int kFigureColumn = 34;        // the inner figure column, accounts and section totals
constexpr int kOuterFigureColumn = 47;   // liabilities plus capital, ending at column 56
constexpr const char* kTotalRule = "------------";
constexpr const char* kFigure = "######.##";

// The balance the income statement set for the account record's index; an index beyond the
// tables (no two-character number has one) counts 0.
double BalanceOf(PostingTotals& totals, const AccountRecord& account) {
  const long k = AccountIndex(account.accountNumber);
  return PostingTotals::Covers(k) ? totals.balance(k) : 0;
}

// A total as it is printed. Sums of cent amounts in binary carry a tiny residue of either
// sign, and the picture shows a negative residue as -0.00; a total that rounds to zero cents
// prints as 0.00, so that two sides that are both zero read alike.
double Shown(double total) { return std::fabs(total) < 0.005 ? 0.0 : total; }

// Turns a credit balance into the positive figure printed; 0 - b keeps a zero a plain zero.
double Turned(double value) { return 0.0 - value; }

void ScreenHeadings(Channel& out, const Session& session) {
  out.TabTo(kNameColumn);
  out.Line(session.company.companyName);
  out.TabTo(kNameColumn);
  out.Line("BALANCE SHEET");
  out.Line(session.todaysDate);
  out.Line(std::string(47, '-'));
  out.TabTo(8);
  out.Line("ASSETS");
  out.BlankLine();
}

void PrinterHeadings(Channel& out, const Session& session) {
  out.TabTo(kCentringColumn);
  out.Line(session.company.companyName);
  out.TabTo(kPrinterTitleColumn);
  out.Line("BALANCE SHEET");
  out.Line(session.todaysDate);
  out.Line(std::string(48, '-'));
  out.TabTo(8);
  out.Line("ASSETS");
  out.BlankLine();
}

// The account name in columns 1 to 20, the figure in columns 34 to 42.
void AccountLine(Channel& out, const AccountRecord& account, double figure) {
  out.WriteText(account.accountName);
  out.TabTo(kFigureColumn);
  out.WriteWithPicture(kFigure, {Num(figure)});
  out.EndLine();
}

// The rule over a section total and the total's label with the figure at column 34.
void TotalLine(Channel& out, std::string_view label, double figure) {
  out.TabTo(kFigureColumn);
  out.Line(kTotalRule);
  out.TabTo(12);
  out.WriteText(label);
  out.TabTo(kFigureColumn);
  out.WriteWithPicture(kFigure, {Num(figure)});
  out.EndLine();
}

// The asset total stands twice: in the inner column and, through the same picture, in the
// outer one, where liabilities plus capital will stand under it.
void AssetTotal(Channel& out, double total, std::string_view nextHeading) {
  out.TabTo(kFigureColumn);
  out.Line(kTotalRule);
  out.TabTo(12);
  out.WriteText("TOTAL ASSETS");
  out.TabTo(kFigureColumn);
  out.WriteWithPicture("######.##     ", {Num(Shown(total)), Num(Shown(total))});
  out.EndLine();
  out.BlankLine();
  out.TabTo(8);
  out.Line(nextHeading);
  out.BlankLine();
}

void LiabilitiesTotal(Channel& out, double total) {
  TotalLine(out, "TOTAL LIABILITIES", Shown(Turned(total)));
  out.BlankLine();
  out.TabTo(8);
  out.Line("CAPITAL");
  out.BlankLine();
}

void ClosingLines(Channel& out, const StatementTotals& statements, double totalCapital,
                  double liabilitiesTotal) {
  // The label's two closing blanks put the number's sign position in column 34.
  out.WriteText("NET INCOME TO RETAINED EARNINGS  ");
  out.WriteNumber(statements.revenueTotal - statements.expenseTotal, NumberKind::Double);
  out.EndLine();
  TotalLine(out, "TOTAL CAPITAL", Shown(totalCapital));
  out.BlankLine();
  out.WriteText("LIABILITIES PLUS CAPITAL");
  out.TabTo(kOuterFigureColumn);
  out.WriteWithPicture("#######.##", {Num(Shown(totalCapital - liabilitiesTotal))});
  out.EndLine();
}

}  // namespace

void BalanceSheet(Session& session, bool hardCopy) {
  Console& console = session.console;
  Channel& screen = session.screen();
  PrinterChannel& printer = session.printer;
  PostingTotals& totals = session.totals;
  const StatementTotals& statements = session.statements;

  console.ClearScreen();
  ScreenHeadings(screen, session);
  if (hardCopy) PrinterHeadings(printer, session);

  AccountRecord account;
  double assets = 0;
  for (long n = 1; n <= AccountTable::kSize; ++n) {
    if (!session.files.ReadAccount(n, account)) break;
    if (account.accountType != "A") continue;
    const double balance = BalanceOf(totals, account);
    AccountLine(screen, account, balance);
    console.Show();
    if (hardCopy) AccountLine(printer, account, balance);
    assets += balance;
  }
  AssetTotal(screen, assets, "LIABILITIES AND CAPITAL");
  if (hardCopy) AssetTotal(printer, assets, "LIABILITIES");

  // Liabilities add up with their own signs (negative for credit balances) and print turned.
  // The total stays in double precision, so that with every posting in the chart the last
  // line equals the asset total to the cent.
  double liabilities = 0;
  for (long n = 1; n <= AccountTable::kSize; ++n) {
    if (!session.files.ReadAccount(n, account)) break;
    if (account.accountType != "L") continue;
    const double balance = BalanceOf(totals, account);
    AccountLine(screen, account, Turned(balance));
    console.Show();
    if (hardCopy) AccountLine(printer, account, Turned(balance));
    liabilities += balance;
  }
  LiabilitiesTotal(screen, liabilities);
  if (hardCopy) LiabilitiesTotal(printer, liabilities);

  // The capital section reads all of records 1 to 100; a record beyond the end of the file
  // reads as a zero record, whose type matches no letter.
  double capital = 0;
  for (long n = 1; n <= AccountTable::kSize; ++n) {
    session.files.ReadAccount(n, account);
    if (account.accountType != "C") continue;
    const double balance = BalanceOf(totals, account);
    AccountLine(screen, account, Turned(balance));
    console.Show();
    if (hardCopy) AccountLine(printer, account, Turned(balance));
    capital -= balance;
  }
  const double totalCapital = capital - statements.expenseTotal + statements.revenueTotal;

  ClosingLines(screen, statements, totalCapital, liabilities);
  if (hardCopy) {
    ClosingLines(printer, statements, totalCapital, liabilities);
    printer.SendFormFeed();
  }

  console.AskText("PRESS ENTER TO CONTINUE", false);
}

}  // namespace tallymore
