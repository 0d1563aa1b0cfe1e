/*
 * Turns the words after "close" into two ledgers and their options, plans the new ledger in memory
 * and then has it written. Parse settles the call first; RunClose then refuses a NEW that has a
 * file in place, locks OLD's journal, reads OLD into a LedgerImage and hands that to PlanClose.
 * Nothing is written until the plan comes back without errors; NewLedger then writes it and Report
 * prints from the same plan. The lock's descriptor stays open until RunClose returns, whichever
 * way it ends.
 */
#include "close/CloseCommand.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <optional>

#include "base/Replies.h"
#include "books/CommandWords.h"
#include "books/ExportRules.h"
#include "books/FileNumberArgument.h"
#include "books/LedgerImage.h"
#include "books/ShownText.h"
#include "books/TodaysDate.h"
#include "close/ClosePlan.h"
#include "close/NewLedger.h"
#include "storage/AuditLog.h"
#include "storage/FileNumber.h"
#include "storage/LedgerFiles.h"

namespace tallymore {

// Goes to standard output for --help and to standard error after a wrong call, so its options and
// exit codes must keep in step with Parse and RunClose.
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

struct Arguments {
  std::vector<std::string> ledgers;  // OLD, NEW
  CloseOptions options;
  // Keeps Parse from putting today's date over one given with --date.
  bool dateGiven = false;
  bool help = false;
};

// Returns false with error set for a wrong call. A bad word is refused even beside --help, since
// the loop ends at the first error and help is looked at after it.
bool Parse(const std::vector<std::string>& args, Arguments& out, std::string& error) {
  std::vector<CommandWord> words;
  // The listed options are the ones that take a value. Their branches below dereference value
  // unchecked, so an option handled that way must be listed here.
  if (!SplitCommandWords(args, {"--date", "--capital"}, words, error)) return false;
  for (const CommandWord& w : words) {
    const std::string& word = w.word;
    const std::optional<std::string>& value = w.value;
    if (word == "--help" || word == "-h") {
      out.help = true;
    } else if (word == "--date") {
      // Length is tested apart from the form, because a well-formed date can still be too wide for
      // the record: 04/01/2026 has 10 characters.
      if (value->size() > JournalRecord::kDateWidth || !IsoDate(*value)) {
        error = "--date needs a month/day/year date of at most 8 characters, such as 04/01/26";
        return false;
      }
      out.options.date = *value;
      out.dateGiven = true;
    } else if (word == "--capital") {
      // The reply is used as a test only; the text is kept as typed, and PlanClose compares its
      // value with the chart.
      const NumericReply number = InterpretNumericReply(*value, NumberKind::Single);
      if (value->empty() || number.status != NumericReply::Status::Ok) {
        error = "--capital needs an account number, such as 30";
        return false;
      }
      out.options.capital = *value;
    } else if (word.starts_with("-") && word != "-") {
      error = "unknown option " + w.given;
      return false;
    } else {
      // A lone "-" also arrives here and counts as a ledger name.
      out.ledgers.push_back(w.given);
    }
  }
  // Help needs no ledgers, so it is settled before they are counted.
  if (out.help) return true;
  if (out.ledgers.size() != 2) {
    error = out.ledgers.size() < 2 ? "OLD and NEW are needed" : "only OLD and NEW may be given";
    return false;
  }
  if (!out.dateGiven) out.options.date = TodaysDate();
  return true;
}

// The first of NEW's files (and its audit log) that exists, or nothing.
std::optional<std::string> ExistingFile(FileOps& ops, const std::string& fileNumber) {
  for (const std::string& name :
       {LedgerFiles::FileName(fileNumber, LedgerFile::Journal),
        LedgerFiles::FileName(fileNumber, LedgerFile::Accounts),
        LedgerFiles::FileName(fileNumber, LedgerFile::Company), AuditLog::PathFor(fileNumber)}) {
    struct stat status;
    // Only ENOENT shows that a name is free; any other failure counts as existing, so a name that
    // cannot be examined stops the close. errno is read only after a failed call.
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
  // Bytes of the form 10xxxxxx continue a character and are not counted, so a two-byte accented
  // letter takes one column.
  for (unsigned char c : text) characters += (c & 0xC0) != 0x80;
  // The test also keeps the unsigned subtraction from wrapping when the text is longer than the
  // column.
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
  // The plan's cents are debit minus credit: a loan held as -4000 prints as 40.00, and so does an
  // asset held as 4000.
  for (const CarriedBalance& c : plan.carried) {
    // The figure as the balance sheet shows it: liabilities and capital with the sign turned.
    const long long shown = c.account.accountType == "A" ? c.cents : -c.cents;
    std::string figure = CentsAmount(shown);
    // Aligns the figures on the right: 1234.56 has 7 characters and gets 5 blanks, while 12 or
    // more stay as they are.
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

// Returns 0 when NEW was written or help was asked for, 1 for a refusal or failure and 2 for a
// wrong call. Every check on OLD and the options comes before ledger.Write.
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
  // The arguments name the files as a user sees them; from here on they are file numbers.
  for (std::string& n : a.ledgers) {
    std::string complaint;
    if (!TakeFileNumberArgument(n, n, complaint)) {
      err << kPrefix << complaint << "\n";
      return 1;
    }
  }
  const std::string& oldNumber = a.ledgers[0];
  const std::string& newNumber = a.ledgers[1];
  // The ledgers as the messages name them: as their files are named, in UTF-8.
  const std::string oldShown = FileNameOf(oldNumber), newShown = FileNameOf(newNumber);
  // This also stops a call that names one existing ledger as both OLD and NEW.
  if (const std::optional<std::string> existing = ExistingFile(ops, newNumber)) {
    err << kPrefix << "ledger " << newShown << " exists already (" << *existing
        << " is there); close starts a new ledger and never writes over one\n";
    return 1;
  }

  // OLD is held for the whole close, so that no run of the program changes it meanwhile.
  const std::string oldJournal = LedgerFiles::FileName(oldNumber, LedgerFile::Journal);
  const int lockFd = ops.Open(oldJournal, O_RDONLY | O_CLOEXEC, 0);
  struct LockRelease {
    FileOps& ops;
    int fd;
    // The guard is declared before old, plan and ledger and so is destroyed after them, which
    // keeps the descriptor open through the write and the report. A negative descriptor was never
    // opened and is left alone.
    ~LockRelease() {
      if (fd >= 0) ops.Close(fd);
    }
  } release{ops, lockFd};
  if (lockFd >= 0 && ops.Lock(lockFd) != 0 && (errno == EWOULDBLOCK || errno == EAGAIN)) {
    err << kPrefix << "ledger " << oldShown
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
  const ClosePlan plan = PlanClose(old, a.options);
  if (!plan.errors.empty()) {
    for (const std::string& e : plan.errors) err << kPrefix << e << "\n";
    err << kPrefix << "nothing written";
    // The hint is for faults in OLD's records; a refusal about the choice of capital account
    // leaves ledgerFaults unset.
    if (plan.ledgerFaults)
      err << "; tallymore check " << oldShown << " lists the records the reports take silently";
    err << "\n";
    return 1;
  }
  NewLedger ledger(ops, newNumber);
  if (!ledger.Write(plan.accounts, plan.journal, plan.company, OpenedFromActivity(oldNumber),
                    error)) {
    err << kPrefix << error << "; nothing is left of ledger " << newShown << "\n";
    return 1;
  }
  Report(plan, a, out);
  return 0;
}

}  // namespace tallymore
