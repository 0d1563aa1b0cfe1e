/*
 * Checks the store that keeps one ledger as three files of 128-byte records: it drives the store
 * through open, read, write and close, then compares what it reports with the raw bytes on disk.
 * Tests that need a failure hand the store a set of file operations that pass calls on to the real
 * ones, except where a test has armed a fault, and that note which descriptors are open and how
 * much was read. A failure of the files reaches the test as a thrown RunEnded, whose text is
 * compared. The file names are relative, so the fixture's change of the process's current
 * directory is what keeps the tests apart. The lock on a ledger outlives Close, so a test that
 * reopens one with a second object must first destroy the first, or make it open another ledger.
 */
#include "storage/LedgerFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/RunEnded.h"
#include "support/ForwardingFileOps.h"

namespace tallymore {
namespace {

// Real file operations with faults injected on request, and a record of what is open.
class FaultyFileOps : public testing::ForwardingFileOps {
 public:
  // Error writes nothing and fails with writeError. Short really writes the first half of the
  // bytes and returns that smaller count, so the file is changed although the write is incomplete.
  enum class WriteFault { None, Error, Short };

  WriteFault writeFault = WriteFault::None;  // for the next write only
  int writeError = ENOSPC;
  std::string failOpenOf;  // a file name whose Open fails with openError
  int openError = EACCES;
  int lockError = 0;          // when set, Lock fails with it
  std::string failFSyncOf;    // a file name whose FSync fails with EIO
  bool failTruncate = false;  // Truncate fails with EIO
  std::string failReadOf;     // a file name whose PRead fails with EIO
  std::string failSizeOf;     // a file name whose Size fails with EIO

  // Holds successful opens only. The journal's name appears twice for a complete Open, once for
  // the lock's descriptor and once for the data.
  std::vector<std::string> opened;               // names in the order they were opened
  // Keyed by descriptor and not by name, because the lock and the journal data are two descriptors
  // of the same file.
  std::map<int, std::string> open;               // descriptors not yet closed
  std::map<std::string, std::size_t> bytesRead;  // by file name

  ssize_t PRead(int fd, void* buffer, size_t count, off_t offset) override {
    if (open[fd] == failReadOf) {
      errno = EIO;
      return -1;
    }
    const ssize_t got = real().PRead(fd, buffer, count, offset);
    // A failed read returns -1, which as a size_t would wrap the total, so only positive counts
    // are added.
    if (got > 0) bytesRead[open[fd]] += static_cast<std::size_t>(got);
    return got;
  }

  int Open(const std::string& path, int flags, mode_t mode) override {
    if (path == failOpenOf) {
      // The fault sets errno before it returns -1, as a failing system call does; the messages the
      // tests compare end with the text of that errno.
      errno = openError;
      return -1;
    }
    const int fd = real().Open(path, flags, mode);
    if (fd >= 0) {
      opened.push_back(path);
      open[fd] = path;
    }
    return fd;
  }
  ssize_t PWrite(int fd, const void* buffer, size_t count, off_t offset) override {
    const WriteFault fault = writeFault;
    // The fault is disarmed before it acts, so a write made to repair the damage of the failed one
    // goes through to the file.
    writeFault = WriteFault::None;
    switch (fault) {
      case WriteFault::None:
        return real().PWrite(fd, buffer, count, offset);
      case WriteFault::Error:
        errno = writeError;
        return -1;
      case WriteFault::Short:
        // For a record of 128 bytes this puts 64 on disk and returns 64.
        return real().PWrite(fd, buffer, count / 2, offset);
    }
    return -1;
  }
  off_t Size(int fd) override {
    if (open[fd] == failSizeOf) {
      errno = EIO;
      return -1;
    }
    return real().Size(fd);
  }
  int FSync(int fd) override {
    if (open[fd] == failFSyncOf) {
      errno = EIO;
      return -1;
    }
    return real().FSync(fd);
  }
  int Close(int fd) override {
    // Forgetting the descriptor here is what lets a test prove with open.empty() that nothing was
    // left open.
    open.erase(fd);
    return real().Close(fd);
  }
  int Truncate(int fd, off_t length) override {
    // Unlike the faults chosen by file name, this one hits whichever file is truncated, for as
    // long as the flag is set.
    if (failTruncate) {
      errno = EIO;
      return -1;
    }
    return real().Truncate(fd, length);
  }
  int Lock(int fd) override {
    if (lockError != 0) {
      errno = lockError;
      return -1;
    }
    return real().Lock(fd);
  }
};

// A file that does not exist also reads as an empty string, so a test that expects an empty file
// checks file_size instead, which throws when the file is missing.
std::string Contents(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Put(const std::string& name, const std::string& bytes) {
  // Opening for output cuts an existing file to nothing first, and the temporary stream is closed
  // at the end of the statement, so the bytes are in the file when Put returns.
  std::ofstream(name, std::ios::binary) << bytes;
}

RecordBytes Filled(unsigned char byte) {
  RecordBytes bytes;
  bytes.fill(byte);
  return bytes;
}

std::string Text(const RecordBytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

const RecordBytes kZeros{};

// Each test runs in a fresh temporary directory of its own, as the current directory.
class LedgerFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved before anything can fail, since TearDown needs it to go back.
    previous_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "ledgerXXXXXX").string();
    // mkdtemp writes the name it chose over the X characters of pattern, so the directory can be
    // taken from pattern only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    std::filesystem::current_path(directory_);
  }
  void TearDown() override {
    // The process leaves the directory before it is removed; otherwise the next test would start
    // in, and remember, a directory that is gone.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(directory_);
  }

