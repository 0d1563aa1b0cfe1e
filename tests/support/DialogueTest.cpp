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

void DialogueTest::SeedAccounts(const std::vector<AccountRecord>& accounts) {
  LedgerFiles& seed = files;
  seed.Open(session.fileNumber);
  long n = 1;
  for (const AccountRecord& a : accounts) seed.WriteAccount(n++, a);
  seed.Close();
}

void DialogueTest::SeedJournal(const std::vector<JournalRecord>& journal) {
  LedgerFiles& seed = files;
  seed.Open(session.fileNumber);
  long n = 1;
  for (const JournalRecord& j : journal) seed.WriteJournal(n++, j);
  seed.Close();
}

}  // namespace tallymore::testing
