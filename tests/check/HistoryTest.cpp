// The history command: the audit log listed readably, one block per entry with the fields
// that changed, and what it says about ledgers without a log and about damaged lines.
#include "check/History.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandTable.h"
#include "storage/AuditEntry.h"
#include "support/ForwardingFileOps.h"
#include "support/TempDir.h"
#include "support/ToolTestSupport.h"

namespace tallymore::testing {
namespace {

// Takes both images as whole encoded records, because the log stores complete records and the
// listing works out for itself which fields differ.
AuditEntry Entry(const std::string& time, const std::string& activity, LedgerFile file, long record,
                 const RecordBytes& before, const RecordBytes& after) {
  AuditEntry entry;
  entry.time = time;
  entry.activity = activity;
  entry.file = file;
  entry.record = record;
  entry.before = before;
  entry.after = after;
  return entry;
}

class HistoryTest : public ::testing::Test {
 protected:
  // The body runs after the dir member has been constructed, so the files are written once the
  // folder is there. The ledger has a company record but no accounts or transactions: history
  // reads the log and does not need the records it speaks of.
  HistoryTest() { WriteLedgerFiles("1", {"ACME", " 3"}, {}, {}); }
  TempDir dir;
};

TEST_F(HistoryTest, ListsEachEntryWithTheFieldsThatChanged) {
  RecordBytes reserved = JournalRecord{"01/05/26", "RENT", "1200", "50", "10"}.Encode();
  // Byte 100 lies past the last named field, the credit account, which ends at byte 42. The two
  // images therefore differ only in the reserved bytes, and the listing has no field to name.
  reserved[100] = 7;
  // Between them the entries cover all three files, a change of letter case alone, a missing
  // activity and a record that was zero bytes before. Fields that stay equal must not be listed,
  // such as the amount in the first entry.
  const AuditEntry entries[] = {
      Entry("2026-03-01T14:05:09+01:00", "3 CORRECT GENERAL JOURNAL", LedgerFile::Journal, 12,
            JournalRecord{"01/05/26", "RENT", "1200", "50", "10"}.Encode(),
            JournalRecord{"01/06/26", "RENT \"MAY\"", "1200", "51", "10"}.Encode()),
      Entry("2026-03-01T14:06:00+01:00", "8 CHANGE OR ADD AN ACCOUNT", LedgerFile::Accounts, 3,
            AccountRecord{"30", "CAF\x82", "E"}.Encode(),
            AccountRecord{"30", "CAFE", "e"}.Encode()),
      Entry("2026-03-02T09:00:00+01:00", "6 ESTABLISH CODE OF ACCOUNTS", LedgerFile::Company, 1,
            CompanyRecord{"ACME", " 3"}.Encode(), CompanyRecord{"ACME TOOLS", " 3"}.Encode()),
      Entry("2026-03-02T09:00:01+01:00", "", LedgerFile::Journal, 2, RecordBytes{},
            JournalRecord{"01/07/26", "", "", "", ""}.Encode()),
      Entry("2026-03-02T09:00:02+01:00", "TEST", LedgerFile::Journal, 4,
            JournalRecord{"01/05/26", "RENT", "1200", "50", "10"}.Encode(), reserved),
  };
  // The header is the first line of the log, and the entries follow it in the order they were
  // made.
  std::string log = kAuditLogHeader;
  for (const AuditEntry& e : entries) log += FormatAuditLine(e);
  WriteWholeFile("1.LOG", log);

  const ToolRun run = RunToolCommand({"history", "1"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // Zero bytes and blanks are told apart: in the fourth entry the description goes from zero bytes
  // to a blank field, shown as "", and so counts as changed although neither holds any text.
  // Quotes inside a value are escaped, and code page bytes are shown in UTF-8.
  EXPECT_EQ(run.out,
            "2026-03-01T14:05:09+01:00  3 CORRECT GENERAL JOURNAL\n"
            "  journal file 1, transaction 12\n"
            "    date              \"01/05/26\" -> \"01/06/26\"\n"
            "    description       \"RENT\" -> \"RENT \\\"MAY\\\"\"\n"
            "    debit account     \"50\" -> \"51\"\n"
            "\n"
            "2026-03-01T14:06:00+01:00  8 CHANGE OR ADD AN ACCOUNT\n"
            "  accounts file 1A, sequence number 3\n"
            "    account name      \"CAF\xC3\xA9\" -> \"CAFE\"\n"
            "    account type      \"E\" -> \"e\"\n"
            "\n"
            "2026-03-02T09:00:00+01:00  6 ESTABLISH CODE OF ACCOUNTS\n"
            "  company file 1N, record 1\n"
            "    company name      \"ACME\" -> \"ACME TOOLS\"\n"
            "\n"
            "2026-03-02T09:00:01+01:00  (activity not named)\n"
            "  journal file 1, transaction 2\n"
            "    date              (zero bytes) -> \"01/07/26\"\n"
            "    description       (zero bytes) -> \"\"\n"
            "    amount            (zero bytes) -> \"\"\n"
            "    debit account     (zero bytes) -> \"\"\n"
            "    credit account    (zero bytes) -> \"\"\n"
            "\n"
            "2026-03-02T09:00:02+01:00  TEST\n"
            "  journal file 1, transaction 4\n"
            "    reserved bytes    changed\n"
            "\n");
}

TEST_F(HistoryTest, DamagedLinesAreNamedAndTheRestIsListed) {
  const AuditEntry good = Entry("2026-03-01T14:05:09+01:00", "3 CORRECT GENERAL JOURNAL",
                                LedgerFile::Journal, 1, JournalRecord{"A", "", "", "", ""}.Encode(),
                                JournalRecord{"B", "", "", "", ""}.Encode());
  WriteWholeFile("1.LOG", std::string(kAuditLogHeader) + "GARBAGE\n" + FormatAuditLine(good) +
                              "2026-03-01T14:06:00+01:00\t3 CORRECT");
  const ToolRun run = RunToolCommand({"history", "1"});
  // Skipped lines turn the status to 1 even though the good entry is listed, so a script can tell
  // that the listing is incomplete.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "tallymore history: 1.LOG line 2: not an audit entry, skipped\n"
            "tallymore history: 1.LOG line 4: an entry cut short (its change was not made), "
            "skipped\n");
  EXPECT_EQ(run.out,
            "2026-03-01T14:05:09+01:00  3 CORRECT GENERAL JOURNAL\n"
            "  journal file 1, transaction 1\n"
            "    date              \"A\" -> \"B\"\n"
            "\n");
}

TEST_F(HistoryTest, LedgersWithoutALogAndWrongCommandLines) {
  struct Case {
    std::vector<std::string> words;
    int status;
    std::string out, err;
  } cases[] = {
      {{"history", "1"},
       0,
       "No overwritten records recorded for the ledger 1 (no 1.LOG yet).\n",
       ""},
      {{"history", "2"},
       1,
       "",
       "tallymore history: there is no ledger 2 (no file 2) in the current folder\n"},
      {{"history", "a/1"},
       1,
       "",
       "tallymore history: \"a/1\" is not a plain file number (a name such as 1 or 17, "
       "without \"/\"); run the command in the ledger's folder\n"},
      {{"history", "1.LOG"},
       1,
       "",
       "tallymore history: \"1.LOG\" names one of the program's own files (an audit log, "
       "PRINTER.PRN or a temporary file), which no ledger file may be\n"},
      {{"history", std::string(255, '7')},
       1,
       "",
       "tallymore history: \"" + std::string(255, '7') +
           "\" is too long for a file number: the names of its files would be longer than "
           "the file system allows\n"},
      {{"history"},
       2,
       "",
       "tallymore history: FILE_NUMBER is needed\nTry 'tallymore history --help'.\n"},
      {{"history", "1", "2"},
       2,
       "",
       "tallymore history: only one FILE_NUMBER may be given\nTry 'tallymore history --help'.\n"},
      {{"history", "--help"}, 0, HelpOf("history"), ""},
  };
  for (const Case& c : cases) {
    const ToolRun run = RunToolCommand(c.words);
    EXPECT_EQ(run.status, c.status) << c.words.back();
    EXPECT_EQ(run.out, c.out) << c.words.back();
    EXPECT_EQ(run.err, c.err) << c.words.back();
  }
  // A log with nothing but its header also has no entries, but the message must then not claim
  // that the file is missing.
  WriteWholeFile("1.LOG", kAuditLogHeader);
  EXPECT_EQ(RunToolCommand({"history", "1"}).out,
            "No overwritten records recorded for the ledger 1.\n");
  // A FIFO in the log's place is refused at once: no run writes it, and nothing waits.
  std::filesystem::remove("1.LOG");
  // mkfifo fails if the name is taken, so the log has to be removed first. Opening a FIFO for
  // reading normally blocks until a writer comes, so a command that opened it that way would hang
  // this test.
  ASSERT_EQ(mkfifo("1.LOG", 0666), 0);
  const ToolRun fifo = RunToolCommand({"history", "1"});
  EXPECT_EQ(fifo.status, 1);
  EXPECT_EQ(fifo.err, "tallymore history: cannot read 1.LOG: Not a regular file\n");
}

// Reads of the log that hand over one line at a time and note how much of the listing was
// written before each of them.
class LineAtATime : public ForwardingFileOps {
 public:
  // Keeps a reference to the listing, not a copy, so the stream must outlive this object and be
  // the one the command writes to.
  explicit LineAtATime(const std::ostringstream& listing) : listing_(listing) {}
  // Reads of other files pass through unchanged. For the log it reads at its own offset with PRead
  // and hands over no more than one line; the bytes after that line are read again next time. The
  // offset starts at 0 and is never set back, so one object serves a single pass through the log.
  ssize_t Read(int fd, void* buffer, size_t count) override {
    if (NameOf(fd) != "1.LOG") return ForwardingFileOps::Read(fd, buffer, count);
    // Noted before the read, so the size shows what the command had already written when it asked
    // for more.
    listedBefore.push_back(listing_.str().size());
    auto* bytes = static_cast<char*>(buffer);
    const ssize_t got = real().PRead(fd, bytes, count, offset_);
    // The end of the file and errors are passed on as they are, without moving the offset.
    if (got <= 0) return got;
    const auto line = std::find(bytes, bytes + got, '\n');
    // With the line break at index 40 this hands over 41 bytes, the break included. A piece
    // without one is handed over whole, as happens in a line longer than the buffer.
    const ssize_t take = line == bytes + got ? got : line - bytes + 1;
    offset_ += take;
    return take;
  }
  std::vector<std::size_t> listedBefore;

 private:
  const std::ostringstream& listing_;
  off_t offset_ = 0;
};

TEST_F(HistoryTest, ListsEachEntryAsItIsReadAndSkipsLinesLongerThanAnyEntry) {
  auto entry = [](const char* from, const char* to) {
    return FormatAuditLine(Entry(
        "2026-03-01T14:05:09+01:00", "3 CORRECT GENERAL JOURNAL", LedgerFile::Journal, 1,
        JournalRecord{from, "", "", "", ""}.Encode(), JournalRecord{to, "", "", "", ""}.Encode()));
  };
  WriteWholeFile("1.LOG", std::string(kAuditLogHeader) + entry("A", "B") + entry("B", "C") +
                              std::string(200 * 1024, 'x') + "\n" + entry("C", "D"));
  std::ostringstream out, err;
  LineAtATime ops(out);
  EXPECT_EQ(RunCommandLine({"history", "1"}, out, err, ops), 1);
  const std::string block =
      "2026-03-01T14:05:09+01:00  3 CORRECT GENERAL JOURNAL\n"
      "  journal file 1, transaction 1\n";
  EXPECT_EQ(out.str(), block + "    date              \"A\" -> \"B\"\n\n" + block +
                           "    date              \"B\" -> \"C\"\n\n" + block +
                           "    date              \"C\" -> \"D\"\n\n");
  EXPECT_EQ(err.str(), "tallymore history: 1.LOG line 4: not an audit entry, skipped\n");
  // The first entry was listed before the third line was read.
  ASSERT_GE(ops.listedBefore.size(), 3u);
  // The search from position 1 passes over the first block and finds the second, whose position is
  // the length of the first entry's listing. Equality means that exactly one entry had been
  // written by then: not held back, and nothing beyond it.
  EXPECT_EQ(ops.listedBefore[2], out.str().find(block, 1));
}

TEST_F(HistoryTest, ControlBytesFromTheLogAreShownEscaped) {
  // A time field with an escape sequence and a bell, an activity with a carriage return and
  // a tab (escaped in the log, raw once read), a description with a form feed.
  AuditEntry entry = Entry("2026\x1B[2J\x07", "3 CORRECT\r\tX", LedgerFile::Journal, 1,
                           JournalRecord{"A", "RENT", "", "", ""}.Encode(),
                           JournalRecord{"A", "RENT\fMAY", "", "", ""}.Encode());
  WriteWholeFile("1.LOG", std::string(kAuditLogHeader) + FormatAuditLine(entry));
  const ToolRun run = RunToolCommand({"history", "1"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "2026\\x1B[2J\\x07  3 CORRECT\\x0D\\x09X\n"
            "  journal file 1, transaction 1\n"
            "    description       \"RENT\" -> \"RENT\\x0CMAY\"\n"
            "\n");
  // The cast to unsigned matters where char is signed: a UTF-8 byte such as 0xC3 would otherwise
  // be negative and fail the comparison with 0x20. Line breaks are exempt because the listing
  // itself is made of lines.
  for (char c : run.out) {
    const auto code = static_cast<unsigned char>(c);
    EXPECT_TRUE(code >= 0x20 || c == '\n') << static_cast<int>(code);
  }
}

}  // namespace
}  // namespace tallymore::testing
