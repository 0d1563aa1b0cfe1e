// Option 7 through the scripted console: the screen listing, the hard copy, and accounts files
// this program did not write.
#include "options/accounts/ChartListing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options/accounts/ChartFixtures.h"
#include "support/DialogueTest.h"

namespace tallymore::testing {
namespace {

const std::string kQuestion = "DO YOU WANT A HARD COPY (Y OR N)? ";
const std::string kPause = "PRESS ENTER TO CONTINUE";

Lines ScreenHeading(const std::string& company40) {
  return {ScriptedTerminal::kClearMarker,
          std::string(13, ' ') + company40,
          std::string(13, ' ') + "CODE OF ACCOUNTS",
          " ",
          "SEQUENCE   ACCOUNT            ACCOUNT                  ACCOUNT ",
          "NUMBER     NUMBER             NAME                     TYPE"};
}

std::string PrinterHeading(const std::string& company40, const std::string& date) {
  return std::string(13, ' ') + company40 + "\r\n" + std::string(13, ' ') + "CODE OF ACCOUNTS\r\n" +
         date + "\r\n" + std::string(52, '-') + "\r\n" + " \r\n" +
         "       SEQUENCE   ACCOUNT    ACCOUNT              ACCOUNT \r\n" +
         "       NUMBER     NUMBER     NAME                 TYPE \r\n";
}

class ChartListingTest : public DialogueTest {};

TEST_F(ChartListingTest, HardCopyListsEveryRecordOnBothChannelsAtTheirColumns) {
  SeedCompany("ACME TRADING", " 7");
  SeedAccounts({{"10", "CASH", "A"}, {"", "NO NUMBER", "L"}, {"5", "SALES", "R"}});
  StartCycle();
  terminal.Reply("Y");
  terminal.Reply("");
  const auto r = Run(ListChartOfAccounts);

  EXPECT_EQ(ended, "");
  EXPECT_EQ(r, Reentry::MenuRedisplay);
  EXPECT_TRUE(files.isOpen());
  const std::string company = Pad("ACME TRADING", 40);
  // clang-format off
  const Lines expected = Concat({
      {kQuestion + "Y"},
      ScreenHeading(company),
      {At({{1, " 1 "}, {15, "10"}, {29, Pad("CASH", 20)}, {57, "A"}}),
       At({{1, " 2 "}, {15, "  "}, {29, Pad("NO NUMBER", 20)}, {57, "L"}}),
       At({{1, " 3 "}, {15, "5 "}, {29, Pad("SALES", 20)}, {57, "R"}}),
       kPause, ScriptedTerminal::kClearMarker},
  });
  // clang-format on
  EXPECT_EQ(Transcript(), expected);
  EXPECT_EQ(printerSink.bytes(),
            PrinterHeading(company, "12/30/26") +
                At({{8, " 1 "}, {21, "10"}, {30, Pad("CASH", 20)}, {53, "A"}}) + "\r\n" +
                At({{8, " 2 "}, {21, "  "}, {30, Pad("NO NUMBER", 20)}, {53, "L"}}) + "\r\n" +
                At({{8, " 3 "}, {21, "5 "}, {30, Pad("SALES", 20)}, {53, "R"}}) + "\r\n" +
                "\f\r\n");
}

TEST_F(ChartListingTest, TheScreenAtThePauseHoldsHeadingsAndLinesAtTheirColumns) {
  SeedCompany("ACME TRADING", " 7");
  SeedAccounts({{"10", "CASH", "A"}, {"7", "RENT", "E"}});
  StartCycle();
  terminal.Reply("N");  // the script ends at the pause, leaving the screen as it stands
  Run(ListChartOfAccounts);
  EXPECT_EQ(ended, "*Break*");
  const Lines rows = {Row(1), Row(2), Row(3), Row(4), Row(5), Row(6), Row(7), Row(8), Row(9)};
  EXPECT_EQ(rows, (Lines{At({{14, "ACME TRADING"}}), At({{14, "CODE OF ACCOUNTS"}}), "",
                         "SEQUENCE   ACCOUNT            ACCOUNT                  ACCOUNT",
                         "NUMBER     NUMBER             NAME                     TYPE",
                         At({{2, "1"}, {15, "10"}, {29, "CASH"}, {57, "A"}}),
                         At({{2, "2"}, {15, "7"}, {29, "RENT"}, {57, "E"}}), kPause, ""}));
}

TEST_F(ChartListingTest, OnlyTheExactReplyYGivesAHardCopy) {
  SeedAccounts({{"10", "CASH", "A"}});
  for (const std::string reply : {"y", "YES", "", "N", " Y2"}) {
    SCOPED_TRACE("reply [" + reply + "]");
    StartCycle();
    terminal.ClearTranscript();
    terminal.Reply(reply);
    terminal.Reply("");
    EXPECT_EQ(Run(ListChartOfAccounts), Reentry::MenuRedisplay);
    EXPECT_EQ(printerSink.bytes(), "");
    const Lines t = Transcript();
    ASSERT_EQ(t.size(), 10u);
    EXPECT_EQ(t[7], At({{1, " 1 "}, {15, "10"}, {29, Pad("CASH", 20)}, {57, "A"}}));
  }
}

TEST_F(ChartListingTest, AnEmptyFileGivesTheHeadingsAndTheNullCompanyNameAsBlanks) {
  StartCycle();  // a new ledger: the company record is a zero record
  terminal.Reply("Y");
  terminal.Reply("ABC");  // a numeric reply: asked again
  terminal.Reply("");
  EXPECT_EQ(Run(ListChartOfAccounts), Reentry::MenuRedisplay);
  EXPECT_EQ(Transcript(),
            Concat({{kQuestion + "Y"},
                    ScreenHeading(std::string(40, ' ')),
                    {kPause + "ABC", "?Redo from start", kPause, ScriptedTerminal::kClearMarker}}));
  // The printer receives the NUL characters of the name unchanged.
  EXPECT_EQ(printerSink.bytes(), PrinterHeading(std::string(40, '\0'), "12/30/26") + "\f\r\n");
}

TEST_F(ChartListingTest, AHundredAccountsAreListedAndNoMore) {
  std::vector<AccountRecord> accounts;
  for (int i = 1; i <= 120; ++i) accounts.push_back({std::to_string(i % 100), "ACCOUNT", "A"});
  SeedAccounts(accounts);
  StartCycle();
  terminal.Reply("Y");
  terminal.Reply("");
  EXPECT_EQ(Run(ListChartOfAccounts), Reentry::MenuRedisplay);

  const Lines t = Transcript();
  ASSERT_EQ(t.size(), 1u + 6 + 100 + 2);
  EXPECT_EQ(t[7], At({{1, " 1 "}, {15, "1 "}, {29, Pad("ACCOUNT", 20)}, {57, "A"}}));
  EXPECT_EQ(t[106], At({{1, " 100 "}, {15, "0 "}, {29, Pad("ACCOUNT", 20)}, {57, "A"}}));
  EXPECT_EQ(t[107], kPause);
  const std::string& bytes = printerSink.bytes();
  const std::string last =
      At({{8, " 100 "}, {21, "0 "}, {30, Pad("ACCOUNT", 20)}, {53, "A"}}) + "\r\n\f\r\n";
  ASSERT_GE(bytes.size(), last.size());
  EXPECT_EQ(bytes.substr(bytes.size() - last.size()), last);
  EXPECT_EQ(bytes.find(" 101 "), std::string::npos);
}

TEST_F(ChartListingTest, FilesNotWrittenByThisProgramAreListedAsTheyStand) {
  // Record 1 has a NUL and an 8-bit byte in its name, record 2 is all zero bytes, and a
  // partial record 3 of 50 bytes ends the file.
  std::string name1 = Pad("CAF\xC9", 20);
  name1[5] = '\0';
  std::string file = AccountBytes("10", name1, "A") + std::string(128, '\0') + std::string(50, 'Z');
  dir.Write("1A", file);
  StartCycle();
  terminal.Reply("Y");
  terminal.Reply("");
  EXPECT_EQ(Run(ListChartOfAccounts), Reentry::MenuRedisplay);

  std::string shown1 = name1;
  shown1[5] = ' ';
  const Lines t = Transcript();
  ASSERT_EQ(t.size(), 1u + 6 + 2 + 2);
  EXPECT_EQ(t[7], At({{1, " 1 "}, {15, "10"}, {29, shown1}, {57, "A"}}));
  EXPECT_EQ(t[8], At({{1, " 2 "}, {15, "  "}, {29, std::string(20, ' ')}, {57, " "}}));
  EXPECT_EQ(t[9], kPause);
  // A NUL reaches the printer but takes no column, so the next column move adds a blank.
  const std::string line1 =
      At({{8, " 1 "}, {21, "10"}, {30, name1}}) + std::string(4, ' ') + "A\r\n";
  const std::string line2 = At({{8, " 2 "}, {21, ""}}) + std::string(2, '\0') +
                            std::string(9, ' ') + std::string(20, '\0') + std::string(23, ' ') +
                            std::string(1, '\0') + "\r\n";
  EXPECT_EQ(printerSink.bytes(),
            PrinterHeading(std::string(40, '\0'), "12/30/26") + line1 + line2 + "\f\r\n");
  EXPECT_EQ(FileBytes("1A"), file);  // nothing written
}

}  // namespace
}  // namespace tallymore::testing
