#include "check/LedgerCheck.h"

#include <algorithm>
#include <map>
#include <optional>

#include "base/AccountIndex.h"
#include "base/NumberForms.h"
#include "books/ExportRules.h"
#include "books/ShownText.h"
#include "storage/TransactionCount.h"

namespace tallymore {

namespace {

// A stored text in a finding: in quotes, without its filling blanks, control bytes escaped so
// that every finding stays on its line.
std::string Quoted(std::string_view stored) { return "\"" + ShownField(stored) + "\""; }

// How a file is named in a finding, and what its records are called.
std::string FilePhrase(const LedgerFileImage& file) {
  switch (file.file) {
    case LedgerFile::Journal:
      return "journal file " + file.name;
    case LedgerFile::Accounts:
      return "accounts file " + file.name;
    case LedgerFile::Company:
      return "company file " + file.name;
  }
  return file.name;
}

std::string RecordPhrase(LedgerFile file, long n, long last = 0) {
  const bool range = last > n;
  std::string word;
  switch (file) {
    case LedgerFile::Journal:
      word = range ? "transactions " : "transaction ";
      break;
    case LedgerFile::Accounts:
      word = range ? "sequence numbers " : "sequence number ";
      break;
    case LedgerFile::Company:
      word = range ? "records " : "record ";
      break;
  }
  return word + std::to_string(n) + (range ? " to " + std::to_string(last) : "");
}

class Checker {
 public:
  explicit Checker(const LedgerImage& image) : image_(image) {}

  std::vector<CheckFinding> Run() {
    for (const LedgerFileImage* file : {&image_.journal, &image_.accounts, &image_.company}) {
      if (!file->exists) {
        Add(*file, 0, "does not exist; the program creates it empty");
      }
    }
    ReadChart();
    CheckJournal();
    CheckWholeFile(image_.journal, "past transaction 1000, the last one the reports read");
    CheckChart();
    CheckWholeFile(image_.accounts, "past sequence number 100, the last one the reports read");
    CheckCompany();
    CheckWholeFile(image_.company, "the program reads company record 1 only");
    // Missing files first, then the files in order, each by record.
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const CheckFinding& a, const CheckFinding& b) {
                       if ((a.record == 0) != (b.record == 0)) return a.record == 0;
                       return a.file < b.file;
                     });
    return findings_;
  }

 private:
  void Add(const LedgerFileImage& file, long record, const std::string& what, long last = 0) {
    std::string line = FilePhrase(file);
    if (record > 0) line += ", " + RecordPhrase(file.file, record, last);
    findings_.push_back({file.file, record, line + ": " + what});
  }

