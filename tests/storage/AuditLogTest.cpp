// The audit log beside the ledger: which writes get an entry, that the entry reaches the
// disk before the record does, that a log that cannot be written ends the run with the record
// unchanged (and one that cannot be closed when the files close), and the line form of an
// entry.
#include "storage/AuditLog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "base/RunEnded.h"
#include "options/journal/JournalCorrection.h"
#include "options/journal/JournalEntry.h"
#include "storage/AuditEntry.h"
#include "support/DialogueTest.h"
#include "support/ForwardingFileOps.h"
#include "support/TempDir.h"
#include "support/ToolTestSupport.h"

namespace tallymore::testing {
namespace {

// Builds a full-size record whose bytes are all c, so one wrong byte shows up when records are
// compared whole.
RecordBytes Filled(unsigned char c) {
  RecordBytes bytes;
  bytes.fill(c);
  return bytes;
}

// Copies by iterator range rather than as a C string, so zero bytes inside a record are kept when
// it is compared with file contents.
std::string Text(const RecordBytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The entries of a log, the header line checked and left out.
std::vector<AuditEntry> Entries(const std::string& path) {
  std::vector<AuditEntry> entries;
  const std::string log = ReadWholeFile(path);
  // A log of no bytes has no header to check, so it counts as no entries instead of failing the
  // header comparison below.
  if (log.empty()) return entries;
  EXPECT_EQ(log.substr(0, log.find('\n') + 1), kAuditLogHeader);
  std::size_t at = log.find('\n') + 1;
  while (at < log.size()) {
    const std::size_t end = log.find('\n', at);
    EXPECT_NE(end, std::string::npos) << "a line without its line feed";
    // The parser gets the line without its line feed. A line it refuses fails the test here and is
    // left out of the result, so indexes into the result count parsed entries only.
    const std::optional<AuditEntry> entry = ParseAuditLine(log.substr(at, end - at));
    EXPECT_TRUE(entry.has_value()) << log.substr(at, end - at);
    if (entry) entries.push_back(*entry);
    at = end + 1;
  }
  return entries;
}

// Real file operations whose record writes fail on request.
class FailingWrites : public ForwardingFileOps {
 public:
  // Off at first, so a test can create a record normally and only then make its overwriting fail.
  bool fail = false;
  ssize_t PWrite(int fd, const void* buffer, size_t count, off_t offset) override {
    if (!fail) return ForwardingFileOps::PWrite(fd, buffer, count, offset);
    // The caller sees an ordinary full-disk failure: -1 with errno set and no byte written. Other
    // file operations still go through, which is what lets a log entry land while the record write
    // fails.
    errno = ENOSPC;
    return -1;
  }
};

// The tests open ledgers and logs by bare names such as 17.LOG, so they rely on the temporary
// directory being the current one while a test runs.
class AuditLogTest : public ::testing::Test {
 protected:
  TempDir dir;
};

TEST_F(AuditLogTest, OverwritingARecordLogsItsOldAndNewBytesUnderTheActivity) {
  LedgerFiles ledger;
  ledger.Open("17");
  const JournalRecord before{"01/05/26", "RENT", "1200", "50", "10"};
  const JournalRecord after{"01/06/26", "RENT MAY", "1250", "50", "10"};
  ledger.WriteJournal(1, before);
  EXPECT_FALSE(std::filesystem::exists("17.LOG"));  // a new record is no change
  // Set after the first write and before the second, because an entry carries the activity in
  // force when the record is overwritten.
  ledger.SetActivity("3 CORRECT GENERAL JOURNAL");
  ledger.WriteJournal(1, after);
  ledger.Close();

  const std::vector<AuditEntry> entries = Entries("17.LOG");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(std::regex_match(entries[0].time,
                               std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)")))
      << entries[0].time;
  EXPECT_EQ(entries[0].activity, "3 CORRECT GENERAL JOURNAL");
  EXPECT_EQ(entries[0].file, LedgerFile::Journal);
  EXPECT_EQ(entries[0].record, 1);
  EXPECT_EQ(entries[0].before, before.Encode());
  EXPECT_EQ(entries[0].after, after.Encode());
  // The ledger files keep their format: only the record changed.
  EXPECT_EQ(ReadWholeFile("17"), Text(after.Encode()));
}

TEST_F(AuditLogTest, OnlyChangesToRecordsThatExistedAreLogged) {
  LedgerFiles ledger;
  ledger.Open("5");
  ledger.SetActivity("TEST");
  ledger.WriteCompany({"ACME", " 0"});
  ledger.WriteAccount(1, {"10", "CASH", "A"});
  // Writing record 3 of an empty journal puts two zero records before it. They lie inside the
  // file, so they exist, and filling record 1 later counts as a change.
  ledger.WriteJournal(3, {"01/05/26", "GAP", "1", "10", "10"});  // records 1 and 2 now zeros
  ASSERT_TRUE(Entries("5.LOG").empty());
  // The cases share one ledger and run in order, each building on the bytes the earlier ones left.
  // The company, for example, goes from ACME with 0 to 1, then to ACME TOOLS, then back to ACME
  // with 2. Reordering them changes what is logged.
  struct Case {
    const char* what;
    std::function<void()> write;
    bool logged;
  } cases[] = {
      {"the same bytes again",
       [&] {
         ledger.WriteAccount(1, {"10", "CASH", "A"});
       },
       false},
      {"only the last transaction number",
       [&] {
         ledger.WriteCompany({"ACME", " 1"});
       },
       false},
      {"a new record past the end",
       [&] {
         ledger.WriteAccount(2, {"20", "LOAN", "L"});
       },
       false},
      {"a new company name",
       [&] {
         ledger.WriteCompany({"ACME TOOLS", " 1"});
       },
       true},
      {"a changed account",
       [&] {
         ledger.WriteAccount(1, {"10", "BANK", "A"});
       },
       true},
      {"a zero record inside the journal",
       [&] {
         ledger.WriteJournal(1, {"01/01/26", "FILLED", "5", "10", "10"});
       },
       true},
      {"name and number together",
       [&] {
         ledger.WriteCompany({"ACME", " 2"});
       },
       true},
  };
  std::size_t expected = 0;
  for (const Case& c : cases) {
    c.write();
    // The flag adds 0 or 1, so the expected count runs 0, 0, 0, 1, 2, 3, 4. The log is read while
    // the ledger is still open, so each entry must reach the file at its own write.
    expected += c.logged;
    EXPECT_EQ(Entries("5.LOG").size(), expected) << c.what;
  }
  const std::vector<AuditEntry> entries = Entries("5.LOG");
  // The third logged change is the journal one, after the company name and the account. Its old
  // bytes are the zeros left by the gap.
  EXPECT_EQ(entries[2].file, LedgerFile::Journal);
  EXPECT_EQ(entries[2].before, RecordBytes{});
}

TEST_F(AuditLogTest, APartialLastRecordDidNotExistAndIsNotLogged) {
  // One whole record and 50 bytes of a second, so record 1 exists and record 2 does not.
  WriteWholeFile("9A", std::string(kRecordSize + 50, 'B'));
  LedgerFiles ledger;
  ledger.Open("9");
  // Record 2 goes first, while it is still partial, and must leave no entry. Only the overwriting
  // of record 1 is logged.
  ledger.WriteRecord(LedgerFile::Accounts, 2, Filled('C'));
  ledger.WriteRecord(LedgerFile::Accounts, 1, Filled('D'));
  ledger.Close();
  const std::vector<AuditEntry> entries = Entries("9.LOG");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].record, 1);
}

TEST_F(AuditLogTest, TheEntryIsOnDiskEvenWhenTheRecordWriteThenFails) {
  FailingWrites ops;
  LedgerFiles ledger(ops);
  ledger.Open("17");
  // This write has to succeed, since only a record that already exists gets an entry when it is
  // overwritten.
  ledger.WriteRecord(LedgerFile::Journal, 1, Filled('1'));
  ops.fail = true;
  EXPECT_THROW(ledger.WriteRecord(LedgerFile::Journal, 1, Filled('X')), RunEnded);
  // The log was written first: it holds the change although the record kept its bytes.
  EXPECT_EQ(ReadWholeFile("17"), Text(Filled('1')));
  const std::vector<AuditEntry> entries = Entries("17.LOG");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].after, Filled('X'));
}

