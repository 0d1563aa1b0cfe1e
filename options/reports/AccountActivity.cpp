#include "options/reports/AccountActivity.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/ChannelLines.h"
#include "base/Picture.h"
#include "ledger/PostingTotals.h"
#include "ledger/ReportHeadings.h"

namespace tallymore {

namespace {

constexpr const char* kAllOrOne = "ALL ACCOUNTS OR JUST ONE (A OR ENTER) ";
constexpr const char* kWhatAccount = "WHAT ACCOUNT NUMBER    ";
constexpr const char* kHardCopy = "DO YOU WANT A HARD COPY";
constexpr const char* kTitle = "ACCOUNT ACTIVITY";
constexpr const char* kRule = "---------------------------------------------------------------";
constexpr const char* kColumnHeading =
    "  TN    DATE      DESCRIPTION               DEBIT        CREDIT";
constexpr const char* kTotalIs = "ACCOUNT TOTAL IS ";

// A posting line is laid out by one picture: the transaction number, the date, the
// description, then the amount in the debit or the credit column.
constexpr const char* kDebitLinePicture =
    "###     " "\\        \\" "\\                     \\" "######.##     ";
constexpr const char* kCreditLinePicture =
    "###     " "\\        \\" "\\                     \\" "              #######.##     ";
constexpr const char* kTotalPicture = "#######.##   ";

constexpr int kTitleColumn = 22;
constexpr int kHeaderColumn = 20;         // "ACCOUNT " on the screen
constexpr int kPrinterHeaderColumn = 23;  // and on the printer
constexpr int kPrinterShift = 8;          // printer lines that follow the screen's columns
constexpr int kTotalColumn = 22;

// The journal is read once, from transaction 1 up to its end or this record.
constexpr long kLastReadTransaction = 1000;

// The status word of an account's block, from its debit total d and credit total c.
const char* StatusWord(double d, double c) {
  if (d <= 0.05 && c <= 0.05) return "NO ENTRY";
  if (std::fabs(d - c) <= 0.001) return "ZERO";
  if (d - c > 0) return "DEBIT";
  return "CREDIT";
}

class Report {
 public:
  explicit Report(Session& session) : s_(session) {}

  Reentry Run() {
    s_.console.ClearScreen();
    int selected = 0;  // 0: all accounts
    std::string typedNumber;
    if (s_.console.AskText(kAllOrOne, true) != "A") {
      selected = AskAccount(typedNumber);
    }
    copy_ = AskHardCopy(s_.console, kHardCopy, HardCopyRule::UnlessN);

    s_.console.ClearScreen();
    ReportTitle(s_.screen(), s_, kTitle, kTitleColumn);
    if (copy_) ReportTitle(s_.printer, s_, kTitle, kTitleColumn);

    for (int sequence = 1; sequence <= AccountTable::kSize; ++sequence) {
      if (selected > 0) sequence = selected;
      AccountRecord account;
      if (!s_.files.ReadAccount(sequence, account)) break;
      // In a one-account report the typed number's text form stands for the account number.
      Block(selected > 0 ? typedNumber : account.accountNumber, account.accountName);
      if (selected > 0) break;
    }

    PressEnterToContinue(s_.console);
    if (copy_) s_.printer.SendFormFeed();
    s_.console.ClearScreen();
    return Reentry::CycleStart;
  }

 private:
  // Asks for the number until one of the AccountTable holds it; returns its sequence number
  // and leaves the number's text form in `text`.
  int AskAccount(std::string& text) {
    for (;;) {
      const double typed = s_.console.AskNumber(kWhatAccount, true, NumberKind::Single);
      text = NumberText(typed, NumberKind::Single);
      if (std::optional<int> found = s_.accounts.LookupAccountNumber(text)) return *found;
      s_.screen().Line(kNoAccountWithThatNumber);
    }
  }

