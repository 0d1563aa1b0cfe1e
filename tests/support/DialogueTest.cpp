#include "support/DialogueTest.h"

namespace tallymore::testing {

void DialogueTest::SeedCompany(const std::string& name, const std::string& last) {
  LedgerFiles seed;
  seed.Open(session.fileNumber);
  seed.WriteCompany(CompanyRecord{name, last});
  seed.Close();
}

void DialogueTest::SeedAccounts(const std::vector<AccountRecord>& accounts) {
  LedgerFiles seed;
  seed.Open(session.fileNumber);
  long n = 1;
  for (const AccountRecord& a : accounts) seed.WriteAccount(n++, a);
  seed.Close();
}

void DialogueTest::SeedJournal(const std::vector<JournalRecord>& journal) {
  LedgerFiles seed;
  seed.Open(session.fileNumber);
  long n = 1;
  for (const JournalRecord& j : journal) seed.WriteJournal(n++, j);
  seed.Close();
}

}  // namespace tallymore::testing
