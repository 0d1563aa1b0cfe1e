// The read-only copy of a ledger: bounded to the records the program reads, sizes kept, and
// the ledger files opened on it can read but never write, and take no lock.
#include "books/LedgerImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/RunEnded.h"
#include "books/LedgerImageOps.h"
#include "storage/LedgerFiles.h"
#include "support/TempDir.h"
#include "support/ToolTestSupport.h"

namespace tallymore::testing {
namespace {

TEST(LedgerImageTest, KeepsWhatTheProgramReadsAndTheSizeOfTheRest) {
  TempDir dir;
  const RecordBytes record = JournalRecord{"01/02/26", "X", "1.00", "10", "20"}.Encode();
  std::string journal;
  for (int t = 0; t < 1002; ++t) journal.append(record.begin(), record.end());
  WriteWholeFile("1", journal + "PART");
  WriteWholeFile("1A", std::string(130, 'A'));
  LedgerImage image;
  std::vector<std::string> errors;
  ASSERT_TRUE(ReadLedgerImage("1", image, errors, false));
  EXPECT_EQ(image.journal.bytes.size(), 1000 * kRecordSize);
  EXPECT_EQ(image.journal.WholeRecords(), 1002);
  EXPECT_EQ(image.journal.PartialBytes(), 4);
  EXPECT_EQ(image.accounts.RecordsRead(), 1);
  EXPECT_EQ(image.accounts.bytes.size(), 130u);
  EXPECT_FALSE(image.company.exists);
  EXPECT_TRUE(errors.empty());
  EXPECT_FALSE(ReadLedgerImage("1", image, errors));
  EXPECT_EQ(errors, std::vector<std::string>{"ledger file 1N does not exist"});
}

TEST(LedgerImageTest, LedgerFilesOnTheCopyReadButNeverWriteOrLock) {
  TempDir dir;
  WriteLedgerFiles("1", {"CO", " 1"}, {{"10", "CASH", "A"}},
                   {{"01/02/26", "X", "1.00", "10", "20"}});
  LedgerFiles run;
  run.Open("1");  // a run of the program holds the ledger
  LedgerImage image;
  std::vector<std::string> errors;
  ASSERT_TRUE(ReadLedgerImage("1", image, errors));
  LedgerImageOps ops(image);
  LedgerFiles copy(ops);
  copy.Open("1");
  JournalRecord r;
  EXPECT_TRUE(copy.ReadJournal(1, r));
  EXPECT_EQ(r.description, "X" + std::string(19, ' '));
  EXPECT_FALSE(copy.ReadJournal(2, r));
  try {
    copy.WriteJournal(2, r);
    FAIL() << "written";
  } catch (const RunEnded& e) {
    EXPECT_STREQ(e.what(), "CANNOT WRITE LEDGER FILE 1: Read-only file system");
  }
  copy.Close();
  EXPECT_EQ(ReadWholeFile("1").size(), kRecordSize);
  EXPECT_FALSE(dir.Exists("1.LOG"));
  run.Close();
}

}  // namespace
}  // namespace tallymore::testing