  // The message of the RunEnded that `action` throws, or nothing.
  template <typename Action>
  static std::optional<std::string> RunEndedBy(Action action) {
    // Only RunEnded is caught. Another exception, such as the std::invalid_argument for a bad
    // record number, passes through and fails the test instead of counting as an ended run.
    try {
      action();
    } catch (const RunEnded& ended) {
      return std::string(ended.what());
    }
    return std::nullopt;
  }

 private:
  std::filesystem::path previous_, directory_;
};

TEST(LedgerFilesNamesTest, AreTheFileNumberAndItsTwoSuffixes) {
  EXPECT_EQ(LedgerFiles::FileName("17", LedgerFile::Journal), "17");
  EXPECT_EQ(LedgerFiles::FileName("17", LedgerFile::Accounts), "17A");
  EXPECT_EQ(LedgerFiles::FileName("17", LedgerFile::Company), "17N");
  EXPECT_EQ(LedgerFiles::FileName("acme.2", LedgerFile::Company), "acme.2N");
}

TEST(LedgerFilesRecordNumberTest, RoundHalvesAwayFromZeroWithinOneTo32767) {
  struct Case {
    double typed;
    std::optional<long> record;
  } cases[] = {
      {1, 1},   {2.5, 3},   {2.4999, 2},      {0.5, 1},      {0.4, {}},  {0, {}},
      {-1, {}}, {-0.5, {}}, {32767.4, 32767}, {32767.5, {}}, {1e12, {}}, {std::nan(""), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(RecordNumberOf(c.typed), c.record) << c.typed;
}

TEST_F(LedgerFilesTest, NewFileNumberCreatesThreeEmptyFiles) {
  LedgerFiles ledger;
  // The mask belongs to the whole process, so it is fixed just around Open and put back. With 022
  // a file requested as 0666 comes out as 0644, whatever mask the tests were started with.
  const mode_t previousMask = umask(022);
  ledger.Open("17");
  umask(previousMask);
  EXPECT_TRUE(ledger.isOpen());
  for (const char* name : {"17", "17A", "17N"}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(name)) << name;
    EXPECT_EQ(std::filesystem::file_size(name), 0u) << name;
    // Created for everyone to read and write, as far as the user's umask allows.
    EXPECT_EQ(std::filesystem::status(name).permissions(), std::filesystem::perms(0644)) << name;
  }
  // The fields start with text so that the checks below show a failed read clearing the record to
  // NULs at full field width, 40 and 4 characters, and not leaving it as it was.
  CompanyRecord company{"junk", "junk"};
  EXPECT_FALSE(ledger.ReadCompany(company));
  EXPECT_EQ(company.companyName, std::string(40, '\0'));
  EXPECT_EQ(company.lastTransactionNumber, std::string(4, '\0'));

  ledger.WriteJournal(1, JournalRecord{"01/15/24", "RENT", "1200", "50", "10"});
  ledger.Close();
  EXPECT_FALSE(ledger.isOpen());
  EXPECT_EQ(Contents("17"), Text(JournalRecord{"01/15/24", "RENT", "1200", "50", "10"}.Encode()));
  EXPECT_EQ(std::filesystem::file_size("17A"), 0u);
}

TEST_F(LedgerFilesTest, RecordPastTheEndIsNotPresentAndZero) {
  LedgerFiles ledger;
  ledger.Open("17");
  for (long n = 1; n <= 3; ++n) ledger.WriteRecord(LedgerFile::Journal, n, Filled('0' + n));
  EXPECT_EQ(ledger.RecordCount(LedgerFile::Journal), 3);

  // Filled with a byte that is neither zero nor in the file, so a read that left the buffer alone
  // would be noticed.
  RecordBytes out = Filled(0xEE);
  EXPECT_TRUE(ledger.ReadRecord(LedgerFile::Journal, 3, out));
  EXPECT_EQ(out, Filled('3'));
  // The first number past the end, two below the first record, and one far beyond what is read of
  // a journal.
  for (long n : {4L, 0L, -1L, 100000L}) {
    out = Filled(0xEE);
    EXPECT_FALSE(ledger.ReadRecord(LedgerFile::Journal, n, out)) << n;
    EXPECT_EQ(out, kZeros) << n;
  }
  // The other two files are untouched by journal writes.
  EXPECT_EQ(ledger.RecordCount(LedgerFile::Accounts), 0);
  EXPECT_FALSE(ledger.ReadRecord(LedgerFile::Accounts, 1, out));
}

TEST_F(LedgerFilesTest, WritingPastTheEndExtendsWithPresentZeroRecords) {
  LedgerFiles ledger;
  ledger.Open("17");
  // Record 5 of an empty file starts at 4 * 128 = 512, so the file must become 5 * 128 = 640 bytes
  // long, with zeros in the four records before it.
  ledger.WriteAccount(5, AccountRecord{"50", "RENT EXPENSE", "E"});
  // The write reaches the file at once, not only at Close.
  EXPECT_EQ(std::filesystem::file_size("17A"), 640u);
  EXPECT_EQ(ledger.RecordCount(LedgerFile::Accounts), 5);
  RecordBytes out;
  for (long n = 1; n <= 4; ++n) {
    EXPECT_TRUE(ledger.ReadRecord(LedgerFile::Accounts, n, out)) << n;
    EXPECT_EQ(out, kZeros) << n;
  }
  AccountRecord account;
  EXPECT_TRUE(ledger.ReadAccount(5, account));
  // The name's 12 characters come back padded with blanks to the 20 of the field.
  EXPECT_EQ(account.accountName, "RENT EXPENSE        ");
  EXPECT_FALSE(ledger.ReadAccount(6, account));
  EXPECT_EQ(Contents("17A"),
            std::string(512, '\0') + Text(AccountRecord{"50", "RENT EXPENSE", "E"}.Encode()));
}

TEST_F(LedgerFilesTest, RewritingARecordChangesOnlyThatRecord) {
  LedgerFiles ledger;
  ledger.Open("17");
  // The records are filled with b, c and d, so a write that went to a neighbour of record 2 would
  // show in the bytes.
  for (long n = 1; n <= 3; ++n) ledger.WriteRecord(LedgerFile::Journal, n, Filled('a' + n));
  ledger.WriteRecord(LedgerFile::Journal, 2, Filled('X'));
  EXPECT_EQ(ledger.RecordCount(LedgerFile::Journal), 3);
  const std::string expected =
      std::string(128, 'b') + std::string(128, 'X') + std::string(128, 'd');
  EXPECT_EQ(Contents("17"), expected);
  RecordBytes out;
  EXPECT_TRUE(ledger.ReadRecord(LedgerFile::Journal, 2, out));
  EXPECT_EQ(out, Filled('X'));
}

TEST_F(LedgerFilesTest, CompanyRecordSurvivesCloseAndReopen) {
  {
    // The inner scope matters: Close alone keeps the lock, and only the end of this object lets
    // the second one open ledger 17.
    LedgerFiles ledger;
    ledger.Open("17");
    ledger.WriteCompany(CompanyRecord{"ACME HARDWARE", " 7"});
    ledger.Close();
  }
  // Both short forms encode alike: the number was written as two characters and is padded with
  // blanks to four.
  EXPECT_EQ(Contents("17N"), Text(CompanyRecord{"ACME HARDWARE", " 7  "}.Encode()));
  LedgerFiles ledger;
  ledger.Open("17");
  CompanyRecord company;
  EXPECT_TRUE(ledger.ReadCompany(company));
  EXPECT_EQ(company.companyName, "ACME HARDWARE" + std::string(27, ' '));
  EXPECT_EQ(company.lastTransactionNumber, " 7  ");
}

TEST_F(LedgerFilesTest, OpeningAnExistingLedgerLeavesItsBytesUnchanged) {
  std::string journal;
  // Because 7 and 256 have no common factor, the first 256 bytes hold each byte value once, so a
  // translation of NULs or line ends would be caught.
  for (int i = 0; i < 3 * 128; ++i) journal += static_cast<char>(i * 7);
  const std::string accounts = std::string(200, '\xB3');  // not a whole number of records
  const std::string company = Text(CompanyRecord{"OLD LEDGER", " 3"}.Encode());
  Put("9", journal);
  Put("9A", accounts);
  Put("9N", company);
  {
    LedgerFiles ledger;
    ledger.Open("9");
    RecordBytes out;
    EXPECT_TRUE(ledger.ReadRecord(LedgerFile::Journal, 2, out));
    EXPECT_EQ(Text(out), journal.substr(128, 128));
    ledger.Close();
  }
  EXPECT_EQ(Contents("9"), journal);
  EXPECT_EQ(Contents("9A"), accounts);
  EXPECT_EQ(Contents("9N"), company);
}

TEST_F(LedgerFilesTest, PartialTrailingRecordIsNotPresent) {
  // 178 bytes hold one whole record and 50 bytes of a second, so the count is 178 / 128 = 1.
  Put("9A", std::string(128, 'A') + std::string(50, 'B'));
  LedgerFiles ledger;
  ledger.Open("9");
  EXPECT_EQ(ledger.RecordCount(LedgerFile::Accounts), 1);
  RecordBytes out;
  EXPECT_TRUE(ledger.ReadRecord(LedgerFile::Accounts, 1, out));
  EXPECT_FALSE(ledger.ReadRecord(LedgerFile::Accounts, 2, out));
  // The read says the record is not present, yet hands over the 50 bytes that are there with zeros
  // after them. A caller has to go by the result, not by whether the buffer is blank.
  EXPECT_EQ(Text(out), std::string(50, 'B') + std::string(78, '\0'));
  EXPECT_FALSE(ledger.ReadRecord(LedgerFile::Accounts, 3, out));
  EXPECT_EQ(out, kZeros);

  // Writing the partial record makes it whole.
  ledger.WriteRecord(LedgerFile::Accounts, 2, Filled('C'));
  EXPECT_EQ(ledger.RecordCount(LedgerFile::Accounts), 2);
  EXPECT_EQ(Contents("9A"), std::string(128, 'A') + std::string(128, 'C'));
}

// The runs here are objects in one process that must still shut each other out. A classic fcntl
// record lock belongs to the process and would let them all in, so the lock has to belong to the
// open file.
TEST_F(LedgerFilesTest, ARunHoldsItsLedgerFromItsFirstOpenToItsEnd) {
  FaultyFileOps firstOps;
  std::optional<LedgerFiles> first(std::in_place, firstOps);
  first->Open("17");
  first->WriteRecord(LedgerFile::Journal, 1, Filled('1'));
  first->Close();  // as at every cycle start: the three files close, the lock stays
  // The descriptor left is the lock's, opened under the journal's name.
  ASSERT_EQ(firstOps.open.size(), 1u);
  EXPECT_EQ(firstOps.open.begin()->second, "17");
  {
    FaultyFileOps ops;
    LedgerFiles second(ops);
    EXPECT_EQ(RunEndedBy([&] { second.Open("17"); }),
              "LEDGER 17 IS IN USE BY ANOTHER RUN OF TALLYMORE");
    EXPECT_FALSE(second.isOpen());
    EXPECT_TRUE(ops.open.empty());
    // One open only: the lock is asked for on the first descriptor, and a refusal comes before any
    // file is opened for its data.
    EXPECT_EQ(ops.opened, std::vector<std::string>{"17"});
    second.Open("18");  // another ledger is free
    EXPECT_TRUE(second.isOpen());
  }
  EXPECT_EQ(Contents("17"), std::string(128, '1'));  // the refused run wrote nothing

  first->Open("17");  // the first run's next cycle start goes on
  first->WriteRecord(LedgerFile::Journal, 2, Filled('2'));
  first->Open("18");  // opening another file number gives 17 up
  LedgerFiles third;
  third.Open("17");
  // The third object holds 17 now, so going back fails. By then the first has also let go of 18,
  // which is why the fourth can open it below.
  EXPECT_TRUE(RunEndedBy([&] { first->Open("17"); }).has_value());
  EXPECT_FALSE(first->isOpen());
  EXPECT_TRUE(firstOps.open.empty());  // a refused Open holds nothing, not even 18

  LedgerFiles fourth;
  fourth.Open("18");
  fourth.Close();
  third.Close();
  // The third object has closed its files but still exists, so 17 stays locked and the fourth is
  // refused.
  EXPECT_TRUE(RunEndedBy([&] { fourth.Open("17"); }).has_value());
  std::optional<LedgerFiles> fifth(std::in_place);
  fifth->Open("19");
  fifth.reset();  // the destructor gives the ledger up
  LedgerFiles sixth;
  sixth.Open("19");
}

TEST_F(LedgerFilesTest, LockThatTheFileSystemCannotGiveIsNotAnError) {
  FaultyFileOps ops;
  // ENOLCK means that no lock can be had at all, not that another run holds it, so Open goes on
  // without one.
  ops.lockError = ENOLCK;
  LedgerFiles ledger(ops);
  ledger.Open("17");
  EXPECT_TRUE(ledger.isOpen());
}

TEST_F(LedgerFilesTest, FileThatCannotBeOpenedEndsTheRunWithEverythingClosed) {
  // When 17A fails, the journal has been opened twice, for the lock and for its data; when 17N
  // fails, the accounts file has been opened as well. A failure on 17 comes at the lock's own
  // open, so nothing precedes it.
  struct Case {
    std::string failing;
    std::vector<std::string> openedBefore;  // the journal is opened first for the lock
  } cases[] = {
      {"17", {}},
      {"17A", {"17", "17"}},
      {"17N", {"17", "17", "17A"}},
  };
  for (const Case& c : cases) {
    FaultyFileOps ops;
    ops.failOpenOf = c.failing;
    LedgerFiles ledger(ops);
    EXPECT_EQ(RunEndedBy([&] { ledger.Open("17"); }),
              "CANNOT OPEN LEDGER FILE " + c.failing + ": Permission denied");
    EXPECT_FALSE(ledger.isOpen());
    EXPECT_EQ(ops.opened, c.openedBefore) << c.failing;
    EXPECT_TRUE(ops.open.empty()) << c.failing;
    ledger.Close();  // nothing open: nothing happens
  }
  // A directory in the way fails the real open.
  std::filesystem::create_directory("5N");
  LedgerFiles ledger;
  EXPECT_EQ(RunEndedBy([&] { ledger.Open("5"); }), "CANNOT OPEN LEDGER FILE 5N: Is a directory");
  // The journal was created before the company file failed, and it stays behind empty.
  EXPECT_EQ(std::filesystem::file_size("5"), 0u);
  // The object whose Open failed is still alive here, so this Open succeeds only because the
  // failure itself released the lock.
  LedgerFiles again;  // the failed Open gave the lock up
  std::filesystem::remove("5N");
  again.Open("5");
}

TEST_F(LedgerFilesTest, FailedWriteEndsTheRunAndLeavesFileAndCopyAsTheyWere) {
  const std::string one(128, '1');
  // Together the cases cover a write inside the file, at its end, past a gap and over a partial
  // record. Each needs its own undoing: an overwritten record needs its old bytes back, an
  // appended one needs the file cut to its old length.
  struct Case {
    FaultyFileOps::WriteFault fault;
    std::string before;  // the accounts file before the write
    long record;         // the record written
  } cases[] = {
      {FaultyFileOps::WriteFault::Error, one, 1},
      {FaultyFileOps::WriteFault::Error, one, 2},
      {FaultyFileOps::WriteFault::Short, one, 1},  // overwrites half a record
      {FaultyFileOps::WriteFault::Short, one, 2},  // appends half a record
      {FaultyFileOps::WriteFault::Short, one, 4},  // and a gap before it
      {FaultyFileOps::WriteFault::Short, "", 1},
      {FaultyFileOps::WriteFault::Short, one + "PART", 2},  // over a partial last record
  };
  for (const Case& c : cases) {
    const bool isShort = c.fault == FaultyFileOps::WriteFault::Short;
    SCOPED_TRACE(std::string(isShort ? "short" : "error") + " record " + std::to_string(c.record) +
                 " of " + std::to_string(c.before.size()));
    Put("17A", c.before);
    FaultyFileOps ops;
    LedgerFiles ledger(ops);
    ledger.Open("17");
    RecordBytes before;
    // Taken before the fault is armed, as the measure for the copy in memory afterwards. For the
    // partial case it is not present but holds PART and 124 zeros, and both facts must survive the
    // failed write.
    const bool wasPresent = ledger.ReadRecord(LedgerFile::Accounts, c.record, before);
    ops.writeFault = c.fault;
    EXPECT_EQ(RunEndedBy([&] { ledger.WriteRecord(LedgerFile::Accounts, c.record, Filled('X')); }),
              isShort ? "CANNOT WRITE LEDGER FILE 17A: short write"
                      : "CANNOT WRITE LEDGER FILE 17A: No space left on device");

    EXPECT_EQ(Contents("17A"), c.before);
    // A partial record is not counted: with PART the file has 132 bytes, and 132 / 128 = 1.
    EXPECT_EQ(ledger.RecordCount(LedgerFile::Accounts), static_cast<long>(c.before.size() / 128));
    RecordBytes out;
    EXPECT_EQ(ledger.ReadRecord(LedgerFile::Accounts, c.record, out), wasPresent);
    EXPECT_EQ(out, before);
    ledger.Close();
    for (const char* name : {"17", "17A", "17N"}) std::filesystem::remove(name);
  }
}

TEST_F(LedgerFilesTest, PartOfARecordThatCannotBeTakenBackIsNotPresentAtTheNextOpen) {
  Put("17", std::string(128, '1'));
  {
    FaultyFileOps ops;
    LedgerFiles ledger(ops);
    ledger.Open("17");
    ops.writeFault = FaultyFileOps::WriteFault::Short;
    // With truncation failing too, the half record cannot be removed, so 64 stray bytes stay after
    // the first record and the next open has to cope with them.
    ops.failTruncate = true;
    EXPECT_TRUE(RunEndedBy([&] { ledger.WriteRecord(LedgerFile::Journal, 2, Filled('X')); }));
  }
  EXPECT_EQ(Contents("17"), std::string(128, '1') + std::string(64, 'X'));
  LedgerFiles ledger;
  ledger.Open("17");
  // The file has 192 bytes, and 192 / 128 = 1, so the stray half does not count as a record.
  EXPECT_EQ(ledger.RecordCount(LedgerFile::Journal), 1);
  RecordBytes out;
  EXPECT_TRUE(ledger.ReadRecord(LedgerFile::Journal, 1, out));
  EXPECT_EQ(out, Filled('1'));
  EXPECT_FALSE(ledger.ReadRecord(LedgerFile::Journal, 2, out));
  // The next write of that record makes it whole again.
  ledger.WriteRecord(LedgerFile::Journal, 2, Filled('2'));
  EXPECT_EQ(Contents("17"), std::string(128, '1') + std::string(128, '2'));
}

TEST_F(LedgerFilesTest, AFailedFlushEndsTheRunAtTheWriteAndCloseStillClosesAllThree) {
  FaultyFileOps ops;
  // The bytes themselves are written without trouble and only the flush fails, so the error shows
  // that WriteRecord waits for the flush before it returns.
  ops.failFSyncOf = "17A";
  LedgerFiles ledger(ops);
  ledger.Open("17");
  EXPECT_EQ(RunEndedBy([&] { ledger.WriteRecord(LedgerFile::Accounts, 1, Filled('X')); }),
            "CANNOT WRITE LEDGER FILE 17A: Input/output error");
  // The flush is not tried again: after a failed flush a second one proves nothing.
  EXPECT_NO_THROW(ledger.Close());
  EXPECT_FALSE(ledger.isOpen());
  ASSERT_EQ(ops.open.size(), 1u);  // only the lock's descriptor
  EXPECT_EQ(ops.open.begin()->second, "17");
}

TEST_F(LedgerFilesTest, EveryWriteIsFlushedBeforeItReturnsAndOnlyWrittenFilesAre) {
  FaultyFileOps ops;
  // The failing flush serves as a detector: if the journal's write or Close flushed 17A as well,
  // the run would end there.
  ops.failFSyncOf = "17A";
  LedgerFiles ledger(ops);
  ledger.Open("17");
  ledger.WriteRecord(LedgerFile::Journal, 1, Filled('J'));
  EXPECT_NO_THROW(ledger.Close());  // 17A was only read: nothing of it waits for the disk
  ledger.Open("17");
  EXPECT_EQ(RunEndedBy([&] { ledger.WriteRecord(LedgerFile::Accounts, 1, Filled('A')); }),
            "CANNOT WRITE LEDGER FILE 17A: Input/output error");
}

TEST_F(LedgerFilesTest, RecordNumberBelowOneIsRefusedForWriting) {
  LedgerFiles ledger;
  ledger.Open("17");
  // A number below 1 is the caller's mistake and not a failure of the files, so it throws
  // std::invalid_argument and not RunEnded.
  EXPECT_THROW(ledger.WriteRecord(LedgerFile::Journal, 0, Filled('X')), std::invalid_argument);
  EXPECT_THROW(ledger.WriteRecord(LedgerFile::Journal, -3, Filled('X')), std::invalid_argument);
  ledger.Close();
  EXPECT_EQ(std::filesystem::file_size("17"), 0u);
}

TEST_F(LedgerFilesTest, ReadsNoMoreOfEachFileThanTheProgramUses) {
  // Files far longer than any ledger (sparse, so they cost no disk): the journal is read up
  // to the record past transaction 1000, the chart up to the record past account 100, the
  // company file up to record 1.
  constexpr off_t kHuge = off_t{64} << 20;
  Put("17", std::string(128, 'J'));
  Put("17A", std::string(128, 'A'));
  Put("17N", Text(CompanyRecord{"BIG", " 1"}.Encode()));
  // Growing a file adds zeros, so after the first record come zero records that count as present.
  for (const char* name : {"17", "17A", "17N"}) std::filesystem::resize_file(name, kHuge);
  FaultyFileOps ops;
  LedgerFiles ledger(ops);
  ledger.Open("17");
  EXPECT_EQ(kJournalRecordsRead, 1001);
  EXPECT_EQ(kAccountRecordsRead, 101);
  // Each file now holds 524288 whole records, so the count is the limit on reading and not the
  // length of the file.
  EXPECT_EQ(ledger.RecordCount(LedgerFile::Journal), 1001);
  EXPECT_EQ(ledger.RecordCount(LedgerFile::Accounts), 101);
  RecordBytes out;
  EXPECT_TRUE(ledger.ReadRecord(LedgerFile::Journal, 1, out));
  EXPECT_EQ(out, Filled('J'));
  EXPECT_TRUE(ledger.ReadRecord(LedgerFile::Journal, 1001, out));
  EXPECT_FALSE(ledger.ReadRecord(LedgerFile::Journal, 1002, out));
  CompanyRecord company;
  EXPECT_TRUE(ledger.ReadCompany(company));
  EXPECT_EQ(company.companyName.substr(0, 3), "BIG");
  // That is 1001 * 128 = 128128 bytes out of 67108864.
  EXPECT_EQ(ops.bytesRead["17"], kJournalRecordsRead * kRecordSize);
  EXPECT_EQ(ops.bytesRead["17A"], kAccountRecordsRead * kRecordSize);
  EXPECT_EQ(ops.bytesRead["17N"], kCompanyRecordsRead * kRecordSize);

  // A write within what is read goes to the file; a failed one is taken back without cutting
  // the file shorter than it was.
  ledger.WriteRecord(LedgerFile::Journal, 999, Filled('W'));
  EXPECT_TRUE(ledger.ReadRecord(LedgerFile::Journal, 999, out));
  EXPECT_EQ(out, Filled('W'));
  // Record 101 is the last one kept in memory but lies far inside the file. Undoing the write by
  // cutting the file to the length of the copy, 101 * 128 = 12928 bytes, would destroy all that
  // follows.
  ops.writeFault = FaultyFileOps::WriteFault::Short;
  EXPECT_TRUE(RunEndedBy([&] { ledger.WriteRecord(LedgerFile::Accounts, 101, Filled('X')); }));
  EXPECT_EQ(std::filesystem::file_size("17A"), static_cast<std::uintmax_t>(kHuge));
  // No part of the program writes past what it reads.
  EXPECT_THROW(ledger.WriteRecord(LedgerFile::Journal, 1002, Filled('X')), std::invalid_argument);
  EXPECT_THROW(ledger.WriteRecord(LedgerFile::Company, 2, Filled('X')), std::invalid_argument);
  ledger.Close();
  EXPECT_EQ(std::filesystem::file_size("17"), static_cast<std::uintmax_t>(kHuge));
  EXPECT_EQ(Contents("17").substr(998 * kRecordSize, kRecordSize), std::string(128, 'W'));
}

TEST_F(LedgerFilesTest, EachFileIsReadAtItsFirstUseAndCloseForgetsWhatWasRead) {
  Put("17", std::string(128, 'J') + std::string(128, 'K'));
  Put("17A", std::string(128, 'A'));
  Put("17N", Text(CompanyRecord{"ACME", " 2"}.Encode()));
  FaultyFileOps ops;
  LedgerFiles ledger(ops);
  ledger.Open("17");
  EXPECT_TRUE(ops.bytesRead.empty());
  // What the cycle start reads, and a chart listing: nothing of the journal.
  CompanyRecord company;
  EXPECT_TRUE(ledger.ReadCompany(company));
  AccountRecord account;
  EXPECT_TRUE(ledger.ReadAccount(1, account));
  EXPECT_FALSE(ledger.ReadAccount(2, account));
  EXPECT_EQ(ledger.RecordCount(LedgerFile::Accounts), 1);
  // Uses count and not the index operator, which would add an entry for a file that was not read.
  EXPECT_EQ(ops.bytesRead.count("17"), 0u);
  EXPECT_EQ(ops.bytesRead["17A"], 128u);
  EXPECT_EQ(ops.bytesRead["17N"], 128u);
  // The journal's first use reads it, once.
  EXPECT_EQ(ledger.RecordCount(LedgerFile::Journal), 2);
  JournalRecord journal;
  EXPECT_TRUE(ledger.ReadJournal(2, journal));
  EXPECT_EQ(journal.date, "KKKKKKKK");
  EXPECT_EQ(ops.bytesRead["17"], 256u);

  // After Close the next Open reads the files again, as they are then.
  ledger.Close();
  // The file is cut and refilled in place from two records to one, so a copy kept from before
  // Close would still report two.
  Put("17", std::string(128, 'L'));
  ledger.Open("17");
  EXPECT_EQ(ops.bytesRead["17"], 256u);
  EXPECT_EQ(ledger.RecordCount(LedgerFile::Journal), 1);
  RecordBytes out;
  EXPECT_TRUE(ledger.ReadRecord(LedgerFile::Journal, 1, out));
  EXPECT_EQ(out, Filled('L'));
  EXPECT_FALSE(ledger.ReadRecord(LedgerFile::Journal, 2, out));
  // 256 bytes from before Close and 128 from the new first use. Asking for record 2, which is past
  // the end, read nothing more.
  EXPECT_EQ(ops.bytesRead["17"], 384u);
}

TEST_F(LedgerFilesTest, AFileThatCannotBeReadEndsTheRunAtItsFirstUseWithNothingWritten) {
  enum class Fault { Read, Size };
  // The ways a file can be used first. Writes are among them because a write also loads the file
  // before it changes anything, so it must fail with the reading message.
  enum class Use { Read, Count, ReadTyped, Write, WriteTyped };
  struct Case {
    std::string file;
    Fault fault;
    Use use;
  } cases[] = {
      {"17", Fault::Read, Use::Read},       {"17", Fault::Read, Use::Count},
      {"17", Fault::Read, Use::ReadTyped},  {"17", Fault::Read, Use::Write},
      {"17", Fault::Read, Use::WriteTyped}, {"17", Fault::Size, Use::Count},
      {"17A", Fault::Read, Use::ReadTyped}, {"17N", Fault::Size, Use::WriteTyped},
  };
  const std::string journal = std::string(128, 'J');
  const std::string chart = std::string(128, 'A');
  const std::string company = Text(CompanyRecord{"ACME", " 1"}.Encode());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + (c.fault == Fault::Read ? " read" : " size") + " use " +
                 std::to_string(static_cast<int>(c.use)));
    Put("17", journal);
    Put("17A", chart);
    Put("17N", company);
    FaultyFileOps ops;
    (c.fault == Fault::Read ? ops.failReadOf : ops.failSizeOf) = c.file;
    LedgerFiles ledger(ops);
    // Open has to succeed even with the fault set, since it neither reads the file nor asks for
    // its size; both wait for the first use.
    ASSERT_EQ(RunEndedBy([&] { ledger.Open("17"); }), std::nullopt);
    const LedgerFile which = c.file == "17"    ? LedgerFile::Journal
                             : c.file == "17A" ? LedgerFile::Accounts
                                               : LedgerFile::Company;
    const auto use = [&] {
      RecordBytes out;
      switch (c.use) {
        case Use::Read:
          ledger.ReadRecord(which, 1, out);
          break;
        case Use::Count:
          ledger.RecordCount(which);
          break;
        case Use::ReadTyped: {
          JournalRecord j;
          AccountRecord a;
          CompanyRecord n;
          if (which == LedgerFile::Journal) ledger.ReadJournal(1, j);
          if (which == LedgerFile::Accounts) ledger.ReadAccount(1, a);
          if (which == LedgerFile::Company) ledger.ReadCompany(n);
          break;
        }
        case Use::Write:
          ledger.WriteRecord(which, 1, Filled('X'));
          break;
        case Use::WriteTyped:
          if (which == LedgerFile::Journal) ledger.WriteJournal(1, JournalRecord{});
          if (which == LedgerFile::Accounts) ledger.WriteAccount(1, AccountRecord{});
          if (which == LedgerFile::Company) ledger.WriteCompany(CompanyRecord{});
          break;
      }
    };
    EXPECT_EQ(RunEndedBy(use), "CANNOT READ LEDGER FILE " + c.file + ": " + std::strerror(EIO));
    // Nothing half read is kept: once the file can be read, the next use reads all of it.
    ops.failReadOf.clear();
    ops.failSizeOf.clear();
    RecordBytes out;
    EXPECT_TRUE(ledger.ReadRecord(which, 1, out));
    // The record must still hold its old bytes, which for the writing uses also proves that the
    // refused write did not reach the file or the copy.
    EXPECT_EQ(Text(out), c.file == "17" ? journal : c.file == "17A" ? chart : company);
    ledger.Close();
    EXPECT_EQ(Contents("17"), journal);
    EXPECT_EQ(Contents("17A"), chart);
    EXPECT_EQ(Contents("17N"), company);
    // A write that was refused leaves no log file behind either.
    EXPECT_FALSE(std::filesystem::exists("17.LOG"));
  }
}

