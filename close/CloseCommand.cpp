#include "close/CloseCommand.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <optional>

#include "base/Replies.h"
#include "books/ExitStatus.h"
#include "books/ExportRules.h"
#include "books/LedgerImage.h"
#include "books/ShownText.h"
#include "books/TodaysDate.h"
#include "close/ClosePlan.h"
#include "close/NewLedger.h"
#include "storage/AuditLog.h"
#include "storage/FileNumber.h"
#include "storage/LedgerFiles.h"

namespace tallymore {

namespace {

struct Arguments {
  std::vector<std::string> ledgers;  // OLD, NEW
  CloseOptions options;
  bool dateGiven = false;
};

// Reads the words after "close" into `a`; the status to end with, when the command ends here.
std::optional<int> ReadArguments(CommandCall& call, Arguments& a) {
  const CommandOption options[] = {
      {"date", true,
       [&a](const std::string& value) -> std::string {
         if (value.size() > JournalRecord::kDateWidth || !IsoDate(value))
           return "--date needs a month/day/year date of at most 8 characters, such as 04/01/26";
         a.options.date = value;
         a.dateGiven = true;
         return "";
       }},
      {"capital", true,
       [&a](const std::string& value) -> std::string {
         const NumericReply number = InterpretNumericReply(value, NumberKind::Single);
         if (value.empty() || number.status != NumericReply::Status::Ok)
           return "--capital needs an account number, such as 30";
         a.options.capital = value;
         return "";
       }},
  };
  if (const std::optional<int> done = call.ReadWords(options, {"OLD", "NEW"}, a.ledgers))
    return done;
  if (!a.dateGiven) a.options.date = TodaysDate();
  return std::nullopt;
}

// The first of NEW's files (and its audit log) that exists, or nothing.
std::optional<std::string> ExistingFile(FileOps& ops, const std::string& fileNumber) {
  for (const std::string& name :
       {LedgerFiles::FileName(fileNumber, LedgerFile::Journal),
        LedgerFiles::FileName(fileNumber, LedgerFile::Accounts),
        LedgerFiles::FileName(fileNumber, LedgerFile::Company), AuditLog::PathFor(fileNumber)}) {
    struct stat status;
    if (ops.LStat(name, status) == 0 || errno != ENOENT) return name;
  }
  return std::nullopt;
}

// An account as the messages name it: number and name, control bytes escaped.
std::string Label(const AccountRecord& account) {
  return ShownField(account.accountNumber) + " " + ShownField(account.accountName);
}

// A UTF-8 text filled with blanks to `columns` characters; a longer one stays whole.
std::string FilledTo(std::string text, std::size_t columns) {
  std::size_t characters = 0;
  for (unsigned char c : text) characters += (c & 0xC0) != 0x80;
  if (characters < columns) text.append(columns - characters, ' ');
  return text;
}

void Report(const ClosePlan& plan, const Arguments& a, std::ostream& out) {
  const std::string name = CleanDescription(plan.company.companyName);
  const std::size_t opening = plan.journal.size();
  out << "Closed ledger " << FileNameOf(a.ledgers[0]) << (name.empty() ? "" : " (" + name + ")")
      << " into ledger " << FileNameOf(a.ledgers[1]) << ": " << plan.accounts.size()
      << " accounts, " << opening
      << (opening == 1 ? " opening transaction" : " opening transactions") << " dated "
      << a.options.date << ".\n";
  for (const CarriedBalance& c : plan.carried) {
    // The figure as the balance sheet shows it: liabilities and capital with the sign turned.
    const long long shown = c.account.accountType == "A" ? c.cents : -c.cents;
    std::string figure = CentsAmount(shown);
    if (figure.size() < 12) figure.insert(0, 12 - figure.size(), ' ');
    out << "  " << FilledTo(Label(c.account), 24) << figure << "\n";
  }
  out << "Net income " << CentsAmount(plan.netIncomeCents) << " goes to " << Label(plan.capital)
      << ": " << CentsAmount(plan.capitalBeforeCents) << " -> "
      << CentsAmount(plan.capitalAfterCents) << ".\n";
}

}  // namespace

std::string OpenedFromActivity(const std::string& oldFileNumber) {
  return "OPENED FROM LEDGER " + oldFileNumber + " BY THE CLOSE OF THE YEAR";
}

int RunClose(CommandCall& call) {
  Arguments a;
  if (const std::optional<int> done = ReadArguments(call, a)) return *done;
  // The arguments name the files as a user sees them; from here on they are file numbers.
  for (std::string& n : a.ledgers) {
    if (!call.TakeFileNumber(n, n)) return kFailed;
  }
  std::ostream& err = call.err;
  FileOps& ops = call.ops;
  const std::string prefix = call.Prefix();
  const std::string& oldNumber = a.ledgers[0];
  const std::string& newNumber = a.ledgers[1];
  // The ledgers as the messages name them: as their files are named, in UTF-8.
  const std::string oldShown = FileNameOf(oldNumber), newShown = FileNameOf(newNumber);
  if (const std::optional<std::string> existing = ExistingFile(ops, newNumber)) {
    err << prefix << "ledger " << newShown << " exists already (" << *existing
        << " is there); close starts a new ledger and never writes over one\n";
    return kFailed;
  }

  // OLD is held for the whole close, so that no run of the program changes it meanwhile.
  const std::string oldJournal = LedgerFiles::FileName(oldNumber, LedgerFile::Journal);
  const int lockFd = ops.Open(oldJournal, O_RDONLY | O_CLOEXEC, 0);
  struct LockRelease {
    FileOps& ops;
    int fd;
    ~LockRelease() {
      if (fd >= 0) ops.Close(fd);
    }
  } release{ops, lockFd};
  if (lockFd >= 0 && ops.Lock(lockFd) != 0 && (errno == EWOULDBLOCK || errno == EAGAIN)) {
    err << prefix << "ledger " << oldShown
        << " is in use by a run of tallymore; close the year when that run has ended\n";
    return kFailed;
  }
  LedgerImage old;
  std::vector<std::string> errors;
  if (!ReadLedgerImage(oldNumber, old, errors, true, ops)) {
    for (const std::string& e : errors) err << prefix << e << "\n";
    err << prefix << "nothing written\n";
    return kFailed;
  }
  const ClosePlan plan = PlanClose(old, a.options);
  if (!plan.errors.empty()) {
    for (const std::string& e : plan.errors) err << prefix << e << "\n";
    err << prefix << "nothing written";
    if (plan.ledgerFaults)
      err << "; tallymore check " << oldShown << " lists the records the reports take silently";
    err << "\n";
    return kFailed;
  }
  NewLedger ledger(ops, "", newNumber);
  std::string error;
  if (!ledger.Write(plan.accounts, plan.journal, plan.company, OpenedFromActivity(oldNumber),
                    error)) {
    err << prefix << error << "; nothing is left of ledger " << newShown << "\n";
    return kFailed;
  }
  Report(plan, a, call.out);
  return kDone;
}

}  // namespace tallymore