  void Block(const std::string& number, const std::string& name) {
    const std::string header = "ACCOUNT " + number + " " + name;
    if (copy_) {
      LineAt(s_.printer, kPrinterShift, kRule);
      s_.printer.BlankLine();
      s_.printer.BlankLine();
      LineAt(s_.printer, kPrinterHeaderColumn, header);
      s_.printer.BlankLine();
    }
    Channel& screen = s_.screen();
    screen.Line(kRule);
    screen.BlankLine();
    screen.BlankLine();
    LineAt(screen, kHeaderColumn, header);
    screen.BlankLine();
    screen.Line(kColumnHeading);
    screen.BlankLine();

    const long a = AccountIndex(number);
    double debit = 0;
    double credit = 0;
    for (long t : TransactionsOf(a)) {
      const Posting& e = journal_[t - 1];
      const JournalRecord& record = e.record;
      // A transaction that debits and credits this account is listed once, as a debit.
      const bool isDebit = e.debit == a;
      const double amount = e.amount;
      (isDebit ? debit : credit) += amount;
      const std::string line = PostingText(t, record, isDebit, amount);
      PostingLine(screen, 1, line);
      if (copy_) PostingLine(s_.printer, kPrinterShift, line);
      s_.console.Show();
    }

    const char* status = StatusWord(debit, credit);
    const double total = std::fabs(debit - credit);
    screen.Line("    ");
    screen.BlankLine();
    TotalLine(screen, total, status);
    if (copy_) {
      s_.printer.BlankLine();
      TotalLine(s_.printer, total, status);
    }
  }

  // The characters of a posting line, laid out once for the screen and the printer. The
  // items go into lineItems_, whose texts keep their storage from line to line.
  std::string PostingText(long t, const JournalRecord& record, bool isDebit, double amount) {
    lineItems_[0] = PictureNumber{static_cast<double>(t), NumberKind::Single};
    lineItems_[1] = record.date;
    lineItems_[2] = record.description;
    lineItems_[3] = Num(amount);
    return FormatPicture(isDebit ? kDebitLinePicture : kCreditLinePicture, lineItems_);
  }

  // A posting line from `column`, written as WriteWithPicture would write it.
  static void PostingLine(Channel& out, int column, std::string_view text) {
    out.TabTo(column);
    out.WriteRaw(text);
    out.EndLine();
  }

  static void TotalLine(Channel& out, double total, const char* status) {
    out.TabTo(kTotalColumn);
    out.WriteText(kTotalIs);
    out.WriteWithPicture(kTotalPicture, {Num(total)});
    out.Line(status);
  }

  // One journal record with the account indices and the amount the report matches it by.
  struct Posting {
    JournalRecord record;
    long debit;
    long credit;
    double amount;
  };

  // The transactions of the journal that debit or credit account index `a`, in order, each
  // once. The journal is read from transaction 1 up to the first record not present or
  // transaction 1000; the report writes nothing, so it is read once and serves every
  // account's block.
  const std::vector<long>& TransactionsOf(long a) {
    if (!journalRead_) {
      journalRead_ = true;
      JournalRecord r;
      for (long t = 1; t <= kLastReadTransaction; ++t) {
        if (!s_.files.ReadJournal(t, r)) break;
        const Posting e{r, AccountIndex(r.debitAccount), AccountIndex(r.creditAccount),
                        NumericValue(r.amount)};
        transactionsOf_[e.debit].push_back(t);
        if (e.credit != e.debit) transactionsOf_[e.credit].push_back(t);
        journal_.push_back(e);
      }
    }
    static const std::vector<long> kNone;
    const auto found = transactionsOf_.find(a);
    return found == transactionsOf_.end() ? kNone : found->second;
  }

  Session& s_;
  bool copy_ = false;
  bool journalRead_ = false;
  std::vector<Posting> journal_;  // transaction t is journal_[t - 1]
  std::unordered_map<long, std::vector<long>> transactionsOf_;  // by account index
  // Transaction number, date, description, amount.
  std::vector<PictureItem> lineItems_{PictureNumber{}, std::string(), std::string(),
                                      PictureNumber{}};
};

}  // namespace

Reentry AccountActivityReport(Session& session) { return Report(session).Run(); }

}  // namespace tallymore
