/*
 * Asks whether to print a copy, has PostingPass work over the session, then walks the account
 * records in order and writes debit, credit and difference for each one. Screen and printer get
 * their lines from the same two helpers. The figures come from session.totals, so the pass must
 * run before the loop.
 */
#include "reports/AccountsSummary.h"

#include <optional>
#include <string>

#include "reports/PostingPass.h"
#include "reports/PostingTotals.h"

namespace tallymore {

namespace {

constexpr const char* kHardCopy = "DO YOU WANT A HARD COPY (Y OR N)";
constexpr const char* kTitle = "ACCOUNTS SUMMARY";
constexpr const char* kColumnHeading =
    "ACCT       NAME                     DEBIT       CREDIT  DEBIT - CREDIT";
constexpr const char* kPressEnter = "PRESS ENTER TO RETURN";
constexpr const char* kIndexPicture = "##         ";
constexpr const char* kAmountPicture = "#######.##   ";
constexpr int kTitleColumn = 23;

void Headings(Session& s, Channel& out, bool withDate) {
  out.TabTo(kCentringColumn);
  out.WriteText(s.company.companyName);
  out.EndLine();
  out.TabTo(kTitleColumn);
  out.Line(kTitle);
  if (withDate) out.Line(s.todaysDate);
  out.BlankLine();
  out.Line(kColumnHeading);
}

void AccountLine(Channel& out, long k, const std::string& name, double debit, double credit) {
  out.WriteWithPicture(kIndexPicture, {PictureNumber{static_cast<double>(k), NumberKind::Single}});
  out.WriteText(name);
  // The picture has one field and serves the three amounts in turn. A debit of 150 and a credit of
  // 200 give -50 in the last column.
  out.WriteWithPicture(kAmountPicture, {Num(debit), Num(credit), Num(debit - credit)});
  out.EndLine();
}

}  // namespace

Reentry AccountsSummary(Session& session) {
  // Only an exact "N" declines the copy; an empty reply or "n" still prints.
  const bool copy = session.console.AskText(kHardCopy, true) != "N";
  session.console.ClearScreen();
  Headings(session, session.screen(), false);
  if (copy) Headings(session, session.printer, true);

  PostingPass(session);

  PostingTotals& totals = session.totals;
  for (int n = 1; n <= AccountTable::kSize; ++n) {
    AccountRecord account;
    if (!session.files.ReadAccount(n, account)) break;
    const long k = AccountIndex(account.accountNumber);
    // The name beside the figures is that of the first account with the same value.
    const std::optional<int> s = session.accounts.LookupAccountNumber(account.accountNumber);
    const std::string& name = s ? session.accounts.entry(*s).name : account.accountName;
    // Every index a two-character number can have is covered; anything else posts nothing.
    const bool covered = PostingTotals::Covers(k);
    // The totals' accessors index their arrays unchecked, so the range test must come first: a
    // value of 1E30 becomes kHighest + 1, one past the end. Two records numbered 12 read the same
    // slot, so both lines show the same full totals.
    const double debit = covered ? totals.debitTotal(k) : 0;
    const double credit = covered ? totals.creditTotal(k) : 0;
    AccountLine(session.screen(), k, name, debit, credit);
    if (copy) AccountLine(session.printer, k, name, debit, credit);
    session.console.Show();
  }

  session.console.AskNumber(kPressEnter, false, NumberKind::Single);
  session.console.ClearScreen();
  if (copy) session.printer.SendFormFeed();
  return Reentry::MenuRedisplay;
}

}  // namespace tallymore
