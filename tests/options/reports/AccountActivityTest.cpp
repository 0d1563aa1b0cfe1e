// The account activity report (option 4) through the scripted console: whole dialogues
// compared line for line, the printer copy byte for byte, and the status words at their
// thresholds.
#include "options/reports/AccountActivity.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/DialogueTest.h"
#include "support/ExpectedLines.h"

namespace tallymore::testing {
namespace {

const std::string kCompany = "ACME HARDWARE";
const std::string kRule(63, '-');
const std::string kHeading = "  TN    DATE      DESCRIPTION               DEBIT        CREDIT";

const Lines kTitle = {
    Blanks(19) + Pad(kCompany, 40),
    Blanks(21) + "ACCOUNT ACTIVITY",
};

// The screen block header for the text that follows "ACCOUNT ".
Lines ScreenHeader(const std::string& account) {
  return {kRule, " ", " ", Blanks(19) + "ACCOUNT " + account, " ", kHeading, " "};
}

using AccountActivityTest = DialogueTest;

TEST_F(AccountActivityTest, OneAccountWithHardCopyShowsAndPrintsItsBlock) {
  SeedCompany(kCompany, " 4");
  SeedAccounts({{"10", "CASH", "A"}, {"20", "SALES", "R"}, {"30", "CAPITAL", "C"}});
  SeedJournal({
      {"01/02/26", "OPENING CAPITAL", "500", "10", "30"},
      {"01/05/26", "SALE", "120.5", "10", "20"},
      {"01/06/26", "OTHER", "9", "20", "30"},
      {"01/09/26", "RENT", "75", "40", "10"},
      {"01/10/26", "TRANSFER", "5", "10", "10"},  // debit and credit: listed once, as a debit
  });
  StartCycle();
  terminal.Reply("");  // anything but A asks for one account
  terminal.Reply("10");
  terminal.Reply("Y");
  terminal.Reply("");

  auto r = Run(AccountActivityReport);

  ASSERT_EQ(ended, "");
  EXPECT_EQ(r, Reentry::CycleStart);
  EXPECT_FALSE(files.isOpen());
  const std::string header = " 10 " + Pad("CASH", 20);  // the typed number's text form
  // clang-format off
  const Lines postings = {
      "  1     01/02/26  OPENING CAPITAL        " "   500.00     ",
      "  2     01/05/26  SALE                   " "   120.50     ",
      "  4     01/09/26  RENT                   " "                   75.00     ",
      "  5     01/10/26  TRANSFER               " "     5.00     ",
  };
  // clang-format on
  const std::string total = "ACCOUNT TOTAL IS     550.50   DEBIT";
  // clang-format off
  EXPECT_EQ(Transcript(), Concat({
                              {"<CLEAR>",
                               "ALL ACCOUNTS OR JUST ONE (A OR ENTER) ? ",
                               "WHAT ACCOUNT NUMBER    ? 10",
                               "DO YOU WANT A HARD COPY? Y",
                               "<CLEAR>"},
                              kTitle,
                              ScreenHeader(header),
                              postings,
                              {"    ", " ", Blanks(21) + total},
                              {"PRESS ENTER TO CONTINUE", "<CLEAR>"},
                          }));
  // clang-format on

  std::string print;
  for (const std::string& line : kTitle) print += line + "\r\n";
  print += Blanks(7) + kRule + "\r\n \r\n \r\n";
  print += Blanks(22) + "ACCOUNT " + header + "\r\n \r\n";
  for (const std::string& line : postings) print += Blanks(7) + line + "\r\n";
  print += " \r\n" + Blanks(21) + total + "\r\n";
  print += "\f\r\n";
  EXPECT_EQ(printerSink.bytes(), print);
}

TEST_F(AccountActivityTest, AllAccountsShowStoredNumbersAndMatchJournalTextsByValue) {
  SeedCompany(kCompany, " 3");
  SeedAccounts({{"5", "SUPPLIES", "E"}, {"-5", "NEGATIVE", "A"}});
  SeedJournal({
      {"01/03/26", "PAPER", "10", "05", "-5"},
      {"01/04/26", "REFUND", "4", "-5", "5"},
      {"01/05/26", "UNRELATED", "99", "20", "30"},
  });
  StartCycle();
  terminal.Reply("A");
  terminal.Reply("N");
  terminal.Reply("");

  auto r = Run(AccountActivityReport);

  EXPECT_EQ(r, Reentry::CycleStart);
  // clang-format off
  EXPECT_EQ(Transcript(), Concat({
                              {"<CLEAR>",
                               "ALL ACCOUNTS OR JUST ONE (A OR ENTER) ? A",
                               "DO YOU WANT A HARD COPY? N",
                               "<CLEAR>"},
                              kTitle,
                              ScreenHeader("5  " + Pad("SUPPLIES", 20)),
                              {"  1     01/03/26  PAPER                  " "    10.00     ",
                               "  2     01/04/26  REFUND                 "
                               "                    4.00     ",
                               "    ", " ", Blanks(21) + "ACCOUNT TOTAL IS       6.00   DEBIT"},
                              ScreenHeader("-5 " + Pad("NEGATIVE", 20)),
                              {"  1     01/03/26  PAPER                  "
                               "                   10.00     ",
                               "  2     01/04/26  REFUND                 " "     4.00     ",
                               "    ", " ", Blanks(21) + "ACCOUNT TOTAL IS       6.00   CREDIT"},
                              {"PRESS ENTER TO CONTINUE", "<CLEAR>"},
                          }));
  // clang-format on
  EXPECT_EQ(printerSink.bytes(), "");
}

// A printer that fails at the start of a printer line shows, on the screen, what was written
// before that line: the printer block header comes before the screen's, each posting and the
// closing lines go to the screen first, and the form feed follows the pause and comes before
// the files are closed and the screen cleared.
TEST_F(AccountActivityTest, APrinterFaultShowsTheOrderOfScreenAndPrinterLines) {
  SeedCompany(kCompany, " 1");
  SeedAccounts({{"10", "CASH", "A"}});
  SeedJournal({{"01/02/26", "SALE", "12", "10", "20"}});
  const std::string posting =
      "  1     01/02/26  SALE                   "
      "    12.00     ";
  const std::string total = Blanks(21) + "ACCOUNT TOTAL IS      12.00   DEBIT";
  StartCycle();
  for (const char* reply : {"A", "Y", ""}) terminal.Reply(reply);
  Run(AccountActivityReport);
  ASSERT_EQ(ended, "");
  const std::string printed = printerSink.bytes();

  // Printer lines: 0-1 title, 2-6 block header, 7 posting, 8-9 closing, 10 form feed.
  const struct {
    int printerLines;       // taken before the fault
    std::string lastShown;  // the last screen line by then
    bool paused;            // whether the pause had been answered
  } cases[] = {
      {2, kTitle[1], false},
      {7, posting, false},
      {8, total, false},
      {10, "PRESS ENTER TO CONTINUE", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printerLines);
    StartCycle();
    terminal.ClearTranscript();
    printerSink.Clear();
    printerSink.FailAfter(BytesOfLines(printed, c.printerLines), "Device Fault");
    for (const char* reply : {"A", "Y"}) terminal.Reply(reply);
    if (c.paused) terminal.Reply("");

    Run(AccountActivityReport);

    EXPECT_EQ(ended, "Device Fault");
    EXPECT_EQ(Transcript().back(), c.lastShown);
    EXPECT_TRUE(files.isOpen());
    EXPECT_EQ(terminal.pending(), 0u);
  }
}

TEST_F(AccountActivityTest, StatusWordAndTotalFollowTheThresholds) {
  struct Case {
    std::vector<JournalRecord> journal;  // postings between accounts 10 and 20
    const char* total;                   // the total line of account 10
  };
  auto debit = [](const char* amount) { return JournalRecord{"", "", amount, "10", "20"}; };
  auto credit = [](const char* amount) { return JournalRecord{"", "", amount, "20", "10"}; };
  const Case cases[] = {
      {{}, "      0.00   NO ENTRY"},
      {{debit("0.05")}, "      0.05   NO ENTRY"},
      {{credit("0.05")}, "      0.05   NO ENTRY"},
      {{debit("0.06")}, "      0.06   DEBIT"},
      {{credit("0.06")}, "      0.06   CREDIT"},
      {{debit("0.06"), credit("0.06")}, "      0.00   ZERO"},
      {{debit("100.00"), credit("100.0005")}, "      0.00   ZERO"},
      {{debit("100.00"), credit("100.01")}, "      0.01   CREDIT"},
      {{debit("-25.00")}, "     25.00   NO ENTRY"},
      {{debit("1E50")}, "% 170000.00D+33   DEBIT"},
  };
  int ledger = 0;
  for (const Case& c : cases) {
    session.fileNumber = "S" + std::to_string(++ledger);  // a fresh ledger per case
    SeedCompany(kCompany, " 0");
    SeedAccounts({{"10", "CASH", "A"}, {"20", "OTHER", "A"}});
    SeedJournal(c.journal);
    StartCycle();
    terminal.ClearTranscript();
    for (const char* reply : {"", "10", "N", ""}) terminal.Reply(reply);

    Run(AccountActivityReport);

    const Lines t = Transcript();
    ASSERT_GE(t.size(), 3u) << c.total;
    EXPECT_EQ(t[t.size() - 3], Blanks(21) + "ACCOUNT TOTAL IS " + c.total);
  }
}

TEST_F(AccountActivityTest, OnlyTheReplyNPreventsTheHardCopy) {
  SeedCompany(kCompany, " 0");
  SeedAccounts({{"10", "CASH", "A"}});
  const struct {
    const char* reply;
    bool printed;
  } cases[] = {{"N", false}, {"Y", true}, {"", true}, {"NO", true}, {"n", true}};
  for (const auto& c : cases) {
    StartCycle();
    printerSink.Clear();
    for (const char* reply : {"A", c.reply, ""}) terminal.Reply(reply);

    Run(AccountActivityReport);

    const std::string& bytes = printerSink.bytes();
    if (c.printed) {
      EXPECT_EQ(bytes.substr(0, kTitle[0].size() + 2), kTitle[0] + "\r\n") << c.reply;
      ASSERT_GE(bytes.size(), 3u);
      EXPECT_EQ(bytes.substr(bytes.size() - 3), "\f\r\n") << c.reply;
    } else {
      EXPECT_EQ(bytes, "") << c.reply;
    }
  }
}

TEST_F(AccountActivityTest, ANumberNoAccountHoldsIsRefusedAndAskedAgain) {
  SeedCompany(kCompany, " 0");
  SeedAccounts({{"10", "CASH", "A"}, {".5", "HALF", "A"}});
  SeedJournal({{"01/02/26", "COINS", "3", "1", "10"}});
  StartCycle();
  for (const char* reply : {"", "33", "10.4", ".5", "N", ""}) terminal.Reply(reply);

  Run(AccountActivityReport);

  // clang-format off
  EXPECT_EQ(Transcript(), Concat({
                              {"<CLEAR>",
                               "ALL ACCOUNTS OR JUST ONE (A OR ENTER) ? ",
                               "WHAT ACCOUNT NUMBER    ? 33",
                               "NO ACCOUNT HAS THAT NUMBER.  TRY AGAIN",
                               "WHAT ACCOUNT NUMBER    ? 10.4",
                               "NO ACCOUNT HAS THAT NUMBER.  TRY AGAIN",
                               "WHAT ACCOUNT NUMBER    ? .5",
                               "DO YOU WANT A HARD COPY? N",
                               "<CLEAR>"},
                              kTitle,
                              // .5 has index 1, so the journal's account 1 posts to it.
                              ScreenHeader(" .5 " + Pad("HALF", 20)),
                              {"  1     01/02/26  COINS                  " "     3.00     ",
                               "    ", " ", Blanks(21) + "ACCOUNT TOTAL IS       3.00   DEBIT"},
                              {"PRESS ENTER TO CONTINUE", "<CLEAR>"},
                          }));
  // clang-format on
}

TEST_F(AccountActivityTest, ZeroTypedWithoutAZeroAccountFindsAnEmptyEntryAndShowsNoBlock) {
  SeedCompany(kCompany, " 0");
  SeedAccounts({{"10", "CASH", "A"}, {"20", "SALES", "R"}});
  StartCycle();
  for (const char* reply : {"", "0", "Y", ""}) terminal.Reply(reply);

  Run(AccountActivityReport);

  // clang-format off
  EXPECT_EQ(Transcript(), Concat({
                              {"<CLEAR>",
                               "ALL ACCOUNTS OR JUST ONE (A OR ENTER) ? ",
                               "WHAT ACCOUNT NUMBER    ? 0",
                               "DO YOU WANT A HARD COPY? Y",
                               "<CLEAR>"},
                              kTitle,
                              {"PRESS ENTER TO CONTINUE", "<CLEAR>"},
                          }));
  // clang-format on
  EXPECT_EQ(printerSink.bytes(), kTitle[0] + "\r\n" + kTitle[1] + "\r\n\f\r\n");
}

// The fast path (the journal read once, each transaction's number, date and description laid
// out once) against the plain one (the journal read again for every account, each line laid
// out by its whole picture) over generated ledgers: account number texts that match by value
// ("5", " 5", "05", ".5", "1E"), duplicates, numbers no account holds, amounts of every
// form, all accounts or one, with and without a hard copy. Both must show and print the same.
TEST_F(AccountActivityTest, FastAndPlainPathsShowAndPrintTheSame) {
  const std::vector<std::string> numbers = {"10", "5", " 5", "05", "5 ", ".5", "1E", "-3",
                                            "99", "",  "A1", "&7", "1.", "20", "30", "7"};
  const std::vector<std::string> amounts = {"100",  "12.345", "1E3",   "-5",       "",
                                            "abc",  ".005",   "1.005", "99999999", "1e50",
                                            "0.05", "0.06",   "2.675", "1234567"};
  std::mt19937 random(4);
  auto pick = [&random](const std::vector<std::string>& from) {
    return from[random() % from.size()];
  };
  for (int ledger = 0; ledger < 60; ++ledger) {
    session.fileNumber = "L" + std::to_string(ledger);
    SeedCompany(kCompany, " 0");
    std::vector<AccountRecord> chart(1 + random() % 12);
    for (std::size_t i = 0; i < chart.size(); ++i) {
      chart[i] = {pick(numbers), "ACCOUNT " + std::to_string(i), "A"};
    }
    SeedAccounts(chart);
    // Mostly short journals; now and then the whole 1000 records the report reads.
    std::vector<JournalRecord> journal(ledger % 20 == 19 ? 1000 : random() % 40);
    for (JournalRecord& j : journal) {
      j = {"01/0" + std::to_string(1 + random() % 9) + "/26", "ENTRY " + std::to_string(random()),
           pick(amounts), pick(numbers), pick(numbers)};
    }
    SeedJournal(journal);

    std::vector<std::string> replies;
    if (random() % 3 == 0) {  // one account, by its number's value
      replies = {"", std::to_string(random() % 12), std::to_string(random() % 12), "10"};
    } else {
      replies = {"A"};
    }
    replies.push_back(random() % 2 ? "Y" : "N");
    replies.push_back("");

    std::vector<std::string> transcripts[2];
    std::string printed[2];
    for (Path path : {Path::Fast, Path::Plain}) {
      const int i = path == Path::Fast ? 0 : 1;
      terminal.ClearTranscript();
      printerSink.Clear();
      StartCycle();
      for (const std::string& reply : replies) terminal.Reply(reply);
      Run([path](Session& s) { return AccountActivityByPath(s, path); });
      while (terminal.pending() > 0) terminal.ReadKey(console.screen());  // replies left over
      transcripts[i] = Transcript();
      printed[i] = printerSink.bytes();
    }
    SCOPED_TRACE("ledger " + std::to_string(ledger));
    EXPECT_EQ(transcripts[0], transcripts[1]);
    EXPECT_EQ(printed[0], printed[1]);
  }
}

}  // namespace
}  // namespace tallymore::testing
