#include "support/DialogueTest.h"

namespace tallymore::testing {

// Seeding goes through the fixture's own ledger files, which hold the ledger's lock for the
// whole test, as one run of the program does.
void DialogueTest::SeedCompany(const std::string& name, const std::string& last) {
  LedgerFiles& seed = files;
  seed.Open(session.fileNumber);
  seed.WriteCompany(CompanyRecord{name, last});
  seed.Close();
}

// Records past those the program reads (for a test of a file longer than any ledger) are
// appended to the file as bytes, as the ledger files write no such record.
template <typename Record>
void DialogueTest::SeedRecords(LedgerFile file, long recordsRead,
                               const std::vector<Record>& records) {
  LedgerFiles& seed = files;
  seed.Open(session.fileNumber);
  long n = 1;
  std::string beyond;
  for (const Record& r : records) {
    const RecordBytes bytes = r.Encode();
    if (n <= recordsRead)
      seed.WriteRecord(file, n, bytes);
    else
      beyond.append(bytes.begin(), bytes.end());
    ++n;
  }
  seed.Close();
  const std::string name = LedgerFiles::FileName(session.fileNumber, file);
  if (!beyond.empty()) dir.Write(name, dir.Read(name) + beyond);
}

void DialogueTest::SeedAccounts(const std::vector<AccountRecord>& accounts) {
  SeedRecords(LedgerFile::Accounts, kAccountRecordsRead, accounts);
}

void DialogueTest::SeedJournal(const std::vector<JournalRecord>& journal) {
  SeedRecords(LedgerFile::Journal, kJournalRecordsRead, journal);
}

}  // namespace tallymore::testing
