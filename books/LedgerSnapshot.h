// LedgerSnapshot is a read-only copy of one ledger, taken for the command-line tools: the
// company record, the chart (account records 1 up to kMostAccounts, to the first one not
// present) and the journal (records 1 up to kLastTransactionRead, to the first one not
// present), read the way the reports read them (storage/Records.h). It opens the files for
// reading only, takes no lock and never creates a file, so a ledger can be exported while
// nothing may change it, or while the program has it open.
#pragma once

#include <string>
#include <vector>

#include "storage/FileOps.h"
#include "storage/Records.h"

namespace tallymore {

struct LedgerSnapshot {
  std::string fileNumber;               // code page 437, as typed at sign-on
  CompanyRecord company;                // a zero record when the company file holds no record 1
  std::vector<AccountRecord> accounts;  // index 0 is sequence number 1
  std::vector<JournalRecord> journal;   // index 0 is transaction number 1
};

// Reads the three files of `fileNumber` in the current folder. Every file must
// exist and be a readable regular file; otherwise returns false with `errors` naming each
// file and its fault (a missing file: "ledger file 17A does not exist").
bool ReadLedgerSnapshot(FileOps& ops, const std::string& fileNumber, LedgerSnapshot& out,
                        std::vector<std::string>& errors);

}  // namespace tallymore
