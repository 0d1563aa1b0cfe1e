// The ledger files' read paths (ReadJournal and ReadAccount take each field straight from the
// copy of the file into the caller's record, reusing its strings; ViewJournal points views
// of the fields into the copy) pinned against the plain path, Decode of the bytes ReadRecord
// gives, over generated files of arbitrary bytes and lengths: every record number, present
// or not, read in any order into one record, must give the same fields and the same present
// flag.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "storage/JournalView.h"
#include "storage/LedgerFiles.h"
#include "storage/Records.h"
#include "support/TempDir.h"

namespace tallymore::testing {
namespace {

// A file of `records` whole records and a partial one of `tail` bytes; most bytes are
// letters and blanks, some zeros and any other byte.
std::string GeneratedFile(std::mt19937_64& random, std::size_t records, std::size_t tail) {
  std::string bytes(records * kRecordSize + tail, ' ');
  for (char& c : bytes) {
    switch (random() % 8) {
      case 0:
      case 1:
      case 2:
      case 3:
        c = static_cast<char>('A' + random() % 26);
        break;
      case 4:
      case 5:
        c = ' ';
        break;
      case 6:
        c = '\0';
        break;
      default:
        c = static_cast<char>(random());
    }
  }
  return bytes;
}

template <typename Record, std::size_t N>
void ExpectSameFields(const Record& read, const Record& decoded,
                      const RecordField<Record> (&fields)[N]) {
  for (const RecordField<Record>& field : fields)
    EXPECT_EQ(read.*field.member, decoded.*field.member) << field.name;
}

TEST(RecordReadsTest, TheReadPathGivesWhatDecodingTheRecordGives) {
  TempDir dir;
  std::mt19937_64 random(20260312);
  for (int round = 0; round < 200; ++round) {
    const std::size_t records = random() % 12;
    const std::size_t tail = random() % 3 == 0 ? random() % kRecordSize : 0;
    dir.Write("1", GeneratedFile(random, records, tail));
    dir.Write("1A", GeneratedFile(random, random() % 12, random() % 2 ? random() % 100 : 0));
    LedgerFiles files;
    files.Open("1");
    JournalRecord journal;  // reused for every read, as the reports reuse theirs
    AccountRecord account;
    for (int read = 0; read < 60; ++read) {
      const long n = static_cast<long>(random() % (records + 4)) - 1;  // -1 to past the end
      RecordBytes bytes;
      const bool journalPresent = files.ReadRecord(LedgerFile::Journal, n, bytes);
      ASSERT_EQ(files.ReadJournal(n, journal), journalPresent) << n;
      ExpectSameFields(journal, JournalRecord::Decode(bytes), kJournalFields);

      const bool accountPresent = files.ReadRecord(LedgerFile::Accounts, n, bytes);
      ASSERT_EQ(files.ReadAccount(n, account), accountPresent) << n;
      ExpectSameFields(account, AccountRecord::Decode(bytes), kAccountFields);
    }
    // A record that held texts of other lengths (as a caller's record may) is read whole.
    journal = JournalRecord{"X", std::string(40, 'Y'), "", "", "Z"};
    RecordBytes bytes;
    files.ReadRecord(LedgerFile::Journal, 1, bytes);
    files.ReadJournal(1, journal);
    ExpectSameFields(journal, JournalRecord::Decode(bytes), kJournalFields);
    files.Close();
  }
}

// The views of a journal record against Decode in the same way: one JournalView is read into
// again and again, so that a record not whole in the file (laid out in the view's own bytes)
// comes before and after whole ones.
TEST(RecordReadsTest, TheJournalViewsGiveWhatDecodingTheRecordGives) {
  TempDir dir;
  std::mt19937_64 random(20260313);
  for (int round = 0; round < 200; ++round) {
    const std::size_t records = random() % 12;
    const std::size_t tail = random() % 3 == 0 ? random() % kRecordSize : 0;
    dir.Write("1", GeneratedFile(random, records, tail));
    LedgerFiles files;
    files.Open("1");
    JournalView view;
    for (int read = 0; read < 60; ++read) {
      const long n = static_cast<long>(random() % (records + 4)) - 1;  // -1 to past the end
      RecordBytes bytes;
      const bool present = files.ReadRecord(LedgerFile::Journal, n, bytes);
      ASSERT_EQ(files.ViewJournal(n, view), present) << n;
      const JournalRecord decoded = JournalRecord::Decode(bytes);
      EXPECT_EQ(view.date, decoded.date) << n;
      EXPECT_EQ(view.description, decoded.description) << n;
      EXPECT_EQ(view.amount, decoded.amount) << n;
      EXPECT_EQ(view.debitAccount, decoded.debitAccount) << n;
      EXPECT_EQ(view.creditAccount, decoded.creditAccount) << n;
    }
    files.Close();
  }
}

}  // namespace
}  // namespace tallymore::testing