// Real file operations whose close of the log fails, as a network file system reports a
// failed write there; the descriptor is given up all the same.
class FailingLogClose : public ForwardingFileOps {
 public:
  int Close(int fd) override {
    // The name is looked up before the real close, because afterwards the descriptor no longer
    // refers to the file.
    const bool log = NameOf(fd) == "17.LOG";
    const int result = ForwardingFileOps::Close(fd);
    if (!log) return result;
    // Set after the real close, which could otherwise replace the value the caller is meant to
    // see.
    errno = EIO;
    return -1;
  }
};

TEST_F(AuditLogTest, ALogWhoseCloseFailsEndsTheRunWhenTheFilesClose) {
  FailingLogClose ops;
  LedgerFiles ledger(ops);
  ledger.Open("17");
  ledger.WriteRecord(LedgerFile::Accounts, 1, Filled('1'));
  // The second write is the change that brings the log into use. With the first alone there would
  // be no log whose close could fail.
  ledger.WriteRecord(LedgerFile::Accounts, 1, Filled('X'));
  std::string message;
  try {
    ledger.Close();
  } catch (const RunEnded& e) {
    message = e.what();
  }
  EXPECT_EQ(message, "CANNOT WRITE AUDIT LOG 17.LOG: Input/output error");
  // The ledger counts as closed although Close threw, and the entry written earlier is still in
  // the log.
  EXPECT_FALSE(ledger.isOpen());
  EXPECT_EQ(Entries("17.LOG").size(), 1u);
}

