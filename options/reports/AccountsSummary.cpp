#include "options/reports/AccountsSummary.h"

#include <optional>
#include <string>

#include "base/Picture.h"
#include "options/reports/PostingPass.h"
#include "session/PostingTotals.h"
#include "session/ReportHeadings.h"
#include "storage/Records.h"

namespace tallymore {

namespace {

constexpr const char* kTitle = "ACCOUNTS SUMMARY";
constexpr const char* kColumnHeading =
    "ACCT       NAME                     DEBIT       CREDIT  DEBIT - CREDIT";
constexpr const char* kPressEnter = "PRESS ENTER TO RETURN";
constexpr const char* kIndexPicture = "##         ";
constexpr const char* kAmountPicture = "#######.##   ";
constexpr int kTitleColumn = 23;

// The printer's headings have today's date under the title; the screen's do not.
void Headings(Session& s, Channel& out, bool withDate) {
  ReportTitle(out, s, kTitle, kTitleColumn);
  if (withDate) out.Line(s.todaysDate);
  out.BlankLine();
  out.Line(kColumnHeading);
}

// The figures of an account's line, laid out once for the screen and the printer: the index
// field, and the debit, credit and debit - credit through one use of the amounts' picture.
struct LineFigures {
  std::string index;
  std::string amounts;
};

void LayOut(long k, double debit, double credit, LineFigures& figures) {
  static const PictureLayout index(kIndexPicture);
  static const PictureLayout amounts(kAmountPicture);
  const PictureItem indexItem[] = {PictureNumber{static_cast<double>(k), NumberKind::Single}};
  const PictureItem amountItems[] = {Num(debit), Num(credit), Num(debit - credit)};
  figures.index.clear();
  index.Append(indexItem, figures.index);
  figures.amounts.clear();
  amounts.Append(amountItems, figures.amounts);
}

// The line as WriteWithPicture writes its figures: laid out, then written as they stand.
void AccountLine(Channel& out, const LineFigures& figures, const std::string& name) {
  out.WriteRaw(figures.index);
  out.WriteText(name);
  out.WriteRaw(figures.amounts);
  out.EndLine();
}

}  // namespace

Reentry AccountsSummary(Session& session) {
  const bool copy = AskHardCopy(session.console, kHardCopyQuestion, HardCopyRule::UnlessN);
  session.console.ClearScreen();
  Headings(session, session.screen(), false);
  if (copy) Headings(session, session.printer, true);

  const PostingTotals totals = PostingPass(session.files);
  LineFigures figures;
  AccountRecord account;
  for (int n = 1; n <= kMostAccounts; ++n) {
    if (!session.files.ReadAccount(n, account)) break;
    const long k = AccountIndex(account.accountNumber);
    // The name beside the figures is that of the first account with the same value.
    const std::optional<int> s = session.accounts.LookupAccountNumber(account.accountNumber);
    const std::string& name = s ? session.accounts.entry(*s).name : account.accountName;
    const double debit = totals.DebitTotalOf(k);
    const double credit = totals.CreditTotalOf(k);
    LayOut(k, debit, credit, figures);
    AccountLine(session.screen(), figures, name);
    if (copy) AccountLine(session.printer, figures, name);
    session.console.Show();
  }

  // The pause takes a numeric reply: an empty one is 0, one that is no number is asked again.
  session.console.AskNumber(kPressEnter, false, NumberKind::Single);
  session.console.ClearScreen();
  if (copy) session.printer.SendFormFeed();
  return Reentry::MenuRedisplay;
}

}  // namespace tallymore
