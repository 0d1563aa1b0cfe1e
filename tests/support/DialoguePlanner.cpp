/*
 * Builds a script of operator replies by drawing random choices and, alongside it, works out what
 * the ledger holds after each confirmed step. Each option method first plans the menu choice, then
 * pushes replies in the order the prompts come; a confirmed record is encoded, put into the ledger
 * model and logged with the index of the reply that confirmed it. Later options draw record and
 * account numbers from that updated model, so the order of calls shapes what can be planned. The
 * date last in force is shared too: entry and correction both read and change it.
 */
#include "support/DialoguePlanner.h"

#include <algorithm>
#include <cstdio>

#include "base/NumberForms.h"
#include "storage/Records.h"

namespace tallymore::testing {

namespace {

// Account numbers typed in journal entry that a chart may well not hold.
const std::vector<std::string> kStrayAccounts = {"99", "0", "00", "77", "5"};

// Replies journal entry and correction refuse at the amount prompts: the reports would read
// them as another number, or as 0.
const std::vector<std::string> kNotAmounts = {"ABC", "", "$312.40", "1.5.3", "1E3", "5 0", "E"};
// Replies they refuse at the account prompts: no one or two digits.
const std::vector<std::string> kNotAccounts = {"AB", "", "-5", ".5", "Y", "100"};

// Strips zero bytes as well as blanks, so a field from an all-zero record becomes an empty string.
// The set is built with an explicit length of 2, since a plain literal would end at its zero byte
// and leave just the blank.
std::string Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(std::string(" \0", 2));
  if (first == std::string::npos) return "";
  const std::size_t last = text.find_last_not_of(std::string(" \0", 2));
  return text.substr(first, last - first + 1);
}

}  // namespace

// The generator is held by reference and must outlive the planner; its state moves on with the
// draws made here. The ledger is the planner's own, so stores planned later do not show in the
// caller's model.
DialoguePlanner::DialoguePlanner(std::mt19937& rng, LedgerModel ledger, std::string todaysDate,
                                 Settings settings)
    : rng_(rng),
      ledger_(std::move(ledger)),
      todaysDate_(std::move(todaysDate)),
      settings_(settings) {}

// Call this straight after the confirming Reply and before the next one, as the index is taken
// from the list's current end: with 12 replies planned it is 11. With no reply planned the
// subtraction would wrap around.
void DialoguePlanner::Stored(StoreKind kind, long record, const RecordBytes& bytes,
                             std::optional<RecordBytes> company, std::string description) {
  stores_.push_back(
      {kind, record, bytes, std::move(company), std::move(description), replies_.size() - 1});
}

bool DialoguePlanner::Chance(double p) {
  return std::uniform_real_distribution<double>(0, 1)(rng_) < p;
}

// n must be at least 1, because the distribution needs its upper bound not below 0. Callers
// drawing from a list or a ledger have to rule out the empty case first.
int DialoguePlanner::Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

// The reference points into the list passed in, so it is good only as long as that list lives.
// Reply takes its text by value, which makes picking from a local list fine. The list must not be
// empty.
const std::string& DialoguePlanner::Pick(const std::vector<std::string>& from) {
  return from[static_cast<std::size_t>(Below(static_cast<int>(from.size())))];
}

// A lone "E" is drawn again because the prompts take it as the end of the option. With a minLength
// of 0 the result may be empty, and both bounds are inclusive.
std::string DialoguePlanner::Text(std::size_t minLength, std::size_t maxLength) {
  static const std::string kChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ./-";
  for (;;) {
    const std::size_t length =
        minLength + static_cast<std::size_t>(Below(static_cast<int>(maxLength - minLength + 1)));
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
      char c = kChars[static_cast<std::size_t>(Below(static_cast<int>(kChars.size())))];
      // Blanks at either end would be cut off the reply.
      if (c == ' ' && (i == 0 || i + 1 == length)) c = 'X';
      text.push_back(c);
    }
    if (text != "E") return text;
  }
}

// Five of twenty draws give the unusual forms: zero, a trailing point, a negative whole number, a
// leading point, and a whole number without cents. The other fifteen have two decimals, so 312 and
// 4 become "312.04".
std::string DialoguePlanner::Amount() {
  char text[32];
  switch (Below(20)) {
    case 0:
      return "0";
    case 1:
      return "5.";
    case 2:
      return "-" + std::to_string(1 + Below(500));
    case 3:
      return ".5";
    case 4:
      return std::to_string(Below(10000));
    default:
      std::snprintf(text, sizeof text, "%d.%02d", Below(5000), Below(100));
      return text;
  }
}

