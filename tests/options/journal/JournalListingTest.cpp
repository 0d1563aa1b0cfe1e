// Journal listing (option 2) through the scripted console: the questions, the screen lines
// and the exact bytes of the paged hard copy.
#include "options/journal/JournalListing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "options/journal/JournalFixtures.h"
#include "support/DialogueTest.h"

namespace tallymore::testing {
namespace {

// Runs the listing option on seeded journals and compares the screen and the printer output
// separately. List clears both, starts a cycle, queues the replies and runs the option; Listed
// then cuts the transaction lines out of the transcript. The expected hard copy is put together
// the same way throughout: PrinterHeading, each listing line behind a margin of 7 blanks, and a
// closing form feed. Because List resets the output, one test can run the option several times.
const std::string kHeading = "NUMBR   DATE    TRANSACTION            AMOUNT     DEBIT   CREDIT";
const std::string kFirstQuestion = "STARTING FROM FIRST ENTRY (Y OR N)      ? ";
const std::string kNumberQuestion = "STARTING FROM WHAT TRANSACTION NUMBER  ? ";
// Has no blank at its end, so a reply of N appears in the transcript as "(E=EXIT)N".
const std::string kHardCopyQuestion = "DO YOU WANT A HARD COPY (Y OR N)  (E=EXIT)";

// clang-format off
const std::vector<JournalRecord> kFive = {
    {"01/01/27", "OPENING", "ABC", "10", "30"},  {"01/02/27", "COFFEE", "", "30", "10"},
    {"01/03/27", "RENT", "12.5", "30", "10"},    {"01/04/27", "REFUND", "-40", "10", "20"},
    {"01/05/27", "BIG SALE", "1234567", "10", "20"},
};
// clang-format on
// Their listing lines, column by column: number, date, description, amount, the accounts.
// clang-format off
const Lines kFiveLines = {
    "  1    " "01/01/27 " "OPENING              " "     0.00     " "10       " "30       ",
    "  2    " "01/02/27 " "COFFEE               " "     0.00     " "30       " "10       ",
    "  3    " "01/03/27 " "RENT                 " "    12.50     " "30       " "10       ",
    "  4    " "01/04/27 " "REFUND               " "   -40.00     " "10       " "20       ",
    "  5    " "01/05/27 " "BIG SALE             " "%1234567.00     " "10       " "20       ",
};
// clang-format on

std::string ScreenHeading() {
  return B(19) + "ACME" + B(36) + "\n" + B(22) + "GENERAL JOURNAL\n \n" + B(27) + "12/30/26\n \n";
}

// Paper differs from the screen: lines end in CR LF, the date and the table start behind 7 blanks,
// and a rule of 64 dashes, as wide as the column heading, stands above that heading.
std::string PrinterHeading() {
  return B(19) + "ACME" + B(36) + "\r\n \r\n" + B(22) + "GENERAL JOURNAL\r\n \r\n" + B(7) +
         "12/30/26\r\n \r\n" + B(7) + std::string(64, '-') + "\r\n" + B(7) + kHeading + "\r\n";
}

std::string Joined(const Lines& lines, std::size_t from) {
  std::string all;
  for (std::size_t i = from; i < lines.size(); ++i) all += lines[i] + "\n";
  return all;
}

class JournalListingTest : public DialogueTest {
 protected:
  // Runs the option with the replies; the transcript then starts with this run.
  std::optional<Reentry> List(const std::vector<std::string>& replies) {
    terminal.ClearTranscript();
    printerSink.Clear();
    StartCycle();
    for (const std::string& r : replies) terminal.Reply(r);
    return Run(JournalListing);
  }
  // The listing lines of the last run: between the column heading and the ending.
  Lines Listed() const {
    const Lines t = Transcript();
    auto from = std::find(t.begin(), t.end(), kHeading);
    auto to = std::find(t.begin(), t.end(), "PRESS ENTER TO CONTINUE");
    // The marker keeps a run without a listing apart from a listing with no transactions, which
    // gives an empty result. If only the ending is missing, everything after the column heading is
    // returned, so the comparison still fails.
    if (from == t.end() || to < from) return {"(no listing)"};
    return Lines(from + 1, to);
  }
};

TEST_F(JournalListingTest, ListsEveryTransactionOnTheScreenAndTheHardCopy) {
  SeedCompany("ACME", "5");
  // Amounts that are no number, ABC and the empty one, are listed as 0.00. 1234567.00 needs 10
  // characters in a field of 9, so it is printed in full behind a % and pushes the accounts two
  // columns right.
  SeedJournal(kFive);
  EXPECT_EQ(List({"", "", ""}), Reentry::CycleStart);

  const Lines t = Transcript();
  // Two questions, the cleared screen, five heading lines, the column heading, five transactions,
  // the closing prompt and a second clear make 16.
  ASSERT_EQ(t.size(), 16u);
  EXPECT_EQ(Lines(t.begin(), t.begin() + 3), (Lines{kFirstQuestion, kHardCopyQuestion, "<CLEAR>"}));
  EXPECT_EQ(Joined(t, 3), ScreenHeading() + kHeading + "\n" + Joined(kFiveLines, 0) +
                              "PRESS ENTER TO CONTINUE\n<CLEAR>\n");

  std::string printed = PrinterHeading();
  for (const std::string& line : kFiveLines) printed += B(7) + line + "\r\n";
  EXPECT_EQ(printerSink.bytes(), printed + "\f\r\n");
  EXPECT_FALSE(files.isOpen());
}

TEST_F(JournalListingTest, AnEmptyJournalPrintsTheHeadingAndTheFormFeed) {
  SeedCompany("ACME", "0");
  EXPECT_EQ(List({"Y", "Y", ""}), Reentry::CycleStart);
  EXPECT_EQ(Listed(), Lines{});
  EXPECT_EQ(printerSink.bytes(), PrinterHeading() + "\f\r\n");
}

TEST_F(JournalListingTest, HardCopyOfHundredTwentyTransactionsBreaksPagesBefore50And100) {
  std::vector<JournalRecord> journal;
  // std::to_string gives six decimals, so the largest amount, 150.000000, just fills the 10-byte
  // amount field.
  for (int i = 1; i <= 120; ++i)
    journal.push_back({"D" + std::to_string(i), "ITEM " + std::to_string(i),
                       std::to_string(i * 1.25), "10", "20"});
  SeedCompany("ACME", "120");
  SeedJournal(journal);
  EXPECT_EQ(List({"", "Y", ""}), Reentry::CycleStart);

  std::string expected = PrinterHeading();
  Lines screen;
  for (int i = 1; i <= 120; ++i) {
    char line[100];
    std::snprintf(line, sizeof line, "%3d    %-8s %-20s %9.2f     %-2s       %-2s       ", i,
                  journal[i - 1].date.c_str(), journal[i - 1].description.c_str(), i * 1.25, "10",
                  "20");
    // The form feed goes out before transactions 50 and 100, so the pages hold 49, 50 and 21
    // transactions. The heading is not repeated on the later pages.
    if (i == 50 || i == 100) expected += "\f\r\n";
    expected += B(7) + line + "\r\n";
    screen.push_back(line);
  }
  EXPECT_EQ(printerSink.bytes(), expected + "\f\r\n");
  EXPECT_EQ(Listed(), screen);  // the screen scrolls on without breaks
}

// Only an empty reply or Y skips the number question; YES and y lead to it just as N does. A start
// of 2.5 begins at transaction 3, one past the end lists nothing, and zero, a negative number or
// an empty reply begins at the first.
TEST_F(JournalListingTest, StartingNumberChoosesTheFirstTransactionListed) {
  SeedCompany("ACME", "5");
  SeedJournal(kFive);
  struct Case {
    std::vector<std::string> replies;  // before the hard-copy reply
    std::vector<int> listed;
  } cases[] = {
      {{""}, {1, 2, 3, 4, 5}},           {{"Y"}, {1, 2, 3, 4, 5}},
      {{"N", "2"}, {2, 3, 4, 5}},        {{"N", "7"}, {}},
      {{"N", "0"}, {1, 2, 3, 4, 5}},     {{"YES", ""}, {1, 2, 3, 4, 5}},
      {{"N", "-3"}, {1, 2, 3, 4, 5}},    {{"y", "2.5"}, {3, 4, 5}},
      {{"N", "0.3"}, {1, 2, 3, 4, 5}},    // names no record: from the first
      {{"N", "40000"}, {1, 2, 3, 4, 5}},  // beyond every record number: from the first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.replies.back());
    std::vector<std::string> replies = c.replies;
    replies.push_back("N");
    replies.push_back("");
    EXPECT_EQ(List(replies), Reentry::CycleStart);

    Lines questions = {kFirstQuestion + c.replies[0]};
    // A second reply in the case means that the number question was asked and must show up between
    // the other two.
    if (c.replies.size() > 1) questions.push_back(kNumberQuestion + c.replies[1]);
    questions.push_back(kHardCopyQuestion + "N");
    const Lines t = Transcript();
    ASSERT_GE(t.size(), questions.size());
    EXPECT_EQ(Lines(t.begin(), t.begin() + questions.size()), questions);

    Lines expected;
    for (int n : c.listed) expected.push_back(kFiveLines[n - 1]);
    EXPECT_EQ(Listed(), expected);
    EXPECT_EQ(printerSink.bytes(), "");
  }
}

TEST_F(JournalListingTest, OnlyNAndEAskForNoHardCopy) {
  SeedCompany("ACME", "5");
  SeedJournal(kFive);
  // A small n or e counts as yes: the hard copy is printed and the option still runs to its end.
  for (const std::string reply : {"", "Y", "YES", "n", "e", "N"}) {
    SCOPED_TRACE("reply '" + reply + "'");
    EXPECT_EQ(List({"", reply, ""}), Reentry::CycleStart);
    EXPECT_EQ(printerSink.bytes().empty(), reply == "N");
    EXPECT_EQ(Listed().size(), 5u);
  }
}

// Unlike a finished listing, E returns MenuRedisplay and closes nothing. The page heading is
// written only after the reply, which is why it follows the three questions, and the column
// heading never appears.
TEST_F(JournalListingTest, ExitAtTheHardCopyQuestionLeavesTheHeadingAndTheFilesOpen) {
  SeedCompany("ACME", "5");
  SeedJournal(kFive);
  EXPECT_EQ(List({"N", "2", "E"}), Reentry::MenuRedisplay);

  const Lines t = Transcript();
  ASSERT_EQ(t.size(), 9u);
  EXPECT_EQ(Joined(t, 3), "<CLEAR>\n" + ScreenHeading());
  EXPECT_EQ(Row(1), B(19) + "ACME");
  EXPECT_EQ(Row(2), B(22) + "GENERAL JOURNAL");
  EXPECT_EQ(Row(3), "");
  EXPECT_EQ(Row(4), B(27) + "12/30/26");
  EXPECT_EQ(Row(5), "");
  // Five heading lines were written, so the cursor waits at the start of the sixth.
  EXPECT_EQ(console.screen().row(), 6);
  EXPECT_EQ(console.screen().column(), 1);
  EXPECT_TRUE(files.isOpen());
  EXPECT_EQ(printerSink.bytes(), "");
}

// A journal of 1001 records followed by half a record, with 8-bit bytes and filled reserved
// bytes in record 999, and a company record counting only 5 of them.
std::string StrangeJournal() {
  std::string bytes;
  for (int n = 1; n <= 1001; ++n) {
    RecordBytes r = JournalRecord{"01/01/27", "ITEM", "1", "10", "20"}.Encode();
    std::string record(r.begin(), r.end());
    if (n == 999) {
      // Overwrites the first 5 bytes of the description, which starts after the 8-byte date.
      record.replace(8, 5, "\xC9T\xC9 \xFF");
      // The fields end at byte 42, and the other 86 bytes fill the record to 128. They must
      // neither show in the listing nor be changed by it.
      record.replace(42, 86, std::string(86, 'Z'));
    }
    bytes += record;
  }
  return bytes + std::string(50, 'Q');
}

// The company's count of 5 does not limit the listing. It stops after transaction 1000 although
// record 1001 is whole.
TEST_F(JournalListingTest, AJournalNotWrittenHereIsListedUpToTransaction1000) {
  SeedCompany("ACME", "5");
  dir.Write("1", StrangeJournal());
  EXPECT_EQ(List({"N", "998", "", ""}), Reentry::CycleStart);

  const std::string tail =
      "01/01/27 "
      "ITEM                 "
      "     1.00     "
      "10       20       ";
  const Lines expected = {
      "998    " + tail,
      "999    01/01/27 \xC9T\xC9 \xFF" + B(16) + "     1.00     10       20       ",
      "%1000    " + tail,  // the number overflows its field and pushes the line right
  };
  EXPECT_EQ(Listed(), expected);
  std::string printed = PrinterHeading();
  for (const std::string& line : expected) printed += B(7) + line + "\r\n";
  EXPECT_EQ(printerSink.bytes(), printed + "\f\r\n");
  EXPECT_EQ(FileBytes("1"), StrangeJournal());

  // A record cut short by the end of the file ends the listing like a missing one.
  dir.Write("1", StrangeJournal().substr(0, 3 * kRecordSize + 60));
  // The 60 bytes left of record 4 include all 42 field bytes, and still it is not listed: a record
  // counts only when whole.
  EXPECT_EQ(List({"", "N", ""}), Reentry::CycleStart);
  EXPECT_EQ(Listed(), (Lines{"  1    " + tail, "  2    " + tail, "  3    " + tail}));
}

// Past 1000 the listing does not run on from its start, but shows the one record asked for.
TEST_F(JournalListingTest, AStartingNumberAbove1000ListsThatOneTransactionOnly) {
  SeedCompany("ACME", "5");
  dir.Write("1", StrangeJournal());
  EXPECT_EQ(List({"N", "1001", "N", ""}), Reentry::CycleStart);
  EXPECT_EQ(Listed(),
            Lines{"%1001    01/01/27 ITEM                      1.00     10       20       "});
}

// A journal of `count` whole records, transaction n with the description ITEM n and the
// amount n.
std::string NumberedJournal(int count) {
  std::string bytes;
  for (int n = 1; n <= count; ++n) {
    const std::string number = std::to_string(n);
    const RecordBytes r = JournalRecord{"01/01/27", "ITEM " + number, number, "10", "20"}.Encode();
    bytes.append(r.begin(), r.end());
  }
  return bytes;
}

// Records up to 1005 exist, so a start of 1002 that lists only 1002 shows that the listing stops
// by rule and not at the end of the file. The hard copy follows the same rule, and for 1006 it
// holds just the heading and the form feed.
TEST_F(JournalListingTest, AStartingNumberPastTheRecordsTheReportsReadListsThatRecord) {
  SeedCompany("ACME", "5");
  dir.Write("1", NumberedJournal(1005));
  struct Case {
    const char* start;
    Lines listed;
  } cases[] = {
      {"1001", {"%1001    01/01/27 ITEM 1001              1001.00     10       20       "}},
      {"1002", {"%1002    01/01/27 ITEM 1002              1002.00     10       20       "}},
      {"1005", {"%1005    01/01/27 ITEM 1005              1005.00     10       20       "}},
      {"1006", {}},  // beyond the end of the journal
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    EXPECT_EQ(List({"N", c.start, "Y", ""}), Reentry::CycleStart);
    EXPECT_EQ(Listed(), c.listed);
    std::string printed = PrinterHeading();
    for (const std::string& line : c.listed) printed += B(7) + line + "\r\n";
    EXPECT_EQ(printerSink.bytes(), printed + "\f\r\n");
  }
  EXPECT_EQ(FileBytes("1"), NumberedJournal(1005));
}

}  // namespace
}  // namespace tallymore::testing
