#include "check/CheckCommand.h"

#include <optional>
#include <string>
#include <vector>

#include "books/ExitStatus.h"
#include "books/ExportRules.h"
#include "books/FileNumberArgument.h"
#include "books/LedgerImage.h"
#include "check/LedgerCheck.h"
#include "storage/FileNumber.h"

namespace tallymore {

namespace {

std::string Count(long n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

int RunCheck(CommandCall& call) {
  std::vector<std::string> operands;
  if (const std::optional<int> done = call.ReadWords({}, {"FILE_NUMBER"}, operands)) return *done;
  std::ostream& out = call.out;
  std::ostream& err = call.err;
  const std::string prefix = call.Prefix();
  std::string fileNumber;
  if (!call.TakeFileNumber(operands[0], fileNumber)) return kFailed;
  LedgerImage image;
  std::vector<std::string> errors;
  if (!ReadLedgerImage(fileNumber, image, errors, false, call.ops)) {
    for (const std::string& e : errors) err << prefix << e << "\n";
    return kFailed;
  }
  // The file number as its files are named, in UTF-8.
  const std::string shown = FileNameOf(fileNumber);
  if (!image.AnyFile()) {
    err << prefix << "there is no ledger " << shown << " (no file " << shown << ", " << shown
        << "A or " << shown << "N) in the current folder\n";
    return kFailed;
  }
  const std::vector<CheckFinding> findings = CheckLedger(image);
  for (const CheckFinding& f : findings) out << f.line << "\n";
  out << "ledger " << shown;
  if (image.company.RecordsRead() > 0) {
    const std::string name =
        CleanDescription(CompanyRecord::Decode(image.company.Record(1)).companyName);
    if (!name.empty()) out << " (" << name << ")";
  }
  out << ": "
      << (findings.empty() ? "nothing found"
                           : Count(static_cast<long>(findings.size()), "finding", "findings"))
      << " in " << Count(image.journal.RecordsRead(), "transaction", "transactions") << " and "
      << Count(image.accounts.RecordsRead(), "account", "accounts") << "\n";
  return findings.empty() ? kDone : kFailed;
}

}  // namespace tallymore
