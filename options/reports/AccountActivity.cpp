#include "options/reports/AccountActivity.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/AccountIndex.h"
#include "base/ChannelLines.h"
#include "base/Picture.h"
#include "session/PostingTotals.h"
#include "session/ReportHeadings.h"
#include "storage/Records.h"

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
constexpr std::string_view kDebitLinePicture =
    "###     "
    "\\        \\"
    "\\                     \\"
    "######.##     ";
constexpr std::string_view kCreditLinePicture =
    "###     "
    "\\        \\"
    "\\                     \\"
    "              #######.##     ";
// The fast path lays out the first three items once per transaction, and the amount with the
// tail of the picture for each line: the same characters, since no literal stands between
// the description's field and the tail.
constexpr std::string_view kPrefixPicture =
    "###     "
    "\\        \\"
    "\\                     \\";
constexpr std::string_view kDebitTail = kDebitLinePicture.substr(kPrefixPicture.size());
constexpr std::string_view kCreditTail = kCreditLinePicture.substr(kPrefixPicture.size());
static_assert(kDebitLinePicture.starts_with(kPrefixPicture) &&
              kCreditLinePicture.starts_with(kPrefixPicture));
constexpr const char* kTotalPicture = "#######.##   ";

constexpr int kTitleColumn = 22;
constexpr int kHeaderColumn = 20;         // "ACCOUNT " on the screen
constexpr int kPrinterHeaderColumn = 23;  // and on the printer
constexpr int kPrinterShift = 8;          // printer lines that follow the screen's columns
constexpr int kTotalColumn = 22;

// Every account index a text can have (AccountIndex clamps to one beyond each end).
constexpr long kFirstIndex = kLowestAccountIndex - 1;
constexpr std::size_t kIndexCount = kHighestAccountIndex + 1 - kFirstIndex + 1;

// The status word of an account's block, from its debit total d and credit total c.
const char* StatusWord(double d, double c) {
  if (d <= 0.05 && c <= 0.05) return "NO ENTRY";
  if (std::fabs(d - c) <= 0.001) return "ZERO";
  if (d - c > 0) return "DEBIT";
  return "CREDIT";
}

class Report {
 public:
  Report(Session& session, Path path) : s_(session), path_(path) {}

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

    AccountRecord account;
    for (int sequence = 1; sequence <= kMostAccounts; ++sequence) {
      if (selected > 0) sequence = selected;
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
    debit_ = 0;
    credit_ = 0;
    if (path_ == Path::Fast) {
      FastPostings(a);
    } else {
      PlainPostings(a);
    }

    const char* status = StatusWord(debit_, credit_);
    totalFigure_.clear();
    totalPicture_.Append(std::fabs(debit_ - credit_), NumberKind::Double, totalFigure_);
    screen.Line("    ");
    screen.BlankLine();
    TotalLine(screen, totalFigure_, status);
    if (copy_) {
      s_.printer.BlankLine();
      TotalLine(s_.printer, totalFigure_, status);
    }
  }

  // The plain path: the journal read from transaction 1 for the account, each posting line
  // laid out by its whole picture.
  void PlainPostings(long a) {
    JournalRecord r;
    std::vector<PictureItem> items(4);
    for (long t = 1; t <= kLastTransactionRead; ++t) {
      if (!s_.files.ReadJournal(t, r)) break;
      const long d = AccountIndex(r.debitAccount);
      const long c = AccountIndex(r.creditAccount);
      // A transaction that debits and credits this account is listed once, as a debit.
      if (a != d && a != c) continue;
      const double amount = NumericValue(r.amount);
      (a == d ? debit_ : credit_) += amount;
      items[0] = PictureNumber{static_cast<double>(t), NumberKind::Single};
      items[1] = r.date;
      items[2] = r.description;
      items[3] = Num(amount);
      Posting(FormatPicture(a == d ? kDebitLinePicture : kCreditLinePicture, items));
    }
  }

  // The fast path: the journal read once for the whole report (it writes nothing), with the
  // transactions of every account index and the first three items of every posting line laid
  // out as it is read; each line then needs only its amount.
  void FastPostings(long a) {
    if (!journalRead_) ReadJournal();
    const auto index = static_cast<std::size_t>(a - kFirstIndex);
    for (std::uint32_t i = firstOf_[index]; i < firstOf_[index + 1]; ++i) {
      const std::uint32_t t = transactions_[i];
      const Transaction& e = journal_[t - 1];
      const bool isDebit = e.debit == static_cast<std::int16_t>(index);
      (isDebit ? debit_ : credit_) += e.amount;
      // The line is laid out after the printer's shift, so that a printer line at column 1
      // goes in one piece: the blanks of TabTo(kPrinterShift) and the line.
      const std::uint32_t start = t == 1 ? 0 : prefixEnds_[t - 2];
      const std::uint32_t prefixSize = prefixEnds_[t - 1] - start;
      char* const laidOut = line_.data() + kPrinterShift - 1;
      std::memcpy(laidOut, prefixes_.get() + start, prefixSize);
      const char* const end = (isDebit ? debitTail_ : creditTail_)
                                  .Write(e.amount, NumberKind::Double, laidOut + prefixSize);
      const std::string_view shifted(line_.data(), static_cast<std::size_t>(end - line_.data()));
      const std::string_view text = shifted.substr(kPrinterShift - 1);
      PostingLine(s_.screen(), 1, text);
      if (copy_) {
        if (s_.printer.Column() == 1) {
          s_.printer.WriteRawLine(shifted);
        } else {
          PostingLine(s_.printer, kPrinterShift, text);
        }
      }
      s_.console.Show();
    }
  }

