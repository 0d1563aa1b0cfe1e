// StatementLedger is what importing and reconciling read of a ledger: its company record, the
// chart (account records 1 up to kMostAccounts, to the first one not present), and the
// journal's transactions 1 up to the last stored one (the larger of the company record's
// count and the journal's whole records, as journal entry goes on after it; a record not
// present is a zero record). It is read through a LedgerImage (books/LedgerImage.h): read
// only, and no more of a file than the reports read.
#pragma once

#include <string>
#include <vector>

#include "bank/ChartAccounts.h"
#include "storage/FileOps.h"
#include "storage/Records.h"

namespace tallymore {

struct StatementLedger {
  CompanyRecord company;
  Chart chart;
  std::vector<JournalRecord> journal;  // index 0 is transaction 1
  long lastStored = 0;
};

// False with `errors` naming each file and its fault when the ledger cannot be read.
bool ReadStatementLedger(FileOps& ops, const std::string& fileNumber, StatementLedger& out,
                         std::vector<std::string>& errors);

}  // namespace tallymore
