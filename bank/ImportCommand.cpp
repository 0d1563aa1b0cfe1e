/*
 * Brings the rows of a bank statement into a ledger as new journal transactions. RunImport reads
 * the command's words and the statement, then calls ImportStatement, which checks that the ledger
 * exists, claims it, reads it and plans the import. A plan with a refused row writes nothing at
 * all. Otherwise the new records are appended first and the company record's count is raised last;
 * a dry run lists the plan instead. Errors go to `err` with the prefix, results to `out`, and the
 * return value is the exit status.
 */
#include "bank/ImportCommand.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <vector>

#include "bank/ImportPlan.h"
#include "bank/StatementFiles.h"
#include "bank/StatementLedger.h"
#include "base/CodePage437.h"
#include "base/NumberForms.h"
#include "base/RunEnded.h"
#include "books/ExitStatus.h"
#include "storage/FileNumber.h"
#include "storage/LedgerFiles.h"

namespace tallymore {

namespace {

constexpr const char* kListingHeading =
    "NUMBR   DATE    TRANSACTION            AMOUNT     DEBIT   CREDIT";

// Line numbers as ranges: "2-5, 7, 9-10".
std::string LineRanges(const std::vector<long>& lines) {
  // Extends j while the next number is exactly one more, then writes i to j and goes on after it.
  // The numbers have to be in ascending order to join up; an empty list gives an empty string.
  std::string text;
  for (std::size_t i = 0; i < lines.size();) {
    std::size_t j = i;
    while (j + 1 < lines.size() && lines[j + 1] == lines[j] + 1) ++j;
    text += (text.empty() ? "" : ", ") + std::to_string(lines[i]);
    if (j > i) text += "-" + std::to_string(lines[j]);
    i = j + 1;
  }
  return text;
}

// One line of the journal listing, laid out as option 2 lays it out.
std::string ListingLine(const PlannedRow& p) {
  // The description is fitted to its field before it is converted: in code page 437 a byte is a
  // character, while UTF-8 may need several, and the amount column would shift if the width were
  // counted after the conversion. It is appended as a string, so the fixed buffer holds just the
  // short fields.
  const JournalRecord& r = p.row.record;
  char line[160];
  std::snprintf(line, sizeof line, "%3ld    %-9s", p.number, r.date.c_str());
  std::string text = line;
  text += Cp437ToUtf8(StoreField(r.description, JournalRecord::kDescriptionWidth + 1));
  std::snprintf(line, sizeof line, "%9s     %-9s%s", r.amount.c_str(), r.debitAccount.c_str(),
                r.creditAccount.c_str());
  return text + line;
}

// Goes through the added rows twice so that the notes on cut descriptions stand together before
// those on replaced characters. A row that had both done to it is named in both groups.
void ListNotes(const ImportPlan& plan, const Statement& statement, std::ostream& out) {
  if (!plan.currency.empty())
    out << "The currency \"" << plan.currency << "\" of every amount is dropped.\n";
  for (const std::string& note : statement.notes) out << note << "\n";
  for (const PlannedRow& p : plan.added) {
    if (p.row.cut)
      out << "line " << p.line << ": description cut to " << JournalRecord::kDescriptionWidth
          << " characters: \"" << Cp437ToUtf8(p.row.description) << "\"\n";
  }
  for (const PlannedRow& p : plan.added) {
    if (p.row.transliterated)
      out << "line " << p.line << ": characters code page 437 lacks written as their nearest: \""
          << Cp437ToUtf8(p.row.record.description) << "\"\n";
  }
  if (!plan.alreadyThere.empty())
    out << "Already in the journal, skipped: " << plan.alreadyThere.size()
        << (plan.alreadyThere.size() == 1 ? " row, line " : " rows, lines ")
        << LineRanges(plan.alreadyThere) << "\n";
}

bool LedgerExists(FileOps& ops, const std::string& fileNumber, std::ostream& err,
                  const std::string& prefix) {
  // Goes on after a missing file so that one run names every file that is missing. Failures other
  // than ENOENT do not count as missing here; reading the ledger comes next and has its own
  // errors.
  bool all = true;
  for (LedgerFile file : {LedgerFile::Journal, LedgerFile::Accounts, LedgerFile::Company}) {
    struct stat status;
    const std::string name = LedgerFiles::FileName(fileNumber, file);
    if (ops.LStat(name, status) != 0 && errno == ENOENT) {
      err << prefix << "ledger file " << name << " does not exist\n";
      all = false;
    }
  }
  return all;
}

}  // namespace

std::string ImportActivity(const std::string& csvName) { return "IMPORT OF " + csvName; }

int ImportStatement(FileOps& ops, const std::string& fileNumber, const Statement& statement,
                    const ImportOptions& options, std::ostream& out, std::ostream& err,
                    const std::string& prefix) {
  const std::string shown = FileNameOf(fileNumber);
  // Comes before the claim, so a mistyped number is reported as a missing ledger before any lock
  // is asked for.
  if (!LedgerExists(ops, fileNumber, err, prefix)) {
    err << prefix << "nothing written\n";
    return kFailed;
  }
  // The lock is held from before the journal is read until the count is written, so no run
  // of the program adds a transaction in between. A dry run writes nothing and needs none.
  LedgerFiles files(ops);
  if (!options.dryRun && !files.Claim(fileNumber)) {
    err << prefix << "ledger " << shown
        << " is in use by a run of tallymore; import when that run has ended\n";
    return kFailed;
  }
  StatementLedger ledger;
  std::vector<std::string> errors;
  if (!ReadStatementLedger(ops, fileNumber, ledger, errors)) {
    for (const std::string& e : errors) err << prefix << e << "\n";
    err << prefix << "nothing written\n";
    return kFailed;
  }
  // The plan is made from the journal and count just read. Outside a dry run this happens under
  // the claim, so the numbers it hands out are still free when the records are written.
  const ImportPlan plan = PlanImport(ledger.chart, ledger.journal, ledger.lastStored, statement);
  // One refused row stops the whole import, and the refused rows are listed together so that they
  // can be put right in one go.
  if (!plan.Storable()) {
    for (const RowRefusal& r : plan.refused)
      err << prefix << options.csvName << " line " << r.line << ": " << r.reason << "\n";
    if (!plan.tooMany.empty()) err << prefix << plan.tooMany << "\n";
    err << prefix << "nothing written: " << plan.refused.size()
        << (plan.refused.size() == 1 ? " row" : " rows") << " refused\n";
    return kFailed;
  }
  // With 40 as the last stored number and three rows to add, first is 41 and last is 43. With no
  // rows last would be 40, below first, which is why the empty plan returns before anything is
  // written.
  const long first = plan.lastStored + 1;
  const long last = plan.lastStored + static_cast<long>(plan.added.size());
  if (options.dryRun) {
    out << "Would import " << plan.added.size()
        << (plan.added.size() == 1 ? " transaction" : " transactions") << " into ledger " << shown
        << " from " << options.csvName << ":\n";
    if (!plan.added.empty()) {
      out << kListingHeading << "\n";
      for (const PlannedRow& p : plan.added) out << ListingLine(p) << "\n";
    }
    ListNotes(plan, statement, out);
    out << "Nothing written (--dry-run).\n";
    return kDone;
  }
  // Importing the same statement again is no error: the exit status is kDone and no file is opened
  // for writing.
  if (plan.added.empty()) {
    out << "Nothing to import into ledger " << shown << ": every row of " << options.csvName
        << " is in the journal already.\n";
    ListNotes(plan, statement, out);
    return kDone;
  }
  std::vector<JournalRecord> records;
  std::vector<long> lines;
  records.reserve(plan.added.size());
  for (const PlannedRow& p : plan.added) {
    // The two lists run in step: records go to the journal, and the statement lines they came from
    // go into the text given with the company record.
    records.push_back(p.row.record);
    lines.push_back(p.line);
  }
  // Whole records first, flushed once; only then the count that makes them the journal's.
  try {
    files.Open(fileNumber);
    files.SetActivity(ImportActivity(options.csvName));
    files.AppendJournal(first, records);
    CompanyRecord company = ledger.company;
    company.lastTransactionNumber = NumberText(static_cast<double>(last), NumberKind::Single);
    files.CorrectCompany(company, "TRANSACTIONS " + std::to_string(first) + " TO " +
                                      std::to_string(last) + " FROM LINES " + LineRanges(lines));
    files.Close();
  } catch (const RunEnded& ended) {
    err << prefix << ended.what()
        << "; what was written is whole transactions, which importing the statement again "
           "completes without doubling\n";
    return kFailed;
  }
  out << "Imported " << plan.added.size()
      << (plan.added.size() == 1 ? " transaction" : " transactions") << " into ledger " << shown
      << " from " << options.csvName << ": "
      << (first == last ? "transaction " + std::to_string(first)
                        : "transactions " + std::to_string(first) + " to " + std::to_string(last))
      << ".\n";
  ListNotes(plan, statement, out);
  return kDone;
}

// ReadWords and ReadStatementFiles return an exit status when the command is to end there, and
// nothing when it goes on. The statement is read before the file number is looked at, so a bad
// statement or rules file ends the command without touching the ledger.
int RunImport(CommandCall& call) {
  StatementCall statement;
  bool dryRun = false;
  // The options hold references to `statement` and `dryRun` and fill them while ReadWords runs, so
  // neither may be used before that call.
  const CommandOption options[] = {
      RulesOption(statement),
      {"dry-run", false,
       [&dryRun](const std::string&) -> std::string {
         dryRun = true;
         return "";
       }},
  };
  std::vector<std::string> operands;
  if (const std::optional<int> done =
          call.ReadWords(options, {"FILE_NUMBER", "CSV_FILE"}, operands))
    return *done;
  statement.csvPath = operands[1];
  Statement read;
  if (const std::optional<int> done = ReadStatementFiles(call, statement, read)) return *done;
  std::string fileNumber;
  if (!call.TakeFileNumber(operands[0], fileNumber)) return kFailed;
  return ImportStatement(call.ops, fileNumber, read, {statement.csvPath, dryRun}, call.out,
                         call.err, call.Prefix());
}

}  // namespace tallymore