TEST_F(AuditLogTest, ALogThatCannotBeWrittenEndsTheRunWithTheRecordUnchanged) {
  LedgerFiles ledger;
  ledger.Open("17");
  ledger.WriteRecord(LedgerFile::Accounts, 1, Filled('1'));
  // A directory under the log's name makes opening it for writing fail, whatever permissions the
  // test runs with.
  std::filesystem::create_directory("17.LOG");
  std::string message;
  try {
    ledger.WriteRecord(LedgerFile::Accounts, 1, Filled('X'));
  } catch (const RunEnded& e) {
    message = e.what();
  }
  EXPECT_EQ(message, "CANNOT OPEN AUDIT LOG 17.LOG: Is a directory");
  RecordBytes out;
  // The ledger stays open and readable after the fault. The record is checked here through the
  // ledger and again in the file after closing.
  EXPECT_TRUE(ledger.ReadRecord(LedgerFile::Accounts, 1, out));
  EXPECT_EQ(out, Filled('1'));
  ledger.Close();
  EXPECT_EQ(ReadWholeFile("17A"), Text(Filled('1')));
}

TEST_F(AuditLogTest, ALogThatIsNoRegularFileIsRefusedWithoutWaitingForIt) {
  LedgerFiles ledger;
  ledger.Open("17");
  ledger.WriteRecord(LedgerFile::Journal, 1, Filled('1'));
  // An ordinary open of a FIFO for writing blocks until a reader appears, and there is none here,
  // so a log opened that way would hang the test.
  ASSERT_EQ(mkfifo("17.LOG", 0666), 0);
  std::string message;
  try {
    ledger.WriteRecord(LedgerFile::Journal, 1, Filled('X'));
  } catch (const RunEnded& e) {
    message = e.what();
  }
  EXPECT_EQ(message, "CANNOT OPEN AUDIT LOG 17.LOG: Not a regular file");
  ledger.Close();
  EXPECT_EQ(ReadWholeFile("17"), Text(Filled('1')));
}

TEST_F(AuditLogTest, AnEntryCutShortByAnEarlierFailureIsLeftOnALineOfItsOwn) {
  // The last line has no line feed, as if writing had stopped in the middle of an entry.
  WriteWholeFile("17.LOG", std::string(kAuditLogHeader) + "2026-01-01T00:00:00+00:00\tHALF");
  LedgerFiles ledger;
  ledger.Open("17");
  ledger.WriteRecord(LedgerFile::Journal, 1, Filled('1'));
  // Only this overwriting appends to the log, so exactly one entry follows the torn line.
  ledger.WriteRecord(LedgerFile::Journal, 1, Filled('2'));
  ledger.Close();
  const std::string log = ReadWholeFile("17.LOG");
  const std::size_t torn = log.find("HALF\n");
  ASSERT_NE(torn, std::string::npos);
  // Skips the five characters of HALF and its line feed, and drops the final line feed, hence the
  // 6. The remainder must parse as one entry, which it would not if it were joined to the torn
  // text.
  EXPECT_TRUE(ParseAuditLine(log.substr(torn + 5, log.size() - torn - 6)).has_value());
}

