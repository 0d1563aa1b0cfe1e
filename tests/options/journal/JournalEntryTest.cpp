// Journal entry (option 1) through the scripted console: whole dialogues against the
// transcript and the bytes of the journal and company files.
#include "options/journal/JournalEntry.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "options/journal/JournalFixtures.h"
#include "session/AccountTable.h"
#include "storage/AuditEntry.h"
#include "support/DialogueTest.h"
#include "support/ExpectedLines.h"
#include "support/ForwardingFileOps.h"

namespace tallymore::testing {
namespace {

// Feeds scripted replies to the journal entry option and holds the dialogue and the stored files
// against literal text. Each test puts ledger files in place, starts a cycle, queues its replies
// and then runs the option, so a script has to match the questions one for one. File 1 holds one
// 128-byte record for each transaction, and 1N holds the company name and the last transaction
// number. Transaction n begins at byte (n - 1) * 128, which ties that number to the size of the
// journal.
const std::string kRule(57, '-');

using JournalEntryTest = DialogueTest;

TEST_F(JournalEntryTest, NewLedgerTakesThreeTransactionsInOneVisit) {
  // Account 99 is not seeded, so the third transaction debits an account missing from the chart.
  SeedAccounts({{"10", "CASH", "A"}, {"20", "SALES", "R"}, {"30", "RENT", "E"}});
  StartCycle();
  // Six replies make one transaction: date, description, amount, debit, credit and confirmation.
  // An empty date takes the session's date, 12/30/26 for the first transaction and, once 01/02/27
  // has been typed, 01/02/27 for the third.
  for (const char* reply : {"", "RENT", "500", "30", "10", "Y",              //
                            "01/02/27", "SALE", "1200.50", "10", "20", "Y",  //
                            "", "OFFICE", "ABC", "99", "10", "Y",            //
                            "E"})
    terminal.Reply(reply);
  EXPECT_EQ(Run(EnterJournalTransactions), Reentry::CycleStart);

  // With nothing stored yet, the last transaction is number 0 with blanks at the full field widths
  // of 20, 10, 2 and 2. It is shown once for the visit, not before each new transaction.
  const Lines expected = {
      "<CLEAR>",
      "LAST TRANSACTION NUMBER WAS NUMBER       0 ",
      "TRANSACTION              " + B(20),
      "AMOUNT                   " + B(10),
      "ACCOUNT DEBITED          " + B(2),
      "ACCOUNT CREDITED         " + B(2),
      "ENTER TRANSACTION DATE (EXIT=E)      ",
      "ENTER TRANSACTION (E = EXIT )    RENT",
      "ENTER AMOUNT                     500",
      "ENTER ACCOUNT DEBITED            30",
      "ACCOUNT CREDITED                 10",
      " ",
      kRule,
      " ",
      "DATE               12/30/26",
      "TRANSACTION        RENT",
      "AMOUNT             500",
      "ACCOUNT DEBITED    30       RENT                ",
      "ACCOUNT CREDITED   10       CASH                ",
      " ",
      "IS ALL OF THE ABOVE CORRECT (Y OR N)?",
      "? Y",
      " ",
      " ",
      "ENTER TRANSACTION DATE (EXIT=E)      01/02/27",
      "ENTER TRANSACTION (E = EXIT )    SALE",
      "ENTER AMOUNT                     1200.50",
      "ENTER ACCOUNT DEBITED            10",
      "ACCOUNT CREDITED                 20",
      " ",
      kRule,
      " ",
      "DATE               01/02/27",
      "TRANSACTION        SALE",
      "AMOUNT             1200.50",
      "ACCOUNT DEBITED    10       CASH                ",
      "ACCOUNT CREDITED   20       SALES               ",
      " ",
      "IS ALL OF THE ABOVE CORRECT (Y OR N)?",
      "? Y",
      " ",
      " ",
      "ENTER TRANSACTION DATE (EXIT=E)      ",
      "ENTER TRANSACTION (E = EXIT )    OFFICE",
      "ENTER AMOUNT                     ABC",
      "ENTER ACCOUNT DEBITED            99",
      "ACCOUNT CREDITED                 10",
      " ",
      kRule,
      " ",
      "DATE               01/02/27",
      "TRANSACTION        OFFICE",
      "AMOUNT             ABC",
      "ACCOUNT DEBITED    99       " + std::string(kNotInChart),
      "ACCOUNT CREDITED   10       CASH                ",
      " ",
      "IS ALL OF THE ABOVE CORRECT (Y OR N)?",
      "? Y",
      " ",
      " ",
      "ENTER TRANSACTION DATE (EXIT=E)      E",
      "<CLEAR>",
  };
  EXPECT_EQ(Transcript(), expected);
  EXPECT_EQ(ended, "");
  EXPECT_FALSE(files.isOpen());
  // The fields take 8, 20, 10, 2 and 2 bytes, 42 in all, and Rec fills the record up to 128.
  // Neither the amount ABC nor the unknown account 99 keeps a transaction from being stored.
  EXPECT_EQ(FileBytes("1"), Rec("12/30/26RENT                500       3010") +
                                Rec("01/02/27SALE                1200.50   1020") +
                                Rec("01/02/27OFFICE              ABC       9910"));
  // The name of a company record first written here keeps its NUL characters.
  EXPECT_EQ(FileBytes("1N"), Rec(std::string(40, '\0') + " 3  "));
  EXPECT_EQ(session.todaysDate, "01/02/27");
}

// Tries the length limits from both sides: a description of 21 characters is refused and one of 20
// accepted, an amount of 11 refused and one of 10 accepted, an account number of 3 refused and one
// of 1 or 2 accepted. A refusal repeats that one question and keeps the earlier answers.
TEST_F(JournalEntryTest, TooLongRepliesAreAskedAgainAndOnlyYStores) {
  SeedCompany("ACME", "2");
  // The reply 5 has to find the account seeded as 05, so the lookup cannot be a plain comparison
  // of characters. The summary still shows 5 as typed.
  SeedAccounts({{"05", "CASH", "A"}, {"10", "BANK", "A"}, {"20", "SALES", "R"}});
  SeedJournal(
      {{"01/01/27", "OPENING", "1000", "10", "30"}, {"01/02/27", "COFFEE", "4.5", "30", "10"}});
  const std::string journal = FileBytes("1"), company = FileBytes("1N");
  StartCycle();
  for (const char* reply : {"01/15/27", "ABCDEFGHIJKLMNOPQRSTU", "ABCDEFGHIJKLMNOPQRST",
                            "12345678901", "E", "100", "5", "ABC", "20", "y",  //
                            "", "X", "1234567890", "10", "10", "N",            //
                            "", "E"})
    terminal.Reply(reply);
  EXPECT_EQ(Run(EnterJournalTransactions), Reentry::CycleStart);

  // After any confirmation but Y the date question follows directly, without the two blank lines
  // that come after a stored transaction.
  const Lines expected = {
      "<CLEAR>",
      "LAST TRANSACTION NUMBER WAS NUMBER       2 ",
      "TRANSACTION              COFFEE              ",
      "AMOUNT                   4.5       ",
      "ACCOUNT DEBITED          30",
      "ACCOUNT CREDITED         10",
      "ENTER TRANSACTION DATE (EXIT=E)      01/15/27",
      "ENTER TRANSACTION (E = EXIT )    ABCDEFGHIJKLMNOPQRSTU",
      "LENGTH OF TRANSACTION TOO LONG. TRY AGAIN",
      "ENTER TRANSACTION (E = EXIT )    ABCDEFGHIJKLMNOPQRST",
      "ENTER AMOUNT                     12345678901",
      "TOO MUCH MONEY.  TRY AGAIN",
      "ENTER AMOUNT                     E",  // an amount, not an exit
      "ENTER ACCOUNT DEBITED            100",
      "WRONG ACCOUNT NUMBER.  TRY AGAIN",
      "ENTER ACCOUNT DEBITED            5",
      "ACCOUNT CREDITED                 ABC",
      "WRONG ACCOUNT NUMBER.  TRY AGAIN",
      "ACCOUNT CREDITED                 20",
      " ",
      kRule,
      " ",
      "DATE               01/15/27",
      "TRANSACTION        ABCDEFGHIJKLMNOPQRST",
      "AMOUNT             E",
      "ACCOUNT DEBITED    5        CASH                ",
      "ACCOUNT CREDITED   20       SALES               ",
      " ",
      "IS ALL OF THE ABOVE CORRECT (Y OR N)?",
      "? y",
      "ENTER TRANSACTION DATE (EXIT=E)      ",
      "ENTER TRANSACTION (E = EXIT )    X",
      "ENTER AMOUNT                     1234567890",
      "ENTER ACCOUNT DEBITED            10",
      "ACCOUNT CREDITED                 10",
      " ",
      kRule,
      " ",
      "DATE               01/15/27",
      "TRANSACTION        X",
      "AMOUNT             1234567890",
      "ACCOUNT DEBITED    10       BANK                ",
      "ACCOUNT CREDITED   10       BANK                ",
      " ",
      "IS ALL OF THE ABOVE CORRECT (Y OR N)?",
      "? N",
      "ENTER TRANSACTION DATE (EXIT=E)      ",
      "ENTER TRANSACTION (E = EXIT )    E",  // leaves without clearing the screen
  };
  EXPECT_EQ(Transcript(), expected);
  EXPECT_FALSE(files.isOpen());
  EXPECT_EQ(FileBytes("1"), journal);
  EXPECT_EQ(FileBytes("1N"), company);
  // The typed date stays in the session although neither transaction was stored.
  EXPECT_EQ(session.todaysDate, "01/15/27");
}

// A date may have 8 characters. The reply of 9 is refused but kept in the session, so the empty
// reply after it takes up the same date and is refused again.
TEST_F(JournalEntryTest, ADateTooLongStaysTodaysDateUntilReplaced) {
  StartCycle();
  for (const char* reply : {"123456789", "", "E"}) terminal.Reply(reply);
  EXPECT_EQ(Run(EnterJournalTransactions), Reentry::CycleStart);

  const Lines t = Transcript();
  ASSERT_EQ(t.size(), 12u);
  // clang-format off
  EXPECT_EQ(Lines(t.begin() + 6, t.end()), (Lines{
                                                "ENTER TRANSACTION DATE (EXIT=E)      123456789",
                                                "LENGTH OF DATE TOO LONG.  TRY AGAIN",
                                                "ENTER TRANSACTION DATE (EXIT=E)      ",
                                                "LENGTH OF DATE TOO LONG.  TRY AGAIN",
                                                "ENTER TRANSACTION DATE (EXIT=E)      E",
                                                "<CLEAR>",
                                            }));
  // clang-format on
  EXPECT_EQ(session.todaysDate, "123456789");
  // Leaving at the date question writes nothing, not even a first company record.
  EXPECT_EQ(FileBytes("1") + FileBytes("1N"), "");
}

// The last transaction number is the larger of a usable company count and the number of journal
// records, and 999 is the highest one stored. The cases reach it by the count alone, by the
// records alone, and by storing transaction 999 during the visit.
TEST_F(JournalEntryTest, AFullJournalIsRefusedWithoutAskingForADate) {
  struct Case {
    std::string last;                  // lastTransactionNumber as seeded
    std::size_t records;               // journal records as seeded
    std::vector<const char*> replies;  // one transaction to store first, or none
    std::string shownNumber;
  } cases[] = {
      {"999", 0, {}, "999 "},
      {" 5", 999, {}, "999 "},  // the journal's records count when the company lags behind
      {"998", 0, {"", "LAST ONE", "1", "10", "20", "Y"}, "998 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last);
    const std::string seeded(c.records * kRecordSize, 'J');
    dir.Write("1", seeded);
    // The name takes 40 bytes and the count 4, so the blanks fill up the count field: " 5" becomes
    // " 5  ".
    const std::string company = Rec("ACME" + B(36) + c.last + B(4 - c.last.size()));
    dir.Write("1N", company);
    StartCycle();
    terminal.ClearTranscript();
    for (const char* reply : c.replies) terminal.Reply(reply);
    EXPECT_EQ(Run(EnterJournalTransactions), Reentry::CycleStart);
    EXPECT_EQ(ended, "");  // no prompt beyond the script was asked
    EXPECT_FALSE(files.isOpen());

    const Lines t = Transcript();
    ASSERT_GE(t.size(), 7u);
    EXPECT_EQ(t[1], "LAST TRANSACTION NUMBER WAS NUMBER       " + c.shownNumber);
    EXPECT_EQ(t.back(), "THE JOURNAL IS FULL (999 TRANSACTIONS)");
    if (c.replies.empty()) {
      // Six lines show the last transaction and the seventh refuses, so no date question came
      // between.
      EXPECT_EQ(t.size(), 7u);
      EXPECT_EQ(FileBytes("1"), seeded);
      EXPECT_EQ(FileBytes("1N"), company);
    } else {
      EXPECT_EQ(Lines(t.end() - 3, t.end() - 1), (Lines{" ", " "}));
      const std::string journal = FileBytes("1");
      // The journal started empty, yet the count of 998 decides where the record goes: transaction
      // 999 begins at byte 998 * 128 = 127744 and makes the file 999 records long.
      ASSERT_EQ(journal.size(), 999 * kRecordSize);
      EXPECT_EQ(journal.substr(998 * kRecordSize),
                Rec("12/30/26LAST ONE            1         1020"));
      EXPECT_EQ(FileBytes("1N"), Rec("ACME" + B(36) + " 999"));
    }
  }
}

std::string AsText(const RecordBytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The entries of an audit log, its header line left out.
std::vector<AuditEntry> LogEntries(const std::string& log) {
  std::vector<AuditEntry> entries;
  for (std::size_t at = 0, end; (end = log.find('\n', at)) != std::string::npos; at = end + 1) {
    if (log[at] == '#') continue;
    const std::optional<AuditEntry> entry = ParseAuditLine(log.substr(at, end - at));
    // A line that cannot be parsed fails the test without stopping it and is left out of the
    // result.
    EXPECT_TRUE(entry.has_value()) << log.substr(at, end - at);
    if (entry) entries.push_back(*entry);
  }
  return entries;
}

// A count that is missing, unreadable, too large or behind gives way to the journal's 3 records,
// so RENT becomes transaction 4. A count of 5 is ahead and is kept, so RENT becomes transaction 6.
TEST_F(JournalEntryTest, EntryNeverWritesOverAStoredTransactionWhateverTheCompanyRecordHolds) {
  const std::string journal = Rec("01/01/27OPENING             1000      1030") +
                              Rec("01/02/27COFFEE              4.5       3010") +
                              Rec("01/03/27SALE                250       1020");
  const std::string name = "ACME" + B(36);
  struct Case {
    const char* what;
    std::string company;  // the company file as found
    long shown;           // LAST TRANSACTION NUMBER WAS NUMBER
    bool corrected;       // whether the audit log records a corrected count
  } cases[] = {
      {"an empty company file", "", 3, true},
      {"a count of 0", Rec(name + " 0  "), 3, true},
      {"a negative count", Rec(name + "-1  "), 3, true},
      {"a count that is no whole number", Rec(name + "0.5 "), 3, true},
      {"a count of 0xFF bytes", Rec(name + "\xFF\xFF\xFF\xFF"), 3, true},
      {"a count of the bytes of a binary NaN", Rec(name + std::string("\0\0\xC0\x7F", 4)), 3, true},
      {"a count the field cannot hold", Rec(name + "1000"), 3, true},
      {"a count behind the journal", Rec(name + " 2  "), 3, true},
      {"a count that agrees", Rec(name + " 3  "), 3, false},
      {"a count ahead of the journal", Rec(name + " 5  "), 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("1", journal);
    dir.Write("1A", "");
    dir.Write("1N", c.company);
    // The log of the previous case has to go, or its correction would be counted with this one's.
    std::remove("1.LOG");
    StartCycle();
    files.SetActivity("1 INPUT DATA");
    terminal.ClearTranscript();
    for (const char* reply : {"", "RENT", "500", "30", "10", "Y", "E"}) terminal.Reply(reply);
    EXPECT_EQ(Run(EnterJournalTransactions), Reentry::CycleStart);
    EXPECT_EQ(ended, "");

    const Lines t = Transcript();
    ASSERT_GE(t.size(), 3u);
    char shown[8];
    std::snprintf(shown, sizeof shown, "%3ld ", c.shown);
    EXPECT_EQ(t[1], "LAST TRANSACTION NUMBER WAS NUMBER     " + std::string(shown));
    // The transaction shown is the one stored under that number.
    EXPECT_EQ(t[2], "TRANSACTION              " + (c.shown == 3 ? Pad("SALE", 20) : B(20)));

    // A shown 3 gives 4 and a file of 4 * 128 = 512 bytes. A shown 5 gives 6: the new record
    // starts at byte 640, the file grows to 768 bytes, and numbers 4 and 5 are passed over.
    const long next = c.shown + 1;
    const std::string after = FileBytes("1");
    ASSERT_EQ(after.size(), next * kRecordSize);
    EXPECT_EQ(after.substr(0, journal.size()), journal);  // no stored transaction changed
    EXPECT_EQ(after.substr((next - 1) * kRecordSize),
              Rec("12/30/26RENT                500       3010"));
    const std::string company = FileBytes("1N");
    ASSERT_EQ(company.size(), kRecordSize);
    const std::string digits = std::to_string(next);
    EXPECT_EQ(company.substr(40, 4), " " + digits + B(3 - static_cast<int>(digits.size())));
    // Rewriting the count keeps the name, and a company file that was empty gets 40 NUL bytes in
    // its place.
    EXPECT_EQ(company.substr(0, 40), c.company.empty() ? std::string(40, '\0') : name);

    const std::vector<AuditEntry> entries = LogEntries(dir.Read("1.LOG"));
    if (c.corrected) {
      // One entry covers the whole change, from the record as found, taken as 128 zero bytes for
      // an empty file, to the record that already counts RENT. Ordinary writes are not logged, as
      // the case with an agreeing count shows.
      ASSERT_EQ(entries.size(), 1u);
      EXPECT_EQ(entries[0].activity, "1 INPUT DATA: LAST TRANSACTION NUMBER CORRECTED");
      EXPECT_EQ(entries[0].file, LedgerFile::Company);
      EXPECT_EQ(AsText(entries[0].after), company);
      EXPECT_EQ(AsText(entries[0].before),
                c.company.empty() ? std::string(kRecordSize, '\0') : c.company);
    } else {
      EXPECT_TRUE(entries.empty());
    }
  }
}

// Real file operations, except that every write to one named file fails with ENOSPC.
class FailingWrites : public ForwardingFileOps {
 public:
  explicit FailingWrites(std::string name) : failing_(std::move(name)) {}

  // Fails the way pwrite does, with -1 and errno set, because the expected message takes its
  // wording from ENOSPC. Other files are written for real, which lets a case stop between the two
  // writes of one transaction.
  ssize_t PWrite(int fd, const void* buffer, size_t count, off_t offset) override {
    if (NameOf(fd) == failing_) {
      errno = ENOSPC;
      return -1;
    }
    return ForwardingFileOps::PWrite(fd, buffer, count, offset);
  }

 private:
  std::string failing_;
};

// Tells the order of the two writes from what each failure leaves behind. If 1N fails, RENT is
// already in the journal; if 1 fails, neither file has changed. The reverse order could leave a
// count of 2 over a journal of one record.
TEST_F(JournalEntryTest, AFailedWriteNeverLeavesTheCompanyRecordCountingAMissingTransaction) {
  const std::string first = Rec("01/01/27OPENING             1000      1030");
  const std::string second = Rec("12/30/26RENT                500       3010");
  const std::string company = Rec("ACME" + B(36) + " 1  ");
  struct Case {
    std::string failingFile, message, journalAfter;
  } cases[] = {
      // The journal record is written first and stays; the company record keeps the old
      // count, and the next entry takes the record it does not count for the last one.
      {"1N", "CANNOT WRITE LEDGER FILE 1N: No space left on device", first + second},
      {"1", "CANNOT WRITE LEDGER FILE 1: No space left on device", first},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failingFile);
    dir.Write("1", first);
    dir.Write("1A", "");
    dir.Write("1N", company);
    // Declared in the order in which they depend on one another, so that they are destroyed in
    // reverse.
    FailingWrites ops(c.failingFile);
    LedgerFiles failing(ops);
    // Built by hand to use the failing files with the fixture's console, so the file number and
    // date must be set before the cycle starts.
    Session s(console, printer, failing);
    s.fileNumber = "1";
    s.todaysDate = "12/30/26";
    // Qualified because the fixture's own StartCycle, called without a session, hides the free
    // function.
    tallymore::StartCycle(s);
    for (const char* reply : {"", "RENT", "500", "30", "10", "Y"}) terminal.Reply(reply);
    std::string message;
    // The option is called directly and not through Run, so the exception that ends the run is
    // caught here. Without one, message stays empty and the comparison fails.
    try {
      EnterJournalTransactions(s);
    } catch (const RunEnded& e) {
      message = e.what();
    }
    EXPECT_EQ(message, c.message);
    // All six replies were used, so the failure came after the confirmation and not at an earlier
    // question.
    EXPECT_EQ(terminal.pending(), 0u);
    EXPECT_EQ(FileBytes("1"), c.journalAfter);
    EXPECT_EQ(FileBytes("1N"), company);
  }
}

}  // namespace
}  // namespace tallymore::testing
