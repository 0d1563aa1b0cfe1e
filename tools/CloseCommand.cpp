/*
 * Closes a year by computing a new ledger from an old one and writing it as a whole or not at all.
 * RunClose parses the words, checks both names, locks OLD's journal, reads OLD into memory and has
 * PlanClose work out the records of NEW. Up to that point nothing has been created, so an error in
 * the options or in OLD leaves the folder as it was. NewLedger then creates, fills and flushes the
 * files, and its destructor removes them unless Write reached its end. The report is printed only
 * after that success.
 */
#include "tools/CloseCommand.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>

#include "base/Replies.h"
#include "storage/AuditEntry.h"
#include "storage/AuditLog.h"
#include "storage/LedgerFiles.h"
#include "storage/WholeFileIo.h"
#include "tools/ClosePlan.h"
#include "tools/ExportRules.h"
#include "tools/LedgerImage.h"
#include "tools/TodaysDate.h"

namespace tallymore {

const char* const kCloseUsage =
    "usage: tallymore close OLD NEW [--date DATE] [--capital NUMBER]\n"
    "\n"
    "Closes the bookkeeping year of ledger OLD by starting ledger NEW (in the current\n"
    "folder; none of its files may exist yet): the same company name and chart of accounts,\n"
    "and one opening transaction for every asset, liability and capital account whose\n"
    "balance is not zero, against the capital account. NEW's balance sheet shows OLD's\n"
    "figures, its revenue and expense accounts are at zero, and the capital account holds\n"
    "OLD's net income. OLD is only read.\n"
    "\n"
    "  --date DATE       date of the opening transactions, month/day/year in at most 8\n"
    "                    characters (default today, as MM/DD/YY)\n"
    "  --capital NUMBER  the capital account that takes the net income; needed when the\n"
    "                    chart has more than one account of type C\n"
    "\n"
    "Exit status: 0 written, 1 not written (the reasons on standard error), 2 wrong options.\n";

namespace {

constexpr const char* kPrefix = "tallymore close: ";

// After Parse succeeds without help, ledgers holds exactly two names and options.date is set;
// RunClose indexes ledgers on the strength of that.
struct Arguments {
  std::vector<std::string> ledgers;  // OLD, NEW
  CloseOptions options;
  bool dateGiven = false;
  bool help = false;
};

// Reads the words from left to right; an option given twice keeps its last value. The first fault
// ends the reading, so a wrong word standing before --help is still an error.
bool Parse(const std::vector<std::string>& args, Arguments& out, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string word = args[i];
    std::optional<std::string> value;
    // Splits the --name=value form: --date=04/01/26 becomes the word --date with the value
    // 04/01/26. An equals sign in a word without the two dashes is left alone, as it may belong to
    // a ledger name.
    if (const auto eq = word.find('='); word.starts_with("--") && eq != std::string::npos) {
      value = word.substr(eq + 1);
      word.resize(eq);
    }
    const bool takesValue = word == "--date" || word == "--capital";
    if (takesValue && !value) {
      if (i + 1 >= args.size()) {
        error = word + " needs a value";
        return false;
      }
      // The next word is the value whatever it looks like, even if it begins with a dash; the
      // increment keeps the loop from reading it again as an option or a ledger.
      value = args[++i];
    }
    if (word == "--help" || word == "-h") {
      out.help = true;
    } else if (word == "--date") {
      // The length is checked because the date has to fit the journal record's field. IsoDate
      // serves only as a test here: the date is kept as typed.
      if (value->size() > JournalRecord::kDateWidth || !IsoDate(*value)) {
        error = "--date needs a month/day/year date of at most 8 characters, such as 04/01/26";
        return false;
      }
      out.options.date = *value;
      out.dateGiven = true;
    } else if (word == "--capital") {
      // The empty value is tested by itself, so --capital= is refused whatever the interpretation
      // makes of an empty reply. Only the form is checked here, not whether OLD's chart has the
      // account.
      const NumericReply number = InterpretNumericReply(*value, NumberKind::Single);
      if (value->empty() || number.status != NumericReply::Status::Ok) {
        error = "--capital needs an account number, such as 30";
        return false;
      }
      out.options.capital = *value;
    } else if (word.starts_with("-") && word != "-") {
      error = "unknown option " + args[i];
      return false;
    } else {
      // A lone dash also lands here and counts as a ledger name.
      out.ledgers.push_back(args[i]);
    }
  }
  // Help comes before the count of ledgers, so that --help works without OLD and NEW.
  if (out.help) return true;
  if (out.ledgers.size() != 2) {
    error = out.ledgers.size() < 2 ? "OLD and NEW are needed" : "only OLD and NEW may be given";
    return false;
  }
  if (!out.dateGiven) out.options.date = TodaysDate();
  return true;
}

// The files of ledger NEW, each created by the close and removed again unless it succeeds.
class NewLedger {
 public:
  NewLedger(FileOps& ops, const std::string& fileNumber) : ops_(ops), fileNumber_(fileNumber) {}
  // Runs on every way out of the close. Descriptors that Write has closed already are marked -1
  // and skipped. Only names in created_ are unlinked, and Create puts a name there only after
  // making that file itself, so a file that existed before is never removed.
  ~NewLedger() {
    for (const Created& c : created_) {
      if (c.fd >= 0) ops_.Close(c.fd);
    }
    if (!kept_) {
      for (const Created& c : created_) ops_.Unlink(c.name);
    }
  }
  // A copy would close the same descriptors and unlink the same names a second time.
  NewLedger(const NewLedger&) = delete;
  NewLedger& operator=(const NewLedger&) = delete;

