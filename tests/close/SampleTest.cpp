// The sample command: the ledger it writes, and that it never overwrites a ledger.
#include "close/Sample.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "base/NumberForms.h"
#include "books/ExportRules.h"
#include "session/PostingTotals.h"
#include "storage/LedgerFiles.h"
#include "support/TempDir.h"
#include "support/ToolTestSupport.h"

namespace tallymore::testing {
namespace {

// Runs the sample command through RunToolCommand and checks its exit status, its messages and the
// files left on disk. The data itself comes from SampleLedger(), which one test compares with the
// records read back through LedgerFiles and another examines without running the command. The
// tests name files by relative path and share nothing beyond the fixture, which gtest builds anew
// for each of them.
class SampleTest : public ::testing::Test {
 protected:
  TempDir dir;
};

TEST_F(SampleTest, WritesFileNumberOneIntoANewFolder) {
  const ToolRun run = RunToolCommand({"sample", "shop/ledger"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "Wrote the sample ledger 1 (HILLSIDE BICYCLE SHOP, 20 accounts, 60 transactions) "
            "into shop/ledger.\nStart tallymore in that folder and type 1 as the file number.\n");
  EXPECT_EQ(std::filesystem::file_size("shop/ledger/1"), 60 * kRecordSize);
  EXPECT_EQ(std::filesystem::file_size("shop/ledger/1A"), 20 * kRecordSize);
  // The whole file must equal this one encoded record, byte for byte.
  const RecordBytes company = CompanyRecord{"HILLSIDE BICYCLE SHOP", " 60"}.Encode();
  EXPECT_EQ(ReadWholeFile("shop/ledger/1N"), std::string(company.begin(), company.end()));

  // The program opens it as any ledger, and its records are what the sample holds.
  LedgerFiles files;
  files.Open("shop/ledger/1");
  const LedgerSnapshot sample = SampleLedger();
  for (long n = 1; n <= 60; ++n) {
    JournalRecord j;
    ASSERT_TRUE(files.ReadJournal(n, j));
    // Journal records are numbered from 1 and the vector from 0, so record 1 is held against
    // sample.journal[0]. Comparing the encoded bytes covers every stored field at once.
    EXPECT_EQ(j.Encode(), sample.journal[n - 1].Encode()) << n;
  }
  files.Close();
}

TEST_F(SampleTest, IsASmallBusinessOfEveryAccountTypeWithDatedTransactions) {
  const LedgerSnapshot sample = SampleLedger();
  std::set<std::string> types;
  std::set<long> indices;
  for (const AccountRecord& a : sample.accounts) {
    types.insert(a.accountType);
    // insert() reports false for an index already present, so two accounts sharing an AccountIndex
    // fail here even if their number texts differ.
    EXPECT_TRUE(indices.insert(AccountIndex(a.accountNumber)).second) << a.accountNumber;
  }
  EXPECT_EQ(types, (std::set<std::string>{"A", "C", "E", "L", "R"}));
  std::set<long> used;
  for (const JournalRecord& j : sample.journal) {
    EXPECT_TRUE(IsoDate(j.date).has_value()) << j.date;
    EXPECT_TRUE(IsPlainAmount(j.amount)) << j.amount;
    EXPECT_GT(NumericValue(j.amount), 0) << j.amount;
    for (const std::string& n : {j.debitAccount, j.creditAccount}) {
      EXPECT_TRUE(indices.count(AccountIndex(n))) << n;
      used.insert(AccountIndex(n));
    }
  }
  EXPECT_EQ(used, indices);  // every account has postings
}

TEST_F(SampleTest, NeverOverwritesALedgerAndWritesNothingThen) {
  for (const char* existing : {"1", "1A", "1N", "1.LOG"}) {
    SCOPED_TRACE(existing);
    // Each round starts from an empty folder, so the one file planted must be enough to cause the
    // refusal. A leftover 1 from the first round would hide whether 1A alone counts.
    std::filesystem::remove_all("d");
    std::filesystem::create_directory("d");
    WriteWholeFile(std::string("d/") + existing, "OLD");
    const ToolRun run = RunToolCommand({"sample", "d"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, std::string("tallymore sample: d/") + existing +
                           " exists already; the sample is written only where there is no "
                           "ledger 1\n");
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("d"))
      names.insert(entry.path().filename().string());
    // A file written before the refusal would show up here as an extra name.
    EXPECT_EQ(names, std::set<std::string>{existing});
    EXPECT_EQ(ReadWholeFile(std::string("d/") + existing), "OLD");
  }
  WriteWholeFile("file", "");
  const ToolRun notAFolder = RunToolCommand({"sample", "file"});
  EXPECT_EQ(notAFolder.status, 1);
  EXPECT_NE(notAFolder.err.find("tallymore sample: "), std::string::npos);
  // A wrong number of arguments gives status 2, as against 1 for a target that is refused.
  EXPECT_EQ(RunToolCommand({"sample"}).status, 2);
  EXPECT_EQ(RunToolCommand({"sample", "a", "b"}).status, 2);
  EXPECT_EQ(RunToolCommand({"sample", "--help"}).out, kSampleUsage);
}

}  // namespace
}  // namespace tallymore::testing
