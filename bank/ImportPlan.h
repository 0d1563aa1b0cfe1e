// ImportPlan decides what importing a statement into a ledger stores, before anything is
// written: every row becomes a journal record (bank/RowRecord.h) or is refused with its line,
// and the rows already in the journal are told apart from the new ones by counting. For each
// date, amount and pair of accounts, a row is new only when the statement holds more such
// rows than the journal holds such transactions: the first rows of each kind (in the
// statement's order) stand for the transactions already there, the rest are new. So the same
// statement imported twice adds nothing, an overlapping one adds only its new rows, two equal
// rows of one day are two transactions, and a row posted late under an earlier date is still
// new.
//
// A currency the amounts carry is dropped when every row carries the same one (a ledger
// holds one currency); a row that carries another is refused. The import may go ahead only
// when no row is refused and the journal does not pass kMostTransactions.
#pragma once

#include <string>
#include <vector>

#include "bank/ChartAccounts.h"
#include "bank/RowRecord.h"
#include "bank/Statement.h"
#include "storage/Records.h"

namespace tallymore {

struct PlannedRow {
  long line = 0;
  long number = 0;  // the transaction number it is stored as
  RowRecord row;
};

struct ImportPlan {
  long lastStored = 0;              // the transaction the new ones go on after
  std::vector<PlannedRow> added;    // in the statement's order
  std::vector<long> alreadyThere;   // lines of the rows the journal holds already
  std::vector<RowRefusal> refused;  // by line, the reader's refusals among them
  std::string tooMany;              // why the journal cannot take them, or ""
  std::string currency;             // the currency dropped, "" when none

  bool Storable() const { return refused.empty() && tooMany.empty(); }
};

// `journal` holds the stored transactions 1 up to `lastStored` (a record not present as a
// zero record).
ImportPlan PlanImport(const Chart& chart, const std::vector<JournalRecord>& journal,
                      long lastStored, const Statement& statement);

// The key a transaction is counted by: ISO date, amount in cents, debit and credit index;
// nothing for a record whose date or amount the export cannot read.
std::optional<std::string> TransactionKey(const JournalRecord& record);
std::string TransactionKey(const RowRecord& row);

}  // namespace tallymore
