#include "options/reports/AccountsSummary.h"

#include <optional>
#include <string>

#include "options/reports/PostingPass.h"
#include "session/PostingTotals.h"
#include "session/ReportHeadings.h"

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

void AccountLine(Channel& out, long k, const std::string& name, double debit, double credit) {
  static const PictureLayout index(kIndexPicture);
  static const PictureLayout amounts(kAmountPicture);
  out.WriteWithPicture(index, {PictureNumber{static_cast<double>(k), NumberKind::Single}});
  out.WriteText(name);
  // One use of the picture for all three figures.
  out.WriteWithPicture(amounts, {Num(debit), Num(credit), Num(debit - credit)});
  out.EndLine();
}

}  // namespace

Reentry AccountsSummary(Session& session) {
  const bool copy = AskHardCopy(session.console, kHardCopyQuestion, HardCopyRule::UnlessN);
  session.console.ClearScreen();
  Headings(session, session.screen(), false);
  if (copy) Headings(session, session.printer, true);

  const PostingTotals totals = PostingPass(session.files);
  for (int n = 1; n <= AccountTable::kSize; ++n) {
    AccountRecord account;
    if (!session.files.ReadAccount(n, account)) break;
    const long k = AccountIndex(account.accountNumber);
    // The name beside the figures is that of the first account with the same value.
    const std::optional<int> s = session.accounts.LookupAccountNumber(account.accountNumber);
    const std::string& name = s ? session.accounts.entry(*s).name : account.accountName;
    const double debit = totals.DebitTotalOf(k);
    const double credit = totals.CreditTotalOf(k);
    AccountLine(session.screen(), k, name, debit, credit);
    if (copy) AccountLine(session.printer, k, name, debit, credit);
    session.console.Show();
  }

  // The pause takes a numeric reply: an empty one is 0, one that is no number is asked again.
  session.console.AskNumber(kPressEnter, false, NumberKind::Single);
  session.console.ClearScreen();
  if (copy) session.printer.SendFormFeed();
  return Reentry::MenuRedisplay;
}

}  // namespace tallymore
