#include "options/journal/JournalEntry.h"

#include <string>

#include "base/AccountIndex.h"
#include "base/ChannelLines.h"
#include "base/NumberForms.h"
#include "session/FieldReply.h"
#include "session/LastTransaction.h"
#include "storage/LedgerFiles.h"
#include "storage/Records.h"

namespace tallymore {

namespace {

constexpr const char* kLastNumberLabel = "LAST TRANSACTION NUMBER WAS NUMBER      ";
constexpr const char* kLastDescriptionLabel = "TRANSACTION              ";
constexpr const char* kLastAmountLabel = "AMOUNT                   ";
constexpr const char* kLastDebitLabel = "ACCOUNT DEBITED          ";
constexpr const char* kLastCreditLabel = "ACCOUNT CREDITED         ";

constexpr const char* kDatePrompt = "ENTER TRANSACTION DATE (EXIT=E)      ";
constexpr const char* kDescriptionPrompt = "ENTER TRANSACTION (E = EXIT )    ";
constexpr const char* kAmountPrompt = "ENTER AMOUNT                     ";
constexpr const char* kDebitPrompt = "ENTER ACCOUNT DEBITED            ";
constexpr const char* kCreditPrompt = "ACCOUNT CREDITED                 ";

constexpr const char* kDateTooLong = "LENGTH OF DATE TOO LONG.  TRY AGAIN";
constexpr const char* kDescriptionTooLong = "LENGTH OF TRANSACTION TOO LONG. TRY AGAIN";
constexpr const char* kAmountTooLong = "TOO MUCH MONEY.  TRY AGAIN";
constexpr const char* kWrongAccount = "WRONG ACCOUNT NUMBER.  TRY AGAIN";
constexpr const char* kNotANumber = "AMOUNT MUST BE A NUMBER.  TRY AGAIN";
constexpr const char* kJournalFull = "THE JOURNAL IS FULL (999 TRANSACTIONS)";
static_assert(kMostTransactions == 999, "the message names the most a journal holds");
constexpr const char* kCountCorrected = "LAST TRANSACTION NUMBER CORRECTED";

constexpr const char* kRule = "---------------------------------------------------------";
constexpr const char* kDateLabel = "DATE               ";
constexpr const char* kDescriptionLabel = "TRANSACTION        ";
constexpr const char* kAmountLabel = "AMOUNT             ";
constexpr const char* kDebitLabel = "ACCOUNT DEBITED    ";
constexpr const char* kCreditLabel = "ACCOUNT CREDITED   ";
constexpr const char* kCorrectQuestion = "IS ALL OF THE ABOVE CORRECT (Y OR N)?";

constexpr const char* kExit = "E";
constexpr const char* kYes = "Y";

void ShowLastTransaction(Session& session, long last) {
  // With no last transaction the values show as blanks, like a record that is not present.
  JournalRecord record = JournalRecord::Decode(RecordBytes{});
  if (last != 0) session.files.ReadJournal(last, record);
  session.console.ClearScreen();
  Channel& screen = session.screen();
  screen.WriteText(kLastNumberLabel);
  screen.WriteNumber(static_cast<double>(last), NumberKind::Single);
  screen.EndLine();
  LineOf(screen, {kLastDescriptionLabel, record.description});
  LineOf(screen, {kLastAmountLabel, record.amount});
  LineOf(screen, {kLastDebitLabel, record.debitAccount});
  LineOf(screen, {kLastCreditLabel, record.creditAccount});
}

// Shows the transaction with its account names and asks whether it is correct.
bool Confirmed(Session& session, const JournalRecord& t) {
  Channel& screen = session.screen();
  screen.BlankLine();
  screen.Line(kRule);
  screen.BlankLine();
  LineOf(screen, {kDateLabel, t.date});
  LineOf(screen, {kDescriptionLabel, t.description});
  // The names are looked up between the description and the amount lines.
  const AccountTable::TransactionNames names =
      session.accounts.LookupTransactionAccounts(t.debitAccount, t.creditAccount);
  LineOf(screen, {kAmountLabel, t.amount});
  screen.WriteText(kDebitLabel);
  screen.WriteText(t.debitAccount);
  screen.NextZone();
  screen.WriteText(names.debitName);
  screen.EndLine();
  screen.WriteText(kCreditLabel);
  screen.WriteText(t.creditAccount);
  screen.NextZone();
  screen.WriteText(names.creditName);
  screen.EndLine();
  screen.BlankLine();
  screen.Line(kCorrectQuestion);
  return session.console.AskText("", true) == kYes;
}

}  // namespace

Reentry EnterJournalTransactions(Session& session) {
  Channel& screen = session.screen();
  CompanyRecord company;
  session.files.ReadCompany(company);
  // Entry goes on after the last stored transaction, whatever the company record counts, so
  // it never writes over one; the first new transaction corrects a wrong count.
  const LastTransaction found = FindLastTransaction(company, session.files);
  long last = found.number;
  bool countRight = found.countRight;
  ShowLastTransaction(session, last);

  for (;;) {
    if (last >= kMostTransactions) {
      screen.Line(kJournalFull);
      return Reentry::CycleStart;
    }

    for (;;) {
      std::string reply = session.console.AskText(kDatePrompt, false);
      if (reply == kExit) {
        session.console.ClearScreen();
        return Reentry::CycleStart;
      }
      // A reply replaces today's date before it is measured, so a date too long stays
      // today's date until another reply replaces it.
      if (!reply.empty()) session.todaysDate = reply;
      if (session.todaysDate.size() <= JournalRecord::kDateWidth) break;
      screen.Line(kDateTooLong);
    }

    JournalRecord t;
    t.date = session.todaysDate;
    for (;;) {
      t.description = session.console.AskText(kDescriptionPrompt, false);
      if (t.description == kExit) {
        return Reentry::CycleStart;
      }
      if (t.description.size() <= JournalRecord::kDescriptionWidth) break;
      screen.Line(kDescriptionTooLong);
    }
    // Only an amount the reports read as the number typed, and only an account number of one
    // or two digits (in the chart or not: an account can be added later), so that every
    // transaction stored is counted as it was confirmed.
    t.amount = AskField(session, {.prompt = kAmountPrompt,
                                  .width = JournalRecord::kAmountWidth,
                                  .tooLong = kAmountTooLong,
                                  .takes = IsPlainAmount,
                                  .refused = kNotANumber});
    t.debitAccount = AskField(session, {.prompt = kDebitPrompt,
                                        .width = JournalRecord::kAccountWidth,
                                        .tooLong = kWrongAccount,
                                        .takes = IsAccountDigits,
                                        .refused = kWrongAccount});
    t.creditAccount = AskField(session, {.prompt = kCreditPrompt,
                                         .width = JournalRecord::kAccountWidth,
                                         .tooLong = kWrongAccount,
                                         .takes = IsAccountDigits,
                                         .refused = kWrongAccount});

    if (!Confirmed(session, t)) continue;

    // The journal record goes first: should the company write then fail, the journal holds
    // one record more than the company record counts, which the next entry takes for the
    // last transaction. The other order could count a transaction the journal never received.
    const long next = last + 1;
    session.files.WriteJournal(next, t);
    company.lastTransactionNumber = NumberText(static_cast<double>(next), NumberKind::Single);
    if (countRight) {
      session.files.WriteCompany(company);
    } else {
      session.files.CorrectCompany(company, kCountCorrected);
      countRight = true;
    }
    last = next;
    screen.BlankLine();
    screen.BlankLine();
  }
}

}  // namespace tallymore