  static bool AllZero(const RecordBytes& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](unsigned char c) { return c == 0; });
  }

  void ReadChart() {
    for (long n = 1; n <= image_.accounts.RecordsRead(); ++n) {
      accounts_.push_back(AccountRecord::Decode(image_.accounts.Record(n)));
      const long index = AccountIndex(accounts_.back().accountNumber);
      firstWithIndex_.emplace(index, n);  // keeps the first
    }
  }

  void CheckJournal() {
    for (long t = 1; t <= image_.journal.RecordsRead(); ++t) {
      const RecordBytes bytes = image_.journal.Record(t);
      if (AllZero(bytes)) {
        Add(image_.journal, t,
            "zero bytes, never written (a gap before a later transaction); the reports post "
            "it as 0.00 to account index 0");
        continue;
      }
      const JournalRecord r = JournalRecord::Decode(bytes);
      CheckAmount(t, r.amount);
      if (!IsoDate(r.date)) {
        Add(image_.journal, t,
            "date " + Quoted(r.date) + " is not a month/day/year date; the export cannot read it");
      }
      CheckAccount(t, "debit", r.debitAccount);
      CheckAccount(t, "credit", r.creditAccount);
    }
  }

  void CheckAmount(long t, const std::string& amount) {
    const double value = NumericValue(amount);
    // The figure as the reports' pictures show it, or the number's own form when it is too
    // large for cents.
    std::string shown =
        ExportableAmount(value) ? CentsText(value) : NumberText(value, NumberKind::Double);
    if (shown.starts_with(' ')) shown.erase(0, 1);
    if (!IsPlainAmount(amount)) {
      Add(image_.journal, t,
          "amount " + Quoted(amount) + " is not a plain number; the reports count it as " + shown);
    } else if (LosesDecimals(value)) {
      Add(image_.journal, t,
          "amount " + Quoted(amount) + " has more than two decimals; the reports show it as " +
              shown + " but add it up unrounded, so a total can differ from its lines by a cent");
    }
  }

  void CheckAccount(long t, const char* side, const std::string& number) {
    const long index = AccountIndex(number);
    if (firstWithIndex_.count(index)) return;
    Add(image_.journal, t,
        std::string(side) + " account " + Quoted(number) +
            " is in no account of the chart (index " + std::to_string(index) +
            "); its postings show in no report");
  }

  void CheckChart() {
    for (long n = 1; n <= static_cast<long>(accounts_.size()); ++n) {
      const AccountRecord& a = accounts_[n - 1];
      if (AllZero(image_.accounts.Record(n))) {
        Add(image_.accounts, n,
            "zero bytes, never written (a gap before a later account); the reports list it "
            "with no number, name or type");
        continue;
      }
      const std::string& type = a.accountType;
      if (type != "A" && type != "L" && type != "C" && type != "R" && type != "E") {
        Add(image_.accounts, n,
            "type " + Quoted(type) +
                " is not A, L, C, R or E; the account is in no section of the income statement "
                "or the balance sheet");
      }
      const long index = AccountIndex(a.accountNumber);
      const long first = firstWithIndex_.at(index);
      if (first != n) {
        Add(image_.accounts, n,
            "number " + Quoted(a.accountNumber) + " has the index " + std::to_string(index) +
                " of sequence number " + std::to_string(first) + " (number " +
                Quoted(accounts_[first - 1].accountNumber) +
                "); the reports show the postings of both on each");
      }
    }
  }

  void CheckCompany() {
    const LedgerFileImage& company = image_.company;
    if (!company.exists || !image_.journal.exists) return;
    // Read as the program reads it: a record cut short with its missing bytes as zeros.
    RecordBytes bytes{};
    std::copy(company.bytes.begin(), company.bytes.end(), bytes.begin());
    const CompanyRecord record = CompanyRecord::Decode(bytes);
    // The count and the transaction journal entry goes on after, by entry's own rule.
    const std::optional<long> counted = CountedTransactions(record);
    const long stored = image_.journal.WholeRecords();
    const long last = LastStoredTransaction(counted, stored);
    if (counted && *counted == stored) return;
    std::string what = "last transaction number " + Quoted(record.lastTransactionNumber) +
                       " disagrees with the " + std::to_string(stored) +
                       (stored == 1 ? " transaction" : " transactions") + " of the journal; ";
    if (last >= kLargestTransactionCount) {
      what += "journal entry takes the journal for full (" +
              std::to_string(kLargestTransactionCount) + " transactions)";
    } else {
      what += "journal entry would store the next one as transaction " + std::to_string(last + 1);
      // A count ahead of the journal is kept, and leaves the records between as zero bytes; a
      // count behind it, or none, is corrected by the first new transaction.
      what += last > stored ? ", after a gap of zero records" : " and correct the count";
    }
    Add(company, 1, what);
  }

  // A record cut short at the end of the file, and whole records past those the program reads.
  void CheckWholeFile(const LedgerFileImage& file, const std::string& pastWhat) {
    if (!file.exists) return;
    const long whole = file.WholeRecords();
    if (whole > file.Limit()) Add(file, file.Limit() + 1, pastWhat, whole);
    if (file.PartialBytes() > 0) {
      Add(file, whole + 1,
          "a partial record (" + std::to_string(file.PartialBytes()) +
              " of 128 bytes), which the program reads as not present");
    }
  }

  const LedgerImage& image_;
  std::vector<AccountRecord> accounts_;  // records 1 up to 100, as the reports read them
  std::map<long, long> firstWithIndex_;  // account index -> first sequence number holding it
  std::vector<CheckFinding> findings_;
};

}  // namespace

std::vector<CheckFinding> CheckLedger(const LedgerImage& image) { return Checker(image).Run(); }

}  // namespace tallymore
