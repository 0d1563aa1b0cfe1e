#include "options/accounts/ChartListing.h"

#include <string>

#include "base/ChannelLines.h"
#include "session/ReportHeadings.h"
#include "storage/Records.h"

namespace tallymore {

namespace {

constexpr const char* kTitle = "CODE OF ACCOUNTS";
constexpr int kHeadingColumn = 14;  // the company name and the title, on both channels
constexpr int kPrinterMargin = 8;
// Printer columns of the account number, name and type.
constexpr int kPrinterNumber = 21, kPrinterName = 30, kPrinterType = 53;

void ScreenHeading(Session& session) {
  Channel& screen = session.screen();
  ReportTitle(screen, session, kTitle, kHeadingColumn, kHeadingColumn);
  screen.BlankLine();
  screen.Line("SEQUENCE   ACCOUNT            ACCOUNT                  ACCOUNT ");
  screen.Line("NUMBER     NUMBER             NAME                     TYPE");
}

void PrinterHeading(Session& session) {
  Channel& printer = session.printer;
  ReportTitle(printer, session, kTitle, kHeadingColumn, kHeadingColumn);
  printer.Line(session.todaysDate);
  printer.Line(std::string(52, '-'));
  printer.BlankLine();
  LineAt(printer, kPrinterMargin, "SEQUENCE   ACCOUNT    ACCOUNT              ACCOUNT ");
  LineAt(printer, kPrinterMargin, "NUMBER     NUMBER     NAME                 TYPE ");
}

// The four items in print zones: number at 1, account number at 15, name at 29, type at 57.
void ScreenLine(Channel& screen, long n, const AccountRecord& account) {
  screen.WriteNumber(static_cast<double>(n), NumberKind::Single);
  screen.NextZone();
  screen.WriteText(account.accountNumber);
  screen.NextZone();
  screen.WriteText(account.accountName);
  screen.NextZone();
  screen.WriteText(account.accountType);
  screen.EndLine();
}

void PrinterLine(Channel& printer, long n, const AccountRecord& account) {
  printer.TabTo(kPrinterMargin);
  printer.WriteNumber(static_cast<double>(n), NumberKind::Single);
  printer.TabTo(kPrinterNumber);
  printer.WriteText(account.accountNumber);
  printer.TabTo(kPrinterName);
  printer.WriteText(account.accountName);
  printer.TabTo(kPrinterType);
  printer.WriteText(account.accountType);
  printer.EndLine();
}

}  // namespace

Reentry ListChartOfAccounts(Session& session) {
  // Asked below the menu; only the exact reply "Y" gives a hard copy.
  const bool hardCopy = AskHardCopy(session.console, kHardCopyQuestion, HardCopyRule::OnlyY);

  session.console.ClearScreen();
  ScreenHeading(session);
  if (hardCopy) PrinterHeading(session);

  for (long n = 1; n <= kMostAccounts; ++n) {
    AccountRecord account;
    if (!session.files.ReadAccount(n, account)) break;
    ScreenLine(session.screen(), n, account);
    if (hardCopy) PrinterLine(session.printer, n, account);
    session.console.Show();
  }
  if (hardCopy) session.printer.SendFormFeed();

  // Unlike the reports' pause, this one reads its reply by the numeric-reply rules.
  session.console.AskNumber("PRESS ENTER TO CONTINUE", false, NumberKind::Single);
  session.console.ClearScreen();
  return Reentry::MenuRedisplay;
}

}  // namespace tallymore