  // Writes everything; false with `error` when something could not be written.
  bool Write(const ClosePlan& plan, const std::string& activity, std::string& error) {
    const std::string journal = LedgerFiles::FileName(fileNumber_, LedgerFile::Journal);
    // The journal file carries the ledger's lock, as for a run of the program: taken first,
    // so that no run opens the new ledger before it is complete.
    const int journalFd = Create(journal, O_RDWR, error);
    // This and the later early returns clean up nothing themselves; the destructor does it.
    if (journalFd < 0) return false;
    // Between the creation and this lock another run can open the file, and then the lock is held
    // elsewhere. Only that case stops the close; a Lock that fails for another reason lets it go
    // on.
    if (ops_.Lock(journalFd) != 0 && (errno == EWOULDBLOCK || errno == EAGAIN)) {
      error = "ledger " + fileNumber_ + " was opened by a run of tallymore meanwhile";
      return false;
    }
    const int accountsFd =
        Create(LedgerFiles::FileName(fileNumber_, LedgerFile::Accounts), O_RDWR, error);
    if (accountsFd < 0) return false;
    const int companyFd =
        Create(LedgerFiles::FileName(fileNumber_, LedgerFile::Company), O_RDWR, error);
    if (companyFd < 0) return false;

    // The log's entry reaches the disk before the records, as for every change of a record.
    AuditEntry entry;
    // The entry describes record 1 of the company file and gives only its contents after the
    // change, as a new ledger has none before it.
    entry.time = LocalTimestamp(std::time(nullptr));
    entry.activity = activity;
    entry.file = LedgerFile::Company;
    entry.record = 1;
    entry.after = plan.company.Encode();
    const std::string logName = AuditLog::PathFor(fileNumber_);
    // The log is opened for appending, so its Put writes at the current position and not at a
    // given offset.
    const int logFd = Create(logName, O_WRONLY | O_APPEND, error);
    if (logFd < 0 ||
        !Put(logFd, logName, std::string(kAuditLogHeader) + FormatAuditLine(entry), false, error))
      return false;

    std::string accounts, transactions;
    // Records are joined without separators, so record n starts at byte (n - 1) * the record size:
    // the third one at twice that size. A record left out would move all the later ones to other
    // numbers.
    for (const RecordBytes& r : plan.accounts) accounts.append(r.begin(), r.end());
    for (const JournalRecord& r : plan.journal) {
      const RecordBytes bytes = r.Encode();
      transactions.append(bytes.begin(), bytes.end());
    }
    const RecordBytes company = plan.company.Encode();
    // Put flushes each file before the next one is written, and the first failure skips the rest.
    if (!Put(accountsFd, LedgerFiles::FileName(fileNumber_, LedgerFile::Accounts), accounts, true,
             error) ||
        !Put(journalFd, journal, transactions, true, error) ||
        !Put(companyFd, LedgerFiles::FileName(fileNumber_, LedgerFile::Company),
             std::string(company.begin(), company.end()), true, error))
      return false;
    // The new names reach the disk too; a folder that cannot be flushed is left to the file
    // system, as the audit log does.
    const int folder = ops_.Open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (folder >= 0) {
      (void)ops_.FSync(folder);
      ops_.Close(folder);
    }
    // A close can still report a write that failed late, so the ledger counts as written only when
    // all of them succeed.
    for (Created& c : created_) {
      if (ops_.Close(c.fd) != 0) {
        // Marked closed even after the failure: a second close in the destructor could hit a
        // descriptor number that has been given out again.
        c.fd = -1;
        error = "cannot write " + c.name + ": " + std::strerror(errno);
        return false;
      }
      c.fd = -1;
    }
    // From here on the destructor leaves the files in place. Setting this any earlier would let a
    // failed close leave part of a ledger behind.
    kept_ = true;
    return true;
  }

