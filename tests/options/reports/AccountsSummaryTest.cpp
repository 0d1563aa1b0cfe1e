// The accounts summary (option 5) through the scripted console: a small business computed by
// hand, account numbers and amounts at the edges of the index and value rules, and the
// hard-copy rule.
#include "options/reports/AccountsSummary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DialogueTest.h"
#include "support/ExpectedLines.h"

namespace tallymore::testing {
namespace {

const std::string kHeading =
    "ACCT       NAME                     DEBIT       CREDIT  DEBIT - CREDIT";

// These four lines follow the clear screen. The printer copy can't reuse them, as it carries the
// date between the title and the blank line.
Lines ScreenHeadings(const std::string& company) {
  return {Blanks(19) + Pad(company, 40), Blanks(22) + "ACCOUNTS SUMMARY", " ", kHeading};
}

// The account lines of a transcript: everything between the column heading and the pause.
Lines AccountLines(const Lines& transcript) {
  Lines lines;
  bool in = false;
  // The heading line switches collection on without being collected itself. The pause is matched
  // by its start because the typed reply is echoed on the same line, as in "PRESS ENTER TO
  // RETURNX".
  for (const std::string& line : transcript) {
    if (line == kHeading) {
      in = true;
    } else if (line.starts_with("PRESS ENTER TO RETURN")) {
      in = false;
    } else if (in) {
      lines.push_back(line);
    }
  }
  return lines;
}

using AccountsSummaryTest = DialogueTest;

// Every posting has both sides in the chart, so the last column adds up to zero: 5425.70 + 3500 -
// 1750 - 5000 - 4085.75 + 1600 + 310.05.
TEST_F(AccountsSummaryTest, ASmallBusinessShowsAndPrintsItsTrialBalance) {
  const std::string company = "BAKER'S DOZEN CAFE";
  SeedCompany(company, " 10");
  SeedAccounts({
      {"10", "CASH", "A"},
      {"15", "EQUIPMENT", "A"},
      {"20", "LOAN PAYABLE", "L"},
      {"30", "OWNER CAPITAL", "C"},
      {"40", "SALES", "R"},
      {"50", "RENT EXPENSE", "E"},
      {"55", "SUPPLIES EXPENSE", "E"},
  });
  SeedJournal({
      {"01/02/26", "OWNER INVESTMENT", "5000.00", "10", "30"},
      {"01/03/26", "BANK LOAN", "2000", "10", "20"},
      {"01/04/26", "OVEN", "3500.00", "15", "10"},
      {"01/05/26", "JANUARY RENT", "800", "50", "10"},
      {"01/08/26", "FLOUR AND SUGAR", "245.75", "55", "10"},
      {"01/15/26", "WEEK 1-2 SALES", "1875.50", "10", "40"},
      {"01/20/26", "LOAN PAYMENT", "250", "20", "10"},
      {"01/29/26", "WEEK 3-4 SALES", "2210.25", "10", "40"},
      {"01/30/26", "PACKAGING", "64.30", "55", "10"},
      {"01/31/26", "FEBRUARY RENT", "800", "50", "10"},
  });
  StartCycle();
  // Replies are queued before the run and taken in order: this one answers the hard-copy question,
  // the empty one the pause.
  terminal.Reply("Y");
  terminal.Reply("");

  auto r = Run(AccountsSummary);

  // A run cut short leaves its fault text here, so stop before comparing lines that were never
  // written.
  ASSERT_EQ(ended, "");
  EXPECT_EQ(r, Reentry::MenuRedisplay);
  // The report goes back to the menu with the files still open, which lets the tests below run it
  // repeatedly after a single StartCycle.
  EXPECT_TRUE(files.isOpen());
  // CASH is debited 5000 + 2000 + 1875.50 + 2210.25 = 11085.75 and credited 3500 + 800 + 245.75 +
  // 250 + 64.30 + 800 = 5660.05, leaving 5425.70.
  const Lines lines = {
      "10         CASH                  11085.75      5660.05      5425.70   ",
      "15         EQUIPMENT              3500.00         0.00      3500.00   ",
      "20         LOAN PAYABLE            250.00      2000.00     -1750.00   ",
      "30         OWNER CAPITAL             0.00      5000.00     -5000.00   ",
      "40         SALES                     0.00      4085.75     -4085.75   ",
      "50         RENT EXPENSE           1600.00         0.00      1600.00   ",
      "55         SUPPLIES EXPENSE        310.05         0.00       310.05   ",
  };
  EXPECT_EQ(Transcript(), Concat({
                              {"DO YOU WANT A HARD COPY (Y OR N)? Y", "<CLEAR>"},
                              ScreenHeadings(company),
                              lines,
                              {"PRESS ENTER TO RETURN", "<CLEAR>"},
                          }));

  // The blank printer line holds one space, and the form feed has its own CR LF, so it counts as a
  // printer line of its own.
  std::string print = Blanks(19) + Pad(company, 40) + "\r\n" + Blanks(22) + "ACCOUNTS SUMMARY\r\n" +
                      "12/30/26\r\n \r\n" + kHeading + "\r\n";
  for (const std::string& line : lines) print += line + "\r\n";
  print += "\f\r\n";
  EXPECT_EQ(printerSink.bytes(), print);
}

TEST_F(AccountsSummaryTest, EdgeNumbersAndAmountsGiveTheirDefinedFigures) {
  SeedCompany("EDGES", " 7");
  // Output has one line per account record, not per index: 5 and 05 each get a line with the same
  // totals. The first column shows the index, so 05 appears as " 5" and AB as " 0".
  SeedAccounts({
      {"AB", "ODD LETTERS", "A"},
      {".5", "HALF", "A"},
      {"-5", "MINUS FIVE", "A"},
      {"5", "FIVE", "E"},
      {"05", "OH FIVE", "E"},
      {"  ", "BLANKS", "A"},
      {"70", "HUGE", "R"},
  });
  // "ABC" and the empty amount count as 0, and "1,000" is read only up to its comma, which gives
  // -5 its debit of 1.00. No account has number 99, so the credit side of 1E50 shows nowhere.
  SeedJournal({
      {"", "", "ABC", "AB", "70"},
      {"", "", "", "05", "AB"},
      {"", "", "-25.00", "5", ".5"},
      {"", "", "1,000", "-5", "  "},
      {"", "", "1E50", "70", "99"},
      {"", "", "40", "00", "-5"},
      {"", "", "12.34", "1", "05"},
  });
  StartCycle();
  terminal.Reply("N");
  terminal.Reply("");

  Run(AccountsSummary);

  // Index 0 (AB, 00, two blanks): 40 debited, 1 credited. Index 1 (.5 and 1): 12.34 debited,
  // -25 credited. Index 5 (5, 05): -25 debited, 12.34 credited. Accounts sharing an index
  // show the name of the first of them.
  EXPECT_EQ(AccountLines(Transcript()),
            (Lines{
                " 0         ODD LETTERS              40.00         1.00        39.00   ",
                " 1         HALF                     12.34       -25.00        37.34   ",
                "-5         MINUS FIVE                1.00        40.00       -39.00   ",
                " 5         FIVE                    -25.00        12.34       -37.34   ",
                " 5         FIVE                    -25.00        12.34       -37.34   ",
                " 0         ODD LETTERS              40.00         1.00        39.00   ",
                // Both overflows widen the line to exactly 80 columns, so its line end
                // leaves an empty row.
                "70         HUGE                % 170000.00D+33         0.00   "
                "% 170000.00D+33   ",
                "",
            }));
  EXPECT_EQ(printerSink.bytes(), "");
}

TEST_F(AccountsSummaryTest, RunTwiceGivesTheSameTotals) {
  SeedCompany("TWICE", " 2");
  SeedAccounts({{"AB", "LETTERS", "A"}, {"10", "CASH", "A"}});
  // The two blanks share index 0 with AB, so the 2 credited to them appears on the LETTERS line.
  SeedJournal({{"", "", "7.5", "AB", "10"}, {"", "", "2", "10", "  "}});
  StartCycle();
  const Lines expected = {
      " 0         LETTERS                   7.50         2.00         5.50   ",
      "10         CASH                      2.00         7.50        -5.50   ",
  };
  // Both runs share one cycle. Totals carried over from the first would make the second show
  // LETTERS with 15.00 debited instead of 7.50.
  for (int run = 1; run <= 2; ++run) {
    // Without this, AccountLines would gather the lines of both runs.
    terminal.ClearTranscript();
    terminal.Reply("N");
    terminal.Reply("");
    EXPECT_EQ(Run(AccountsSummary), Reentry::MenuRedisplay);
    EXPECT_EQ(AccountLines(Transcript()), expected) << "run " << run;
  }
}

TEST_F(AccountsSummaryTest, OnlyTheReplyNPreventsTheHardCopyWhichEndsWithAFormFeed) {
  SeedCompany("COPY", " 0");
  StartCycle();  // an empty accounts file: headings, then the pause
  const std::string print = Blanks(19) + Pad("COPY", 40) + "\r\n" + Blanks(22) +
                            "ACCOUNTS SUMMARY\r\n12/30/26\r\n \r\n" + kHeading + "\r\n\f\r\n";
  // Only the exact capital N counts as a refusal; an empty reply, "NO" and a small n all print.
  const struct {
    const char* reply;
    bool printed;
  } cases[] = {{"N", false}, {"Y", true}, {"", true}, {"NO", true}, {"n", true}};
  for (const auto& c : cases) {
    printerSink.Clear();
    terminal.ClearTranscript();
    terminal.Reply(c.reply);
    terminal.Reply("");

    Run(AccountsSummary);

    EXPECT_EQ(printerSink.bytes(), c.printed ? print : "") << c.reply;
    EXPECT_EQ(Transcript(),
              Concat({{std::string("DO YOU WANT A HARD COPY (Y OR N)? ") + c.reply, "<CLEAR>"},
                      ScreenHeadings("COPY"),
                      {"PRESS ENTER TO RETURN", "<CLEAR>"}}))
        << c.reply;
  }
}

// A printer that fails at the start of a printer line shows, on the screen, what was written
// before it: the screen headings come before the printer's, each account line goes to the
// screen first, and the form feed comes after the pause and the clear screen.
TEST_F(AccountsSummaryTest, APrinterFaultShowsTheOrderOfScreenAndPrinterLines) {
  SeedCompany("ORDER", " 1");
  SeedAccounts({{"10", "CASH", "A"}, {"20", "SALES", "R"}});
  SeedJournal({{"", "", "12", "10", "20"}});
  StartCycle();
  // A run without a fault comes first, because its bytes are the measure for placing the faults
  // below.
  terminal.Reply("Y");
  terminal.Reply("");
  Run(AccountsSummary);
  ASSERT_EQ(ended, "");
  const std::string printed = printerSink.bytes();

  // Printer lines: 0-4 headings, 5-6 the accounts, 7 the form feed.
  const struct {
    // Also the zero-based number of the line that fails: with 5, the five headings are printed and
    // the CASH line is on the screen but not on paper.
    int printerLines;  // taken before the fault
    std::string lastShown;
    bool paused;
  } cases[] = {
      {0, kHeading, false},
      {5, "10         CASH                     12.00         0.00        12.00   ", false},
      {6, "20         SALES                     0.00        12.00       -12.00   ", false},
      {7, "<CLEAR>", true},
  };
  // The next case follows a fault without a new StartCycle, so a fault must leave the session able
  // to run the report again.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printerLines);
    terminal.ClearTranscript();
    printerSink.Clear();
    printerSink.FailAfter(BytesOfLines(printed, c.printerLines), "Device Fault");
    terminal.Reply("Y");
    // Queued only where the run gets as far as the pause; otherwise the reply would be left over
    // and the pending check below would fail.
    if (c.paused) terminal.Reply("");

    Run(AccountsSummary);

    EXPECT_EQ(ended, "Device Fault");
    EXPECT_EQ(Transcript().back(), c.lastShown);
    // Nothing left over shows that the run reached just the prompts expected before the fault.
    EXPECT_EQ(terminal.pending(), 0u);
  }
}

TEST_F(AccountsSummaryTest, APauseReplyThatIsNotANumberIsAskedAgain) {
  SeedCompany("PAUSE", " 0");
  StartCycle();
  // N declines the hard copy, X is refused at the pause, and 5 is accepted there and ends it as
  // Enter does.
  for (const char* reply : {"N", "X", "5"}) terminal.Reply(reply);

  auto r = Run(AccountsSummary);

  EXPECT_EQ(r, Reentry::MenuRedisplay);
  const Lines t = Transcript();
  // The last four lines are enough: the refused reply, the message, the prompt shown again with
  // its reply, and the closing clear screen.
  EXPECT_EQ(Lines(t.end() - 4, t.end()), (Lines{"PRESS ENTER TO RETURNX", "?Redo from start",
                                                "PRESS ENTER TO RETURN5", "<CLEAR>"}));
}

}  // namespace
}  // namespace tallymore::testing
