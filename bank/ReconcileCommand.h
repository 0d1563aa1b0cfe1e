// The reconcile command: `tallymore reconcile FILE_NUMBER ACCOUNT CSV_FILE [--rules
// RULES_FILE] [--from DATE] [--through DATE] [--closing-balance AMOUNT] [--format
// text|csv]` reads a bank statement with the reader and rules import uses and holds the
// account ACCOUNT (any form bank/ChartAccounts.h takes) against it (bank/ReconcilePlan.h):
// the closing balance, the book balance through the period's end, the rows missing from the
// books with the import command that adds them, the outstanding transactions, and the
// difference split into what those explain and what is left. Read-only: no ledger file is
// written and no lock taken. Exit status 0 when the account reconciles, 1 when it does not
// (or the ledger cannot be read), 2 for a wrong call.
#pragma once

#include <ostream>
#include <string>

#include "bank/ReconcilePlan.h"
#include "books/CommandCall.h"

namespace tallymore {

struct ReconcileCall {
  std::string fileNumber;          // as typed: the import command line names it so
  std::string account;             // as given
  std::string csvPath, rulesPath;  // rulesPath "" for the default
  ReconcileOptions options;
  bool csv = false;
};

// Reconciles `statement` against the ledger of `fileNumber` in the current folder; the exit
// status.
int ReconcileStatement(FileOps& ops, const std::string& fileNumber, const Statement& statement,
                       const ReconcileCall& call, std::ostream& out, std::ostream& err,
                       const std::string& prefix);

int RunReconcile(CommandCall& call);

}  // namespace tallymore
