// The import command: `tallymore import FILE_NUMBER CSV_FILE [--rules RULES_FILE]
// [--dry-run]` reads a bank's CSV by hledger's CSV rules (bank/Statement.h; by default the
// rules file CSV_FILE.rules beside it) and stores each row as one journal transaction
// (bank/ImportPlan.h says which rows are new). All or nothing: when any row is refused, or
// the journal would pass the transactions it can hold, nothing is written and every refused
// row is listed with its line. Otherwise, under the ledger's lock (a run of the program that
// holds the ledger stops it), the new transactions are appended after the last stored one as
// whole records and flushed to disk once; then the company record's count is raised and the
// audit log names the CSV file and its lines, each flushed. So exit status 0 means every row
// is on disk, and an import cut off part way leaves whole transactions that the next import
// of the same statement completes without doubling. --dry-run lists what would be stored and
// writes nothing.
#pragma once

#include <ostream>
#include <string>

#include "bank/Statement.h"
#include "books/CommandCall.h"
#include "storage/FileOps.h"

namespace tallymore {

struct ImportOptions {
  std::string csvName;  // the CSV file as the messages and the audit log name it
  bool dryRun = false;
};

// Imports `statement` into the ledger of `fileNumber` in the current folder; the exit status
// (0 stored, or storable with dryRun; 1 refused or not written).
int ImportStatement(FileOps& ops, const std::string& fileNumber, const Statement& statement,
                    const ImportOptions& options, std::ostream& out, std::ostream& err,
                    const std::string& prefix);

// The words after "import".
int RunImport(CommandCall& call);

// The activity the audit log names an import by: "IMPORT OF bank.csv".
std::string ImportActivity(const std::string& csvName);

}  // namespace tallymore