  void ReadJournal() {
    journalRead_ = true;
    // Room for every transaction the report reads, so that nothing is copied as it grows.
    const long records = std::min(s_.files.RecordCount(LedgerFile::Journal), kLastTransactionRead);
    journal_.reserve(static_cast<std::size_t>(records));
    prefixEnds_.reserve(static_cast<std::size_t>(records));
    JournalView r;
    const PictureLayout prefix(kPrefixPicture);
    constexpr std::size_t kPrefixItems = 3;
    // Each prefix is written in its place, after the one before, with room for the most
    // characters a prefix writes (it may write over the room after it).
    const std::size_t mostPerPrefix = prefix.MostChars(kPrefixItems);
    prefixes_ =
        std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(records) * mostPerPrefix);
    std::size_t prefixesEnd = 0;
    std::array<std::uint32_t, kIndexCount + 1> counts{};  // transactions per account index
    std::size_t longestPrefix = 0;
    for (long t = 1; t <= records; ++t) {
      if (!s_.files.ViewJournal(t, r)) break;
      const Transaction e{static_cast<std::int16_t>(AccountIndex(r.debitAccount) - kFirstIndex),
                          static_cast<std::int16_t>(AccountIndex(r.creditAccount) - kFirstIndex),
                          NumericValue(r.amount)};
      ++counts[e.debit];
      if (e.credit != e.debit) ++counts[e.credit];
      journal_.push_back(e);
      const PictureItem items[kPrefixItems] = {
          PictureNumber{static_cast<double>(t), NumberKind::Single}, r.date, r.description};
      char* const start = prefixes_.get() + prefixesEnd;
      const auto size = static_cast<std::size_t>(prefix.Write(items, start) - start);
      prefixesEnd += size;
      prefixEnds_.push_back(static_cast<std::uint32_t>(prefixesEnd));
      longestPrefix = std::max(longestPrefix, size);
    }
    // Room for the printer's shift, the longest prefix and either tail; the shift's blanks
    // stay as they are.
    line_.assign(kPrinterShift - 1 + longestPrefix +
                     std::max(debitTail_.MostChars(), creditTail_.MostChars()),
                 ' ');
    // The transactions of every index in one array, index by index, each in order.
    for (std::size_t i = 0; i < kIndexCount; ++i) firstOf_[i + 1] = firstOf_[i] + counts[i];
    transactions_.resize(firstOf_[kIndexCount]);
    std::array<std::uint32_t, kIndexCount> next;
    std::copy(firstOf_.begin(), firstOf_.end() - 1, next.begin());
    for (std::uint32_t t = 1; t <= journal_.size(); ++t) {
      const Transaction& e = journal_[t - 1];
      transactions_[next[e.debit]++] = t;
      if (e.credit != e.debit) transactions_[next[e.credit]++] = t;
    }
  }

  // A posting line on the screen and, with a hard copy, on the printer from kPrinterShift,
  // each written as WriteWithPicture would write it.
  void Posting(std::string_view text) {
    PostingLine(s_.screen(), 1, text);
    if (copy_) PostingLine(s_.printer, kPrinterShift, text);
    s_.console.Show();
  }

  static void PostingLine(Channel& out, int column, std::string_view text) {
    out.TabTo(column);
    out.WriteRawLine(text);
  }

  // The total's line, its figure laid out once for the screen and the printer and written as
  // WriteWithPicture writes it.
  static void TotalLine(Channel& out, std::string_view figure, const char* status) {
    out.TabTo(kTotalColumn);
    out.WriteText(kTotalIs);
    out.WriteRaw(figure);
    out.Line(status);
  }

  // What the report matches a journal record by: its account indices (less kFirstIndex)
  // and its amount.
  struct Transaction {
    std::int16_t debit;
    std::int16_t credit;
    double amount;
  };

  Session& s_;
  const Path path_;
  bool copy_ = false;
  double debit_ = 0;  // the totals of the account's block
  double credit_ = 0;

  // The fast path's journal: transaction t is journal_[t - 1], and its prefix the characters
  // of prefixes_ up to prefixEnds_[t - 1], from the end of the one before (the number of the
  // last transaction read overflows the number's field, so a prefix can be one character
  // wider). The transactions of account index a are transactions_[firstOf_[a - kFirstIndex]]
  // up to the first of the next index.
  bool journalRead_ = false;
  std::vector<Transaction> journal_;
  std::unique_ptr<char[]> prefixes_;
  std::vector<std::uint32_t> prefixEnds_;
  std::array<std::uint32_t, kIndexCount + 1> firstOf_{};
  std::vector<std::uint32_t> transactions_;
  const OneNumberPicture debitTail_{kDebitTail};
  const OneNumberPicture creditTail_{kCreditTail};
  const OneNumberPicture totalPicture_{kTotalPicture};
  std::string totalFigure_;
  std::string line_;
};

}  // namespace

Reentry AccountActivityByPath(Session& session, Path path) { return Report(session, path).Run(); }

Reentry AccountActivityReport(Session& session) {
  return AccountActivityByPath(session, kActivityJournalOncePath);
}

}  // namespace tallymore
