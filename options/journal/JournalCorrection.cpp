#include "options/journal/JournalCorrection.h"

#include <optional>
#include <string>

#include "base/AccountIndex.h"
#include "base/ChannelLines.h"
#include "base/NumberForms.h"
#include "session/FieldReply.h"
#include "storage/LedgerFiles.h"
#include "storage/Records.h"

namespace tallymore {

namespace {

constexpr const char* kNumberPrompt = "TRANSACTION NUMBER TO CORRECT ";
// The refusal names the way out, so that a journal without transactions can be left too.
constexpr const char* kNoSuchTransaction = "NO SUCH TRANSACTION NUMBER.  TRY AGAIN (0 = EXIT)";
constexpr const char* kEnteredAs = "PRESENTLY THIS TRANSACTION IS ENTERED AS";
constexpr const char* kDateLabel = "DATE                 ";
constexpr const char* kDescriptionLabel = "TRANSACTION          ";
constexpr const char* kAmountLabel = "AMOUNT               ";
constexpr const char* kDebitLabel = "ACCOUNT DEBITED      ";
constexpr const char* kCreditLabel = "ACCOUNT CREDITED     ";
// One text of 104 characters: it fills the first row and wraps by itself, so the reply
// follows it on the second row.
constexpr const char* kChangeQuestion =
    "IF ONE OR MORE OF THESE VALUES IS TO BE CHANGED ENTER Y (EXIT = E),"
    "                FOR NO CHANGE TYPE * ";
constexpr const char* kNewDatePrompt = "ENTER NEW DATE                    ";
constexpr const char* kNewDescriptionPrompt = "ENTER NEW TRANSACTION             ";
constexpr const char* kNewAmountPrompt = "ENTER NEW AMOUNT                  ";
constexpr const char* kNewDebitPrompt = "ENTER NEW ACCOUNT TO BE DEBITED   ";
constexpr const char* kNewCreditPrompt = "ENTER NEW ACCOUNT TO BE CREDITED  ";
constexpr const char* kCorrectQuestion = "IS ALL OF THE ABOVE CORRECT (Y OR N) ";
constexpr const char* kMoreQuestion = "ARE THERE MORE TRANSACTIONS TO CORRECT (Y OR N)";

// A reply longer than its field gets the message journal entry gives the same field (the
// amount, whose message there speaks of money, gets the general one of the chart).
constexpr const char* kDateTooLong = "LENGTH OF DATE TOO LONG.  TRY AGAIN";
constexpr const char* kDescriptionTooLong = "LENGTH OF TRANSACTION TOO LONG. TRY AGAIN";
constexpr const char* kAmountTooLong = "LENGTH OF ENTRY TOO LONG.  TRY AGAIN";
constexpr const char* kAccountTooLong = "WRONG ACCOUNT NUMBER.  TRY AGAIN";
// A reply that fits but is no amount or no account number gets journal entry's message.
constexpr const char* kNotANumber = "AMOUNT MUST BE A NUMBER.  TRY AGAIN";
constexpr const char* kWrongAccount = kAccountTooLong;

constexpr const char* kYes = "Y";
constexpr const char* kKeep = "*";

// Asks for a transaction number until it names a whole record of the journal, a stored
// transaction whatever the company record counts, and reads that record into `stored`; or
// until it is 0 (an empty reply included), which leaves the option: nothing then. Any other
// number would be refused by the ledger files or would extend the journal with records
// nobody typed.
std::optional<long> AskTransactionNumber(Session& session, JournalRecord& stored) {
  for (;;) {
    const double typed = session.console.AskNumber(kNumberPrompt, false, NumberKind::Single);
    if (typed == 0) return std::nullopt;
    const std::optional<long> n = RecordNumberOf(typed);
    // Read by its number, also past the records the reports read.
    if (n && session.files.ReadJournal(*n, stored)) return *n;
    session.screen().Line(kNoSuchTransaction);
  }
}

void ShowStored(Session& session, const JournalRecord& stored) {
  Channel& screen = session.screen();
  const AccountTable::TransactionNames names =
      session.accounts.LookupTransactionAccounts(stored.debitAccount, stored.creditAccount);
  screen.Line(kEnteredAs);
  LineOf(screen, {kDateLabel, stored.date});
  LineOf(screen, {kDescriptionLabel, stored.description});
  LineOf(screen, {kAmountLabel, stored.amount});
  LineOf(screen, {kDebitLabel, stored.debitAccount, names.debitName});
  LineOf(screen, {kCreditLabel, stored.creditAccount, names.creditName});
}

// Asks the replacement prompt until the reply is "*" (the value stays, whatever it holds) or
// fits the field and is a value the field takes (it replaces the value), so that the
// confirmed transaction is the one stored and counted as shown.
void Replace(Session& session, FieldQuestion question, std::string& value) {
  question.passes = kKeep;
  std::string reply = AskField(session, question);
  if (reply != kKeep) value = std::move(reply);
}

void ShowWorking(Session& session, const JournalRecord& working) {
  Channel& screen = session.screen();
  screen.BlankLine();
  screen.Line(kEnteredAs);
  LineOf(screen, {kDateLabel, session.todaysDate});
  LineOf(screen, {kDescriptionLabel, working.description});
  LineOf(screen, {kAmountLabel, working.amount});
  const AccountTable::TransactionNames names =
      session.accounts.LookupTransactionAccounts(working.debitAccount, working.creditAccount);
  LineOf(screen, {kDebitLabel, working.debitAccount, " ", names.debitName});
  LineOf(screen, {kCreditLabel, working.creditAccount, " ", names.creditName});
}

Reentry Leave(Session& session) {
  session.console.ClearScreen();
  return Reentry::CycleStart;
}

}  // namespace

Reentry CorrectJournal(Session& session) {
  Console& console = session.console;
  console.ClearScreen();
  for (;;) {
    JournalRecord stored;
    const std::optional<long> number = AskTransactionNumber(session, stored);
    if (!number) return Leave(session);
    const long n = *number;
    // Today's date is the working place of the transaction's date.
    session.todaysDate = stored.date;

    JournalRecord working;
    for (;;) {
      ShowStored(session, stored);
      if (console.AskText(kChangeQuestion, false) != kYes) return Leave(session);
      working = stored;
      session.todaysDate = stored.date;
      Replace(session, {kNewDatePrompt, JournalRecord::kDateWidth, kDateTooLong},
              session.todaysDate);
      Replace(session,
              {kNewDescriptionPrompt, JournalRecord::kDescriptionWidth, kDescriptionTooLong},
              working.description);
      Replace(session,
              {.prompt = kNewAmountPrompt,
               .width = JournalRecord::kAmountWidth,
               .tooLong = kAmountTooLong,
               .takes = IsPlainAmount,
               .refused = kNotANumber},
              working.amount);
      Replace(session,
              {.prompt = kNewDebitPrompt,
               .width = JournalRecord::kAccountWidth,
               .tooLong = kAccountTooLong,
               .takes = IsAccountDigits,
               .refused = kWrongAccount},
              working.debitAccount);
      Replace(session,
              {.prompt = kNewCreditPrompt,
               .width = JournalRecord::kAccountWidth,
               .tooLong = kAccountTooLong,
               .takes = IsAccountDigits,
               .refused = kWrongAccount},
              working.creditAccount);
      ShowWorking(session, working);
      if (console.AskText(kCorrectQuestion, true) == kYes) break;
    }

    // Every working value fits its field: a stored one, or a reply no longer than it.
    working.date = session.todaysDate;
    session.files.WriteJournal(n, working);

    const std::string more = console.AskText(kMoreQuestion, true);
    console.ClearScreen();
    if (more != kYes) return Leave(session);
  }
}

}  // namespace tallymore