// Days stop at 28 so that the date exists in whichever month is drawn, and years run from 20 to
// 29. Padding is decided once for the whole date: "03/07/26" or "3/7/26", not a mixture.
std::string DialoguePlanner::Date() {
  // MM/DD/YY, or now and then without the leading zeros.
  const bool padded = !Chance(0.2);
  auto part = [&](int value) { return (padded && value < 10 ? "0" : "") + std::to_string(value); };
  const std::string month = part(1 + Below(12));
  const std::string day = part(1 + Below(28));
  return month + "/" + day + "/" + part(20 + Below(10));
}

void DialoguePlanner::Choice(int option) {
  // The menu takes any form of the number.
  switch (Below(10)) {
    case 0:
      Reply(" " + std::to_string(option));
      break;
    case 1:
      Reply("0" + std::to_string(option));
      break;
    default:
      Reply(std::to_string(option));
  }
}

std::string DialoguePlanner::HardCopyReply(const std::vector<std::string>& copies,
                                           const std::vector<std::string>& none) {
  // With hard copies switched off the random draw is skipped altogether, so the same seed yields a
  // different script under the two settings.
  const std::vector<std::string>& from = settings_.hardCopies && Chance(0.3) ? copies : none;
  return Pick(from);
}

// Returns the account for the caller to reply with, but may itself plan a refused reply first.
// Callers must therefore finish this call before they push the result. For a chart account "AB"
// the script gets "AB" here and then, say, "77" from the caller.
std::string DialoguePlanner::EntryAccount() {
  // Accounts past kMostAccounts are left out of the draw even when the model holds more records.
  const long loaded = std::min<long>(static_cast<long>(ledger_.accounts.size()), kMostAccounts);
  if (loaded > 0 && !Chance(settings_.strayAccounts)) {
    std::string number = Trim(ledger_.Account(1 + Below(static_cast<int>(loaded))).accountNumber);
    const bool digits = !number.empty() && number.size() <= 2 &&
                        number.find_first_not_of("0123456789") == std::string::npos;
    if (digits) return number;
    // An account of the chart whose number is no one or two digits ("AB", "-5") cannot be
    // typed: the reply is refused, and a stray number follows.
    Reply(std::move(number));
  }
  return Pick(kStrayAccounts);
}

// The caller still has to push the returned text; only the refused attempt is planned here. With a
// width of 2, "100" goes into the script and "10" comes back. "*" passes at any width because it
// means keep the field.
std::string DialoguePlanner::Fitting(std::string reply, std::size_t width) {
  if (reply == "*" || reply.size() <= width) return reply;
  Reply(reply);  // refused, and the prompt is asked again
  reply.resize(width);
  while (!reply.empty() && reply.back() == ' ') reply.pop_back();  // a reply loses them
  return reply;
}

std::string DialoguePlanner::AccountNumber() {
  static const std::vector<std::string> kOdd = {"", "AB", "-5", ".5", "07"};
  if (Chance(0.1)) return Pick(kOdd);
  return std::to_string(1 + Below(99));
}

// Counts the journal records themselves, not the number in the company record: with 6 records and
// a company count of 9, the highest is 6.
long DialoguePlanner::Correctable() const { return static_cast<long>(ledger_.journal.size()); }

void DialoguePlanner::SignOn(const std::string& fileNumber) {
  Reply(Chance(0.5) ? "" : "ANY KEY, REALLY");  // the wait takes anything
  Reply(fileNumber);
  Reply(todaysDate_);
}

// On return todaysDate_ is the date the new transaction carries, whether it was typed or kept by
// an empty reply. An empty reply is planned only while the held date fits its field.
void DialoguePlanner::EntryDate() {
  if (Chance(settings_.refusedReplies)) {
    // Too long: refused, but it stays today's date, so an empty reply is refused next.
    todaysDate_ = "123456789";
    Reply(todaysDate_);
  }
  if (todaysDate_.size() <= JournalRecord::kDateWidth && Chance(0.4)) {
    Reply("");
  } else {
    todaysDate_ = Date();
    Reply(todaysDate_);
  }
}