 private:
  // The fd is -1 once the file has been closed; the name stays, for the removal.
  struct Created {
    std::string name;
    int fd;
  };

  // O_EXCL makes the open fail if the name exists, even as a symbolic link. This is what keeps the
  // close from writing over a file that appeared after RunClose's check.
  int Create(const std::string& name, int flags, std::string& error) {
    const int fd = ops_.Open(name, flags | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      error = "cannot create " + name + ": " + std::strerror(errno);
      return -1;
    }
    created_.push_back({name, fd});
    return fd;
  }

  // Writes and flushes one whole file. With atStart the bytes go to offset 0, otherwise to the
  // current position; either way true means that the FSync succeeded too.
  bool Put(int fd, const std::string& name, const std::string& bytes, bool atStart,
           std::string& error) {
    const bool whole = atStart ? PWriteWhole(ops_, fd, bytes, 0) : WriteWhole(ops_, fd, bytes);
    if (!whole || ops_.FSync(fd) != 0) {
      error = "cannot write " + name + ": " + std::strerror(errno);
      return false;
    }
    return true;
  }

  FileOps& ops_;
  std::string fileNumber_;
  std::vector<Created> created_;
  bool kept_ = false;
};

// The first of NEW's files (and its audit log) that exists, or nothing.
std::optional<std::string> ExistingFile(const std::string& fileNumber) {
  for (const std::string& name : {LedgerFiles::FileName(fileNumber, LedgerFile::Journal),
                                  LedgerFiles::FileName(fileNumber, LedgerFile::Accounts),
                                  LedgerFiles::FileName(fileNumber, LedgerFile::Company),
                                  AuditLog::PathFor(fileNumber)}) {
    struct stat status;
    // lstat does not follow links, so a link that points nowhere counts as existing. So does a
    // name that cannot be examined: only ENOENT proves that it is free.
    if (::lstat(name.c_str(), &status) == 0 || errno != ENOENT) return name;
  }
  return std::nullopt;
}

void Report(const ClosePlan& plan, const Arguments& a, std::ostream& out) {
  const std::string& oldNumber = a.ledgers[0];
  const std::string& newNumber = a.ledgers[1];
  const std::string name = CleanDescription(plan.company.companyName);
  out << "Closed ledger " << oldNumber << (name.empty() ? "" : " (" + name + ")")
      << " into ledger " << newNumber << ": " << plan.accounts.size() << " accounts, "
      << plan.journal.size() << " opening transactions dated " << a.options.date << ".\n";
  for (const CarriedBalance& c : plan.carried) {
    // The figure as the balance sheet shows it: liabilities and capital with the sign turned.
    const long long shown = c.account.accountType == "A" ? c.cents : -c.cents;
    // The label is padded to 24 characters, and cut there if it is longer; the figure is padded on
    // the left to 12 and never cut. A liability carried as -50000 cents is shown as 50000.
    std::string label = TrimmedText(c.account.accountNumber) + " " + TrimmedText(c.account.accountName);
    label.resize(24, ' ');
    std::string figure = CentsAmount(shown);
    if (figure.size() < 12) figure.insert(0, 12 - figure.size(), ' ');
    out << "  " << label << figure << "\n";
  }
  out << "Net income " << CentsAmount(plan.netIncomeCents) << " goes to "
      << TrimmedText(plan.capital.accountNumber) << " " << TrimmedText(plan.capital.accountName)
      << ": " << CentsAmount(plan.capitalBeforeCents) << " -> "
      << CentsAmount(plan.capitalAfterCents) << ".\n";
}

}  // namespace

