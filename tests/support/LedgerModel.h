// LedgerModel is what a test expects the three ledger files of one file number to hold,
// record by record, read back by the rules journal entry applies to the company record.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "storage/LedgerFiles.h"
#include "storage/Records.h"

namespace tallymore::testing {

struct LedgerModel {
  std::vector<RecordBytes> journal;    // journal file records 1, 2, ...
  std::vector<RecordBytes> accounts;   // accounts file records 1, 2, ...
  std::optional<RecordBytes> company;  // company record 1; nothing while the file is empty

  // Company record 1; a zero record while the company file is empty.
  CompanyRecord Company() const;
  // The last transaction number as journal entry takes it: the larger of the company
  // record's count (when it is a whole number from 0 to kMostTransactions, else 0) and the
  // journal's records.
  long LastTransaction() const;
  // Record n (from 1); a zero record beyond the end.
  JournalRecord Journal(long n) const;
  AccountRecord Account(long n) const;

  // Record n written; a write past the end fills the gap with zero records, as the files do.
  void SetJournal(long n, const RecordBytes& record);
  void SetAccount(long n, const RecordBytes& record);

  // The whole contents the file has when it holds exactly this.
  std::string Bytes(LedgerFile file) const;
  // Writes every record onto open ledger files.
  void WriteTo(LedgerFiles& files) const;
};

// A record's bytes as a string, and back (128 bytes of the string from `offset`).
std::string AsString(const RecordBytes& record);
RecordBytes RecordAt(const std::string& bytes, std::size_t offset);

}  // namespace tallymore::testing
