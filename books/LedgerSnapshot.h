// LedgerSnapshot is one ledger's records as plain structures of their stored texts: the
// company record, the chart (index 0 is sequence number 1) and the journal (index 0 is
// transaction number 1). A ledger is made this way to be written whole, as the sample ledger
// is (close/Sample.h). The commands that read a ledger read its bytes instead
// (books/LedgerImage.h), which they take as they stand without a copy of every record.
#pragma once

#include <string>
#include <vector>

#include "storage/Records.h"

namespace tallymore {

struct LedgerSnapshot {
  std::string fileNumber;               // code page 437, as typed at sign-on
  CompanyRecord company;                // a zero record when the company file holds no record 1
  std::vector<AccountRecord> accounts;  // index 0 is sequence number 1
  std::vector<JournalRecord> journal;   // index 0 is transaction number 1
};

}  // namespace tallymore
