/*
 * Runs the check command from its arguments to its exit status. The argument becomes a file
 * number, the ledger's files are copied into an image, and CheckLedger draws its findings from
 * that image alone. Findings and the summary go to the output stream, complaints to the error
 * stream, and a complaint ends the run before any finding is printed.
 */
#include "check/CheckCommand.h"

#include "books/ExportRules.h"
#include "books/FileNumberArgument.h"
#include "books/LedgerImage.h"
#include "check/LedgerCheck.h"
#include "storage/FileNumber.h"

namespace tallymore {

const char* const kCheckUsage =
    "usage: tallymore check FILE_NUMBER\n"
    "\n"
    "Lists everything in the ledger FILE_NUMBER (its files FILE_NUMBER, FILE_NUMBERA and\n"
    "FILE_NUMBERN in the current folder, which are only read) that the reports take\n"
    "silently, one line each with its record number: amounts that are not plain numbers or\n"
    "have more than two decimals, dates the export cannot read, journal accounts that are in\n"
    "no account of the chart, accounts sharing a number value, type letters other than A, L,\n"
    "C, R and E, records of zero bytes, a last transaction number that disagrees with the\n"
    "journal, partial records, records past the last one the reports read. A summary line\n"
    "follows. Exit status: 0 nothing found, 1 something found, 2 a wrong call.\n";

namespace {

std::string Count(long n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

int RunCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const char* const prefix = "tallymore check: ";
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << kCheckUsage;
    return 0;
  }
  // The count is tested first, so args[0] is not touched when there is no argument. A lone "-" is
  // let through to the file-number rule; longer words starting with "-" are taken for options.
  if (args.size() != 1 || (args[0].starts_with("-") && args[0] != "-")) {
    err << prefix << (args.empty() ? "FILE_NUMBER is needed" : "wrong arguments") << "\n"
        << kCheckUsage;
    return 2;
  }
  std::string fileNumber, complaint;
  if (!TakeFileNumberArgument(args[0], fileNumber, complaint)) {
    err << prefix << complaint << "\n";
    return 2;
  }
  LedgerImage image;
  std::vector<std::string> errors;
  // The false lets a missing file pass, so a ledger that lacks one or two of its files is still
  // checked. Every fault found is printed, not just the first.
  if (!ReadLedgerImage(fileNumber, image, errors, false)) {
    for (const std::string& e : errors) err << prefix << e << "\n";
    return 2;
  }
  // The file number as its files are named, in UTF-8.
  const std::string shown = FileNameOf(fileNumber);
  // Needed because missing files were no fault above: without it, a mistyped number would be
  // checked as an empty ledger.
  if (!image.AnyFile()) {
    err << prefix << "there is no ledger " << shown << " (no file " << shown << ", " << shown
        << "A or " << shown << "N) in the current folder\n";
    return 2;
  }
  const std::vector<CheckFinding> findings = CheckLedger(image);
  for (const CheckFinding& f : findings) out << f.line << "\n";
  out << "ledger " << shown;
  // A company file shorter than one whole record has no record 1 to decode, so the summary then
  // goes without a name. A name of blanks only is cleaned to nothing and leaves out the
  // parentheses too.
  if (image.company.RecordsRead() > 0) {
    const std::string name =
        CleanDescription(CompanyRecord::Decode(image.company.Record(1)).companyName);
    if (!name.empty()) out << " (" << name << ")";
  }
  // The counts are of the records held in the image, not of all in the files. One finding in a
  // ledger of 200 transactions and 12 accounts ends the line with ": 1 finding in 200 transactions
  // and 12 accounts".
  out << ": "
      << (findings.empty() ? "nothing found"
                           : Count(static_cast<long>(findings.size()), "finding", "findings"))
      << " in " << Count(image.journal.RecordsRead(), "transaction", "transactions") << " and "
      << Count(image.accounts.RecordsRead(), "account", "accounts") << "\n";
  return findings.empty() ? 0 : 1;
}

}  // namespace tallymore
