#include "options/reports/BalanceSheet.h"

#include <string>
#include <string_view>
#include <vector>

#include "base/ChannelLines.h"
#include "base/Picture.h"
#include "session/ReportHeadings.h"
#include "storage/Records.h"

namespace tallymore {

namespace {

constexpr int kHeadingColumn = 8;       // "ASSETS", "LIABILITIES ...", "CAPITAL"
constexpr int kTotalLabelColumn = 12;   // "TOTAL ASSETS" and the other total labels
constexpr int kFigureColumn = 34;       // the inner figure column, accounts and section totals
constexpr int kOuterFigureColumn = 47;  // liabilities plus capital, ending at column 56
constexpr const char* kTotalRule = "------------";
constexpr const char* kFigure = "######.##";

// The screen and the printer place the company name and the title at columns of their own,
// and the printer's rule under the date is one dash longer.
struct HeadingLayout {
  int companyColumn;
  int titleColumn;
  std::size_t ruleLength;
};
constexpr HeadingLayout kScreenHeadings{10, 10, 47};
constexpr HeadingLayout kPrinterHeadings{kCentringColumn, 24, 48};

// A total as it is printed (options/reports/StatementFigures.h).
double Shown(double total) { return ShownTotal(total); }

// Turns a credit balance into the positive figure printed; 0 - b keeps a zero a plain zero.
double Turned(double value) { return 0.0 - value; }

// A heading of the balance sheet's own and the one-blank line under it.
void SectionHeading(Channel& out, std::string_view heading) {
  LineAt(out, kHeadingColumn, heading);
  out.BlankLine();
}

void Headings(Channel& out, const Session& session, const HeadingLayout& layout) {
  ReportTitle(out, session, "BALANCE SHEET", layout.titleColumn, layout.companyColumn);
  out.Line(session.todaysDate);
  out.Line(std::string(layout.ruleLength, '-'));
  SectionHeading(out, "ASSETS");
}

// The account name in columns 1 to 20, the figure in columns 34 to 42, laid out once for the
// screen and the printer and written as WriteWithPicture writes it.
void AccountLine(Channel& out, const AccountRecord& account, std::string_view figure) {
  out.WriteText(account.accountName);
  out.TabTo(kFigureColumn);
  out.WriteRaw(figure);
  out.EndLine();
}

// Lists the accounts of the section's type on the screen and, with a hard copy, the printer;
// returns the section total.
double ListSection(Session& session, bool hardCopy, const PostingTotals& totals,
                   const SheetSection& section) {
  static const OneNumberPicture picture(kFigure);
  std::string laidOut;
  return ForEachSectionAccount(session.files, totals, section,
                               [&](const AccountRecord& account, double figure) {
                                 laidOut.clear();
                                 picture.Append(figure, NumberKind::Double, laidOut);
                                 AccountLine(session.screen(), account, laidOut);
                                 session.console.Show();
                                 if (hardCopy) AccountLine(session.printer, account, laidOut);
                               });
}

// The rule over a section total, then the total's label with its figures from column 34.
void TotalLine(Channel& out, std::string_view label, std::string_view picture,
               const std::vector<PictureItem>& figures) {
  LineAt(out, kFigureColumn, kTotalRule);
  out.TabTo(kTotalLabelColumn);
  out.WriteText(label);
  out.TabTo(kFigureColumn);
  out.WriteWithPicture(picture, figures);
  out.EndLine();
}

// The asset total stands twice, through one use of the picture: in the inner column and in
// the outer one, where liabilities plus capital will stand under it.
void AssetTotal(Channel& out, double total, std::string_view nextHeading) {
  TotalLine(out, "TOTAL ASSETS", "######.##     ", {Num(Shown(total)), Num(Shown(total))});
  out.BlankLine();
  SectionHeading(out, nextHeading);
}

// The liabilities total adds the balances with their own signs and prints turned.
void LiabilitiesTotal(Channel& out, double total) {
  TotalLine(out, "TOTAL LIABILITIES", kFigure, {Num(Shown(Turned(total)))});
  out.BlankLine();
  SectionHeading(out, "CAPITAL");
}

void ClosingLines(Channel& out, const StatementTotals& statements, double totalCapital,
                  double liabilitiesTotal) {
  // The label's two closing blanks put the number's sign position in column 34.
  out.WriteText("NET INCOME TO RETAINED EARNINGS  ");
  out.WriteNumber(statements.revenueTotal - statements.expenseTotal, NumberKind::Double);
  out.EndLine();
  TotalLine(out, "TOTAL CAPITAL", kFigure, {Num(Shown(totalCapital))});
  out.BlankLine();
  out.WriteText("LIABILITIES PLUS CAPITAL");
  out.TabTo(kOuterFigureColumn);
  out.WriteWithPicture("#######.##", {Num(Shown(totalCapital - liabilitiesTotal))});
  out.EndLine();
}

}  // namespace

void BalanceSheet(Session& session, bool hardCopy, const IncomeStatementFigures& figures) {
  Channel& screen = session.screen();
  PrinterChannel& printer = session.printer;
  const StatementTotals& statements = figures.statements;

  session.console.ClearScreen();
  Headings(screen, session, kScreenHeadings);
  if (hardCopy) Headings(printer, session, kPrinterHeadings);

  const double assets = ListSection(session, hardCopy, figures.totals, kAssetsSection);
  AssetTotal(screen, assets, "LIABILITIES AND CAPITAL");
  if (hardCopy) AssetTotal(printer, assets, "LIABILITIES");

  // The liabilities total stays in double precision, so that with every posting in the chart
  // the last line equals the asset total to the cent.
  const double liabilities = ListSection(session, hardCopy, figures.totals, kLiabilitiesSection);
  LiabilitiesTotal(screen, liabilities);
  if (hardCopy) LiabilitiesTotal(printer, liabilities);

  const double capital = ListSection(session, hardCopy, figures.totals, kCapitalSection);
  const double totalCapital = capital - statements.expenseTotal + statements.revenueTotal;

  ClosingLines(screen, statements, totalCapital, liabilities);
  if (hardCopy) {
    ClosingLines(printer, statements, totalCapital, liabilities);
    printer.SendFormFeed();
  }

  PressEnterToContinue(session.console);
}

}  // namespace tallymore