// Plans until `confirmed` transactions are stored or the ledger is full. A discarded attempt
// advances neither `stored` nor `last`, so the next attempt aims at the same record number, though
// the date it typed stays in force.
void DialoguePlanner::EnterTransactions(int confirmed) {
  Choice(1);
  long last = ledger_.LastTransaction();
  for (int stored = 0; stored < confirmed;) {
    if (last >= kMostTransactions) return;  // the option refuses more and leaves
    EntryDate();
    JournalRecord t;
    t.date = todaysDate_;
    if (Chance(settings_.refusedReplies)) Reply(Text(21, 30));
    t.description = Text(1, 20);
    Reply(t.description);
    // "1234567.8901" is a proper number and is refused for its length, unlike the texts in
    // kNotAmounts, which are refused for their form.
    if (Chance(settings_.refusedReplies)) Reply(Chance(0.3) ? "1234567.8901" : Pick(kNotAmounts));
    t.amount = Amount();
    Reply(t.amount);
    if (Chance(settings_.refusedReplies)) Reply(Pick(kNotAccounts));
    t.debitAccount = EntryAccount();
    Reply(t.debitAccount);
    if (Chance(settings_.refusedReplies)) Reply(Pick(kNotAccounts));
    t.creditAccount = EntryAccount();
    Reply(t.creditAccount);
    if (Chance(0.15)) {
      static const std::vector<std::string> kNotYes = {"N", "y", "", "YES"};
      Reply(Pick(kNotYes));
      continue;
    }
    Reply("Y");
    ++last;
    ++stored;
    const RecordBytes journal = t.Encode();
    // `last` may start beyond the journal's end when the company record counts higher. With 3
    // records and a count of 5 this writes record 6, and the model fills 4 and 5 with zero bytes.
    ledger_.SetJournal(last, journal);
    // The company record is decoded, changed and encoded again so that the company name survives.
    // The model must hold the new count before Stored copies it as the second write of this entry.
    CompanyRecord company = ledger_.Company();
    company.lastTransactionNumber = " " + std::to_string(last);
    ledger_.company = company.Encode();
    Stored(StoreKind::Entry, last, journal, ledger_.company, t.description);
  }
  // A full ledger ends the option without a prompt, so an "E" here would be taken by the menu
  // instead and put later replies out of step.
  if (last >= kMostTransactions) return;
  // Left at the date prompt, or at the description prompt after a date.
  if (Chance(0.3)) EntryDate();
  Reply("E");
}

void DialoguePlanner::ListJournal() {
  Choice(2);
  if (Chance(0.6)) {
    Reply(Chance(0.5) ? "" : "Y");
  } else {
    static const std::vector<std::string> kNotFirst = {"N", "y", "YES"};
    Reply(Pick(kNotFirst));
    if (Chance(settings_.refusedReplies)) Reply("ABC");
    // Starting points include zero, fractions, a negative number and one past the end of the
    // journal: with 8 records the last is "10".
    const std::vector<std::string> starts = {
        "0", "1", "2", "2.5", "-3", "0.3", std::to_string(ledger_.journal.size() + 2)};
    Reply(Pick(starts));
  }
  if (Chance(0.1)) {
    Reply("E");  // back to the menu below the heading
    return;
  }
  Reply(HardCopyReply({"", "Y", "YES", "n"}, {"N"}));
  Reply("");
}

