// Journal entry (option 1) through the scripted console: whole dialogues against the
// transcript and the bytes of the journal and company files.
#include "options/journal/JournalEntry.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "ledger/AccountTable.h"
#include "options/journal/JournalFixtures.h"
#include "support/DialogueTest.h"
#include "support/ForwardingFileOps.h"

namespace tallymore::testing {
namespace {

const std::string kRule(57, '-');

using JournalEntryTest = DialogueTest;

TEST_F(JournalEntryTest, NewLedgerTakesThreeTransactionsInOneVisit) {
  SeedAccounts({{"10", "CASH", "A"}, {"20", "SALES", "R"}, {"30", "RENT", "E"}});
  StartCycle();
  for (const char* reply : {"", "RENT", "500", "30", "10", "Y",                 //
                            "01/02/27", "SALE", "1200.50", "10", "20", "Y",     //
                            "", "OFFICE", "ABC", "99", "10", "Y",               //
                            "E"})
    terminal.Reply(reply);
  EXPECT_EQ(Run(EnterJournalTransactions), Reentry::CycleStart);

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
  EXPECT_EQ(FileBytes("1"), Rec("12/30/26RENT                500       3010") +
                                Rec("01/02/27SALE                1200.50   1020") +
                                Rec("01/02/27OFFICE              ABC       9910"));
  // The name of a company record first written here keeps its NUL characters.
  EXPECT_EQ(FileBytes("1N"), Rec(std::string(40, '\0') + " 3  "));
  EXPECT_EQ(session.todaysDate, "01/02/27");
}

TEST_F(JournalEntryTest, TooLongRepliesAreAskedAgainAndOnlyYStores) {
  SeedCompany("ACME", "2");
  SeedAccounts({{"05", "CASH", "A"}, {"10", "BANK", "A"}, {"20", "SALES", "R"}});
  SeedJournal({{"01/01/27", "OPENING", "1000", "10", "30"},
               {"01/02/27", "COFFEE", "4.5", "30", "10"}});
  const std::string journal = FileBytes("1"), company = FileBytes("1N");
  StartCycle();
  for (const char* reply : {"01/15/27", "ABCDEFGHIJKLMNOPQRSTU", "ABCDEFGHIJKLMNOPQRST",
                            "12345678901", "E", "100", "5", "ABC", "20", "y",  //
                            "", "X", "1234567890", "10", "10", "N",            //
                            "", "E"})
    terminal.Reply(reply);
  EXPECT_EQ(Run(EnterJournalTransactions), Reentry::CycleStart);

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
  EXPECT_EQ(session.todaysDate, "01/15/27");
}

TEST_F(JournalEntryTest, ADateTooLongStaysTodaysDateUntilReplaced) {
  StartCycle();
  for (const char* reply : {"123456789", "", "E"}) terminal.Reply(reply);
  EXPECT_EQ(Run(EnterJournalTransactions), Reentry::CycleStart);

  const Lines t = Transcript();
  ASSERT_EQ(t.size(), 12u);
  EXPECT_EQ(Lines(t.begin() + 6, t.end()), (Lines{
                                                "ENTER TRANSACTION DATE (EXIT=E)      123456789",
                                                "LENGTH OF DATE TOO LONG.  TRY AGAIN",
                                                "ENTER TRANSACTION DATE (EXIT=E)      ",
                                                "LENGTH OF DATE TOO LONG.  TRY AGAIN",
                                                "ENTER TRANSACTION DATE (EXIT=E)      E",
                                                "<CLEAR>",
                                            }));
  EXPECT_EQ(session.todaysDate, "123456789");
  EXPECT_EQ(FileBytes("1") + FileBytes("1N"), "");
}

TEST_F(JournalEntryTest, AFullJournalIsRefusedWithoutAskingForADate) {
  struct Case {
    std::string last;                   // lastTransactionNumber as seeded
    std::vector<const char*> replies;   // one transaction to store first, or none
    std::string shownNumber;
  } cases[] = {
      {"999", {}, "999 "},
      {"1000", {}, "1000 "},
      {"998", {"", "LAST ONE", "1", "10", "20", "Y"}, "998 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last);
    dir.Write("1", "");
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
      EXPECT_EQ(t.size(), 7u);
      EXPECT_EQ(FileBytes("1"), "");
      EXPECT_EQ(FileBytes("1N"), company);
    } else {
      EXPECT_EQ(Lines(t.end() - 3, t.end() - 1), (Lines{" ", " "}));
      const std::string journal = FileBytes("1");
      ASSERT_EQ(journal.size(), 999 * kRecordSize);
      EXPECT_EQ(journal.substr(998 * kRecordSize),
                Rec("12/30/26LAST ONE            1         1020"));
      EXPECT_EQ(FileBytes("1N"), Rec("ACME" + B(36) + " 999"));
    }
  }
}

// Real file operations, except that every write to one named file fails with ENOSPC.
class FailingWrites : public ForwardingFileOps {
 public:
  explicit FailingWrites(std::string name) : failing_(std::move(name)) {}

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

TEST_F(JournalEntryTest, AFailedWriteNeverLeavesTheCompanyRecordCountingAMissingTransaction) {
  const std::string first = Rec("01/01/27OPENING             1000      1030");
  const std::string second = Rec("12/30/26RENT                500       3010");
  const std::string company = Rec("ACME" + B(36) + " 1  ");
  struct Case {
    std::string failingFile, message, journalAfter;
  } cases[] = {
      // The journal record is written first and stays; the company record keeps the old
      // count, so the next entry writes over the record that the count does not include.
      {"1N", "CANNOT WRITE LEDGER FILE 1N: No space left on device", first + second},
      {"1", "CANNOT WRITE LEDGER FILE 1: No space left on device", first},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failingFile);
    dir.Write("1", first);
    dir.Write("1A", "");
    dir.Write("1N", company);
    FailingWrites ops(c.failingFile);
    LedgerFiles failing(ops);
    Session s(console, printer, failing);
    s.fileNumber = "1";
    s.todaysDate = "12/30/26";
    tallymore::StartCycle(s);
    for (const char* reply : {"", "RENT", "500", "30", "10", "Y"}) terminal.Reply(reply);
    std::string message;
    try {
      EnterJournalTransactions(s);
    } catch (const RunEnded& e) {
      message = e.what();
    }
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(terminal.pending(), 0u);
    EXPECT_EQ(FileBytes("1"), c.journalAfter);
    EXPECT_EQ(FileBytes("1N"), company);
  }
}

}  // namespace
}  // namespace tallymore::testing