// The activity text of the new ledger's first log entry, naming the ledger it came from.
std::string OpenedFromActivity(const std::string& oldFileNumber) {
  return "OPENED FROM LEDGER " + oldFileNumber + " BY THE CLOSE OF THE YEAR";
}

// Returns 2 for wrong options, with the usage text, and 1 for whatever stops the close later on.
int RunClose(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             FileOps& ops) {
  Arguments a;
  std::string error;
  if (!Parse(args, a, error)) {
    err << kPrefix << error << "\n" << kCloseUsage;
    return 2;
  }
  if (a.help) {
    out << kCloseUsage;
    return 0;
  }
  const std::string& oldNumber = a.ledgers[0];
  const std::string& newNumber = a.ledgers[1];
  // The names are checked before any file name is built from them, so that both ledgers lie in the
  // current folder.
  for (const std::string& n : a.ledgers) {
    if (!IsPlainFileNumber(n)) {
      err << kPrefix << "\"" << n
          << "\" is not a plain file number (a name such as 1 or 17, without \"/\"); run the "
             "command in the ledgers' folder\n";
      return 1;
    }
  }
  // Gives an early and clear refusal, before OLD is locked and read. It also catches NEW being the
  // same as OLD when OLD exists.
  if (const std::optional<std::string> existing = ExistingFile(newNumber)) {
    err << kPrefix << "ledger " << newNumber << " exists already (" << *existing
        << " is there); close starts a new ledger and never writes over one\n";
    return 1;
  }

  // OLD is held for the whole close, so that no run of the program changes it meanwhile.
  const std::string oldJournal = LedgerFiles::FileName(oldNumber, LedgerFile::Journal);
  const int lockFd = ops.Open(oldJournal, O_RDONLY | O_CLOEXEC, 0);
  // Gives the descriptor back at every return below. It is declared before the NewLedger, so it is
  // destroyed after it: a failed close removes NEW's files while OLD is still held.
  struct LockRelease {
    FileOps& ops;
    int fd;
    ~LockRelease() {
      if (fd >= 0) ops.Close(fd);
    }
  } release{ops, lockFd};
  // An open that failed is not reported here; the reading below goes ahead and has its own list of
  // errors.
  if (lockFd >= 0 && ops.Lock(lockFd) != 0 && (errno == EWOULDBLOCK || errno == EAGAIN)) {
    err << kPrefix << "ledger " << oldNumber
        << " is in use by a run of tallymore; close the year when that run has ended\n";
    return 1;
  }
  LedgerImage old;
  std::vector<std::string> errors;
  if (!ReadLedgerImage(oldNumber, old, errors, true, ops)) {
    for (const std::string& e : errors) err << kPrefix << e << "\n";
    err << kPrefix << "nothing written\n";
    return 1;
  }
  // The plan holds everything that will be written, and its errors are all printed before the
  // close gives up.
  const ClosePlan plan = PlanClose(old, a.options);
  if (!plan.errors.empty()) {
    for (const std::string& e : plan.errors) err << kPrefix << e << "\n";
    err << kPrefix << "nothing written";
    if (plan.ledgerFaults)
      err << "; tallymore check " << oldNumber << " lists the records the reports take silently";
    err << "\n";
    return 1;
  }
  // From here on files may exist, and this object's lifetime decides whether they stay.
  NewLedger ledger(ops, newNumber);
  if (!ledger.Write(plan, OpenedFromActivity(oldNumber), error)) {
    err << kPrefix << error << "; nothing is left of ledger " << newNumber << "\n";
    return 1;
  }
  Report(plan, a, out);
  return 0;
}

}  // namespace tallymore