// Needs at least one journal record, since a transaction number is drawn from 1 to `top`. Each
// round of the outer loop corrects one transaction; the inner loop repeats its replies until the
// change is confirmed or the option is left.
void DialoguePlanner::CorrectTransactions() {
  Choice(3);
  for (;;) {
    const long top = Correctable();
    if (Chance(settings_.refusedReplies)) {
      const std::vector<std::string> refused = {"0.4", "-2", "ABC",
                                                std::to_string(top + 1 + Below(5))};
      Reply(Pick(refused));
    }
    if (Chance(0.05)) {
      Reply(Chance(0.5) ? "0" : "");  // leaves the option
      return;
    }
    const long n = 1 + Below(static_cast<int>(top));
    // The fraction is dropped, so "7.4" still corrects transaction 7 and the model is changed at
    // 7.
    Reply(Chance(0.1) ? std::to_string(n) + ".4" : std::to_string(n));
    const JournalRecord stored = ledger_.Journal(n);
    // Picking a transaction makes its date today's date, even when no change follows. A later
    // empty reply at the entry date prompt then means this date.
    todaysDate_ = stored.date;

    JournalRecord working;
    for (;;) {
      if (Chance(0.1)) {
        static const std::vector<std::string> kLeave = {"E", "*", "N", ""};
        Reply(Pick(kLeave));
        return;
      }
      Reply("Y");
      // A rejected round must leave no trace, so both the working copy and the date go back to the
      // stored values before the fields are asked again.
      working = stored;
      todaysDate_ = stored.date;
      // A reply longer than its field is refused and asked again.
      auto replace = [&](std::string& value, std::size_t width, const std::string& typed) {
        // Fitting may push a refused reply, so it has to run before the accepted one is pushed.
        // The same holds for EntryAccount, which has finished by then because arguments are
        // evaluated before the call.
        const std::string reply = Fitting(typed, width);
        Reply(reply);
        if (reply != "*") value = reply;
      };
      replace(todaysDate_, JournalRecord::kDateWidth,
              Chance(0.5)   ? "*"
              : Chance(0.2) ? "2027-01-02"
                            : Date());
      replace(working.description, JournalRecord::kDescriptionWidth,
              Chance(0.4) ? "*" : Text(0, 25));
      // An amount or account reply that is none is refused too, and "*" still keeps.
      if (Chance(settings_.refusedReplies)) Reply(Pick(kNotAmounts));
      replace(working.amount, JournalRecord::kAmountWidth,
              Chance(0.4)   ? "*"
              : Chance(0.1) ? "100.0000000"
                            : Amount());
      if (Chance(settings_.refusedReplies)) Reply(Pick(kNotAccounts));
      replace(working.debitAccount, JournalRecord::kAccountWidth,
              Chance(0.5)   ? "*"
              : Chance(0.1) ? "100"
                            : EntryAccount());
      if (Chance(settings_.refusedReplies)) Reply(Pick(kNotAccounts));
      replace(working.creditAccount, JournalRecord::kAccountWidth,
              Chance(0.5) ? "*" : EntryAccount());
      if (Chance(0.8)) {
        Reply("Y");
        break;
      }
      Reply(Chance(0.5) ? "N" : "");  // shows the stored transaction and asks again
    }
    // The date was edited in todaysDate_ and not in the working record, so it is copied over
    // before encoding.
    working.date = todaysDate_;
    const RecordBytes bytes = working.Encode();
    ledger_.SetJournal(n, bytes);
    Stored(StoreKind::Correction, n, bytes);
    if (!Chance(0.3)) {
      Reply(Chance(0.5) ? "N" : "");
      return;
    }
    Reply("Y");
  }
}

void DialoguePlanner::ActivityReport() {
  Choice(4);
  const long loaded = std::min<long>(static_cast<long>(ledger_.accounts.size()), kMostAccounts);
  // Without accounts there is no number to look up, so "A" is the only reply planned.
  if (loaded == 0 || Chance(0.5)) {
    Reply("A");
  } else {
    static const std::vector<std::string> kOne = {"", "1", "B"};
    Reply(Pick(kOne));
    if (Chance(settings_.refusedReplies)) Reply("X1");
    // The value of an account that the table holds, so the lookup finds it.
    const double value =
        NumericValue(ledger_.Account(1 + Below(static_cast<int>(loaded))).accountNumber);
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    Reply(text);
  }
  Reply(HardCopyReply({"Y", "", "YES"}, {"N"}));
  Reply("");
}

void DialoguePlanner::AccountsSummary() {
  Choice(5);
  Reply(HardCopyReply({"Y", "", "NO"}, {"N"}));
  if (Chance(settings_.refusedReplies)) Reply("X");
  Reply("");
}