// No read or count comes before the write, so the write itself has to load the three records. The
// loop then compares every record the store reports with the expected file, so a copy that has
// drifted from the disk is seen even where the file is right.
TEST_F(LedgerFilesTest, AWriteAsAFilesFirstUseKeepsTheCopyEqualToTheFile) {
  const std::string a(128, 'A'), b(128, 'B'), c(128, 'C'), x(128, 'X');
  struct Case {
    FaultyFileOps::WriteFault fault;
    long record;
    std::string after;  // the journal after the write, and what it reads as
  } cases[] = {
      {FaultyFileOps::WriteFault::None, 2, a + x + c},
      {FaultyFileOps::WriteFault::None, 4, a + b + c + x},
      {FaultyFileOps::WriteFault::Error, 2, a + b + c},
      {FaultyFileOps::WriteFault::Short, 2, a + b + c},
      {FaultyFileOps::WriteFault::Short, 4, a + b + c},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("record " + std::to_string(k.record) + " fault " +
                 std::to_string(static_cast<int>(k.fault)));
    Put("17", a + b + c);
    FaultyFileOps ops;
    LedgerFiles ledger(ops);
    ledger.Open("17");
    ops.writeFault = k.fault;
    const bool ended = RunEndedBy([&] {
                         ledger.WriteRecord(LedgerFile::Journal, k.record, Filled('X'));
                       }).has_value();
    EXPECT_EQ(ended, k.fault != FaultyFileOps::WriteFault::None);
    EXPECT_EQ(Contents("17"), k.after);
    // Fatal on a mismatch, because the loop below takes its bound from this count and cuts k.after
    // by it.
    ASSERT_EQ(ledger.RecordCount(LedgerFile::Journal), static_cast<long>(k.after.size() / 128));
    for (long n = 1; n <= ledger.RecordCount(LedgerFile::Journal); ++n) {
      RecordBytes out;
      EXPECT_TRUE(ledger.ReadRecord(LedgerFile::Journal, n, out));
      EXPECT_EQ(Text(out), k.after.substr(static_cast<std::size_t>(n - 1) * 128, 128)) << n;
    }
    ledger.Close();
  }
}