TEST(AuditLogEntryTest, LinesHoldEveryByteAndRefuseWhatIsNotAnEntry) {
  AuditEntry entry;
  entry.time = "2026-03-01T14:05:09+01:00";
  entry.activity = "8 CHANGE OR ADD AN ACCOUNT";
  entry.file = LedgerFile::Accounts;
  entry.record = 12;
  // The name mixes an 8-bit byte, a backslash, a tab and a quote. Its 7 characters leave 13 blanks
  // in the 20-character field, the number expected in the line below.
  const AccountRecord account{"5", "CAF\x82\\\t\"", "E"};
  entry.before = account.Encode();
  entry.after = Filled(0xFF);
  // A single zero after 127 bytes of 0xFF checks that a zero at the very end survives the round
  // trip.
  entry.after[127] = 0;
  const std::string line = FormatAuditLine(entry);
  // The nested searches find the third tab, so the compared part is the first three fields: time,
  // activity and file.
  EXPECT_EQ(line.substr(0, line.find('\t', line.find('\t', line.find('\t') + 1) + 1)),
            "2026-03-01T14:05:09+01:00\t8 CHANGE OR ADD AN ACCOUNT\taccounts");
  // Tabs separate the fields, so a tab in the data must appear as an escape. The backslash is
  // doubled to keep escapes unambiguous, while the quote goes out unchanged.
  EXPECT_NE(line.find("\t12\t5 CAF\\x82\\\\\\x09\"" + std::string(13, ' ') + "E\t\\xFF"),
            std::string::npos)
      << line;
  const std::optional<AuditEntry> back = ParseAuditLine(line.substr(0, line.size() - 1));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->time, entry.time);
  EXPECT_EQ(back->activity, entry.activity);
  EXPECT_EQ(back->file, entry.file);
  EXPECT_EQ(back->record, entry.record);
  EXPECT_EQ(back->before, entry.before);
  EXPECT_EQ(back->after, entry.after);

  for (const char* bad : {
           "", "2026\tA\tjournal\t1\t",                            // five fields
           "2026\tA\tledger\t1\t\t\t",                             // seven fields
           "2026\tA\tchart\t1\t\t",                                // unknown file
           "2026\tA\tjournal\t0\t\t", "2026\tA\tjournal\t1x\t\t",  // record numbers
           "2026\tA\tjournal\t1\t\\q\t",                           // unknown escape
           "2026\tA\tjournal\t1\t\\x4\t",                          // short escape
       })
    EXPECT_FALSE(ParseAuditLine(bad).has_value()) << bad;
  // A field may decode to at most 128 bytes, the record size: 129 is refused and 128 accepted,
  // with the other field empty in both.
  EXPECT_FALSE(ParseAuditLine("t\tA\tjournal\t1\t" + std::string(129, 'x') + "\t").has_value());
  EXPECT_TRUE(ParseAuditLine("t\tA\tjournal\t1\t" + std::string(128, 'x') + "\t").has_value());
}

TEST(AuditLogEntryTest, TimesAreLocalWithTheirOffset) {
  const char* previous = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer getenv returned. Afterwards that pointer only
  // tells whether TZ was set at all.
  const std::string saved = previous ? previous : "";
  // POSIX zone strings count hours west of UTC as positive, so EST5 gives -05:00 and IST-5:30
  // gives +05:30, which moves 13:05:09 to 18:35:09.
  struct Case {
    const char* zone;
    std::string time;
  } cases[] = {
      {"UTC0", "2026-03-01T13:05:09+00:00"},
      {"EST5", "2026-03-01T08:05:09-05:00"},
      {"IST-5:30", "2026-03-01T18:35:09+05:30"},
  };
  for (const Case& c : cases) {
    setenv("TZ", c.zone, 1);
    tzset();
    EXPECT_EQ(LocalTimestamp(1772370309), c.time) << c.zone;  // 2026-03-01 13:05:09 UTC
  }
  // An unset TZ and an empty one mean different zones, so a variable that was not set is removed,
  // not set to an empty string. The last tzset puts the restored zone into effect for later tests.
  if (previous)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

// The options themselves: journal entry, which rewrites the company record for every new
// transaction, leaves no entry; a correction leaves one.
class AuditLogDialogueTest : public DialogueTest {};

TEST_F(AuditLogDialogueTest, JournalEntryLeavesNoEntryAndACorrectionLeavesOne) {
  // The last transaction number matches the one seeded journal record, so the transaction entered
  // next becomes record 2, the one corrected below.
  SeedCompany("ACME", " 1");
  SeedAccounts({{"10", "CASH", "A"}, {"30", "RENT", "E"}});
  SeedJournal({{"01/01/27", "OPENING", "1000", "10", "30"}});
  StartCycle();
  files.SetActivity("1 INPUT DATA");
  for (const char* reply : {"01/02/27", "RENT", "500", "30", "10", "Y", "E"}) terminal.Reply(reply);
  ASSERT_EQ(Run(EnterJournalTransactions), Reentry::CycleStart) << ended;
  EXPECT_FALSE(dir.Exists("1.LOG"));

  StartCycle();
  files.SetActivity("3 CORRECT GENERAL JOURNAL");
  for (const char* reply : {"2", "Y", "*", "RENT MAY", "550", "*", "*", "Y", "N"})
    terminal.Reply(reply);
  ASSERT_EQ(Run(CorrectJournal), Reentry::CycleStart) << ended;
  const std::vector<AuditEntry> entries = Entries("1.LOG");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].activity, "3 CORRECT GENERAL JOURNAL");
  EXPECT_EQ(entries[0].record, 2);
  // Decoded amounts keep their full ten-character width, so the expected values carry trailing
  // blanks.
  EXPECT_EQ(JournalRecord::Decode(entries[0].before).amount, "500       ");
  EXPECT_EQ(JournalRecord::Decode(entries[0].after).amount, "550       ");
}

}  // namespace
}  // namespace tallymore::testing