// Accounts are written from record 1 upwards over what is there. A chart of 3 on a ledger of 10
// accounts leaves records 4 to 10 in the model.
void DialoguePlanner::EstablishChart(const std::string& company,
                                     const std::vector<AccountRecord>& chart) {
  Choice(6);
  Reply(company);
  CompanyRecord record = ledger_.Company();
  record.companyName = company;
  ledger_.company = record.Encode();
  Stored(StoreKind::Company, 1, *ledger_.company);

  static const std::vector<std::string> kWrongCodes = {"X", "a", "", "AL"};
  static const std::vector<std::string> kCodes = {"A", "L", "C", "R", "E"};
  static const std::vector<std::string> kTaken = {"Y", "", "n"};
  long sequence = 0;
  for (const AccountRecord& account : chart) {
    for (;;) {
      if (Chance(settings_.refusedReplies)) Reply("123");
      Reply(account.accountNumber);
      if (Chance(settings_.refusedReplies)) Reply(Text(21, 25));
      Reply(account.accountName);
      if (Chance(settings_.refusedReplies)) Reply(Pick(kWrongCodes));
      Reply(account.accountType);
      if (!Chance(0.1)) break;
      Reply("N");  // discarded; the same account is entered again
    }
    Reply(Pick(kTaken));
    const RecordBytes bytes = account.Encode();
    ledger_.SetAccount(++sequence, bytes);
    Stored(StoreKind::ChartAccount, sequence, bytes);
    // Once the chart is full the program asks for no further account, so the closing "E" below
    // must not be planned.
    if (sequence == kMostAccounts) return;  // the option stops by itself
  }
  // Leaves at the number prompt, at the name prompt, or at the confirmation after a whole account.
  // None of these stores anything, so the model is left alone.
  switch (Below(3)) {
    case 0:
      Reply("E");
      break;
    case 1:
      Reply(AccountNumber());
      Reply("E");
      break;
    default:
      Reply(AccountNumber());
      Reply(Text(0, 20));
      Reply(Pick(kCodes));
      Reply("E");
  }
}

void DialoguePlanner::ListChart() {
  Choice(7);
  // An empty reply counts as no here, whereas in ListJournal it asks for a copy. The two lists
  // differ from option to option and cannot be shared.
  Reply(HardCopyReply({"Y"}, {"N", "", "y", "YES"}));
  if (Chance(settings_.refusedReplies)) Reply("X");
  Reply("");
}

void DialoguePlanner::ChangeAccounts() {
  Choice(8);
  // Ten of the fourteen entries are the five regular letters. The rest are odd replies which,
  // unlike in option 6, are not planned as wrong codes: they go through Fitting and are stored.
  static const std::vector<std::string> kTypes = {"A", "L", "C", "R",       "E", "A", "L",
                                                  "C", "R", "E", "EXPENSE", "X", "a", ""};
  static const std::vector<std::string> kTaken = {"Y", "", "OK"};
  for (;;) {
    const long count = static_cast<long>(ledger_.accounts.size());
    // One past the last account adds a new one without a gap. With 12 accounts the draw covers 1
    // to 13, and the refused numbers start at 14.
    const long largest = std::min(count + 1, kMostAccounts);
    if (Chance(settings_.refusedReplies)) {
      const std::vector<std::string> refused = {"0", "", "ABC",
                                                std::to_string(largest + 1 + Below(3))};
      Reply(Pick(refused));
    }
    const long n = 1 + Below(static_cast<int>(largest));
    Reply(Chance(0.1) ? std::to_string(n) + ".4" : std::to_string(n));
    if (Chance(0.1)) {
      Reply("Y");  // the account stays as it is
      return;
    }
    Reply(Chance(0.5) ? "N" : "");
    // Replies longer than their fields are refused and asked again.
    AccountRecord account;
    account.accountNumber =
        Fitting(Chance(0.15) ? Text(3, 4) : AccountNumber(), AccountRecord::kNumberWidth);
    Reply(account.accountNumber);
    account.accountName = Fitting(Text(0, 25), AccountRecord::kNameWidth);
    Reply(account.accountName);
    account.accountType = Fitting(Pick(kTypes), AccountRecord::kTypeWidth);
    Reply(account.accountType);
    if (Chance(0.15)) {
      Reply(Chance(0.5) ? "N" : "E");
      return;
    }
    Reply(Pick(kTaken));
    const RecordBytes bytes = account.Encode();
    ledger_.SetAccount(n, bytes);
    Stored(StoreKind::AccountChange, n, bytes);
    if (Chance(0.7)) {
      Reply("N");
      return;
    }
    Reply(Chance(0.5) ? "Y" : "");
  }
}

void DialoguePlanner::Statements() {
  Choice(9);
  Reply(HardCopyReply({"Y"}, {"N", "", "YES"}));
  Reply("");
  Reply("");
}

// Changes neither the model nor the list of stores, so it can be planned between any two options.
void DialoguePlanner::WrongChoice() {
  static const std::vector<std::string> kWrong = {"0", "11", "-3", "", "40000", "X", "1,2"};
  Reply(Pick(kWrong));
}

void DialoguePlanner::Exit() { Choice(10); }

}  // namespace tallymore::testing