TEST_F(LedgerFilesTest, OnlyRegularFilesAreLedgerFilesAndNothingWaitsForOne) {
  struct Case {
    std::string name;
    bool fifo;  // else a symbolic link to a device
  } cases[] = {{"17", true}, {"17A", true}, {"17N", true}, {"17A", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + (c.fifo ? " a FIFO" : " a device"));
    // Clears what the case before left; a missing name is no error, and for the symbolic link it
    // is the link that goes, not the device.
    for (const char* name : {"17", "17A", "17N"}) std::filesystem::remove(name);
    if (c.fifo) {
      ASSERT_EQ(mkfifo(c.name.c_str(), 0666), 0);
    } else {
      std::filesystem::create_symlink("/dev/null", c.name);
    }
    FaultyFileOps ops;
    LedgerFiles ledger(ops);
    EXPECT_EQ(RunEndedBy([&] { ledger.Open("17"); }),
              "CANNOT OPEN LEDGER FILE " + c.name + ": Not a regular file");
    EXPECT_FALSE(ledger.isOpen());
    EXPECT_TRUE(ops.open.empty());
    // The refused FIFO is still in place and was not replaced by a regular file. For the link,
    // is_fifo follows it to the device and is false, which equals c.fifo there.
    EXPECT_EQ(std::filesystem::is_fifo(c.name), c.fifo);
  }
}

}  // namespace
}  // namespace tallymore
