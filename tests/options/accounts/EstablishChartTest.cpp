// Option 6 through the scripted console: the dialogue, its checks, and the bytes it leaves in
// the accounts and company files.
#include "options/accounts/EstablishChart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options/accounts/ChartFixtures.h"
#include "support/DialogueTest.h"

namespace tallymore::testing {
namespace {

const std::string kNumberPrompt = "ENTER ACCOUNT NUMBER (EXIT = E)       ";
const std::string kNamePrompt = "ENTER ACCOUNT NAME (EXIT =E)          ";
const std::string kCodePrompt = "ENTER ACCOUNT CODE (A, C, R, L, OR E) ";
const std::string kTooLong = "LENGTH OF ENTRY TOO LONG.  TRY AGAIN";

// The echo of one entry and the confirmation line with its reply.
Lines Echo(const std::string& number, const std::string& name, const std::string& code,
           const std::string& confirm) {
  return {" ",
          "IS THE FOLLOWING CORRECT (Y OR N)?",
          " ",
          "ACCOUNT NUMBER =    " + number,
          "ACCOUNT NAME =      " + name,
          "ACCOUNT CODE =      " + code,
          "? " + confirm};
}

class EstablishChartTest : public DialogueTest {
 protected:
  void Replies(const std::vector<std::string>& replies) {
    for (const std::string& r : replies) terminal.Reply(r);
  }
  // Five accounts of an earlier chart.
  void SeedOldChart() {
    SeedAccounts({{"1", "OLD ONE", "A"},
                  {"2", "OLD TWO", "L"},
                  {"3", "OLD THREE", "C"},
                  {"4", "OLD FOUR", "R"},
                  {"5", "OLD FIVE", "E"}});
  }
};

TEST_F(EstablishChartTest, ThreeAccountsOverFiveWithEveryCheckOfTheDialogue) {
  SeedCompany("OLD NAME", " 7");
  SeedOldChart();
  StartCycle();
  const std::string oldCompany = FileBytes("1N");
  Replies({"ACME TRADING", "10", "CASH", "A", "Y", "123", "20", std::string(21, 'X'),
           "LOAN PAYABLE", "X", "a", "L", "y", "", "SALES", "R", "YES", "E"});
  const auto r = Run(EstablishChartOfAccounts);

  EXPECT_EQ(ended, "");
  EXPECT_EQ(r, Reentry::CycleStart);
  EXPECT_FALSE(files.isOpen());
  // clang-format off
  const Lines expected = Concat({
      {ScriptedTerminal::kClearMarker, "ENTER COMPANY NAME ACME TRADING",
       kNumberPrompt + "10", kNamePrompt + "CASH", kCodePrompt + "A"},
      Echo("10", "CASH", "A", "Y"),
      {kNumberPrompt + "123", kTooLong, kNumberPrompt + "20",
       kNamePrompt + std::string(21, 'X'), kTooLong, kNamePrompt + "LOAN PAYABLE",
       kCodePrompt + "X", " ", "SOMETHING WRONG WITH ACCOUNT CODE",
       kCodePrompt + "a", " ", "SOMETHING WRONG WITH ACCOUNT CODE", kCodePrompt + "L"},
      Echo("20", "LOAN PAYABLE", "L", "y"),
      {kNumberPrompt, kNamePrompt + "SALES", kCodePrompt + "R"},
      Echo("", "SALES", "R", "YES"),
      {kNumberPrompt + "E"},  // the screen is not cleared on the way out
  });
  // clang-format on
  EXPECT_EQ(Transcript(), expected);

  // Only the name changes; the last transaction number is written back as read.
  EXPECT_EQ(FileBytes("1N"), CompanyBytes(Pad("ACME TRADING", 40), " 7  "));
  EXPECT_EQ(oldCompany.substr(40), FileBytes("1N").substr(40));
  // The three new accounts, then the old 4 and 5 untouched; an empty number is two blanks.
  EXPECT_EQ(FileBytes("1A"), AccountBytes("10", Pad("CASH", 20), "A") +
                                 AccountBytes("20", Pad("LOAN PAYABLE", 20), "L") +
                                 AccountBytes("  ", Pad("SALES", 20), "R") +
                                 AccountBytes("4 ", Pad("OLD FOUR", 20), "R") +
                                 AccountBytes("5 ", Pad("OLD FIVE", 20), "E"));
  StartCycle();
  EXPECT_EQ(session.accounts.entry(3).number, "  ");
  EXPECT_EQ(session.accounts.entry(5).name, Pad("OLD FIVE", 20));
}

// Each script runs the option on the old chart of five; the accounts file is compared whole.
struct EndingCase {
  const char* what;
  std::vector<std::string> replies;       // after the company name
  std::vector<std::string> firstRecords;  // the new records 1.. as number + name + type
};

TEST_F(EstablishChartTest, ConfirmationsAndExitsDecideWhatIsWrittenWhere) {
  const std::string cash = "10" + Pad("CASH", 20) + "A";
  const std::string rent = "50" + Pad("RENT", 20) + "E";
  // clang-format off
  const std::vector<EndingCase> cases = {
      {"E at the first number prompt still rewrites the name", {"E"}, {}},
      {"E at the name prompt writes nothing of the pass", {"10", "CASH", "A", "Y", "50", "E"},
       {cash}},
      {"E at the confirmation discards the entry", {"10", "CASH", "A", "E"}, {}},
      {"N twice, then a confirmed entry goes to sequence 1",
       {"11", "X", "A", "N", "12", "Y", "C", "N", "10", "CASH", "A", "", "E"}, {cash}},
      {"lower-case n and a longer reply confirm",
       {"10", "CASH", "A", "n", "50", "RENT", "E", "NO", "E"}, {cash, rent}},
  };
  // clang-format on
  SeedCompany("OLD NAME", " 7");
  SeedOldChart();
  const std::string oldCompany = FileBytes("1N");
  const std::string old = FileBytes("1A");
  for (const EndingCase& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("1N", oldCompany);
    dir.Write("1A", old);
    StartCycle();
    terminal.Reply("NEW NAME");
    Replies(c.replies);
    const auto r = Run(EstablishChartOfAccounts);
    EXPECT_EQ(ended, "");
    EXPECT_EQ(r, Reentry::CycleStart);
    EXPECT_FALSE(files.isOpen());
    EXPECT_EQ(FileBytes("1N"), CompanyBytes(Pad("NEW NAME", 40), " 7  "));
    std::string expected;
    for (const std::string& record : c.firstRecords) expected += record + std::string(105, '\0');
    expected += old.substr(expected.size());
    EXPECT_EQ(FileBytes("1A"), expected);
    EXPECT_EQ(terminal.pending(), 0u);
  }
}

TEST_F(EstablishChartTest, ANewLedgerKeepsTheZeroLastNumberAndALongNameIsCut) {
  StartCycle();
  Replies({std::string(45, 'N'), "E"});
  EXPECT_EQ(Run(EstablishChartOfAccounts), Reentry::CycleStart);
  EXPECT_EQ(FileBytes("1N"), CompanyBytes(std::string(40, 'N'), std::string(4, '\0')));
  EXPECT_EQ(FileBytes("1A"), "");
  EXPECT_EQ(FileBytes("1"), "");
}

TEST_F(EstablishChartTest, TheHundredthAccountFillsTheChartAndEndsTheOption) {
  std::vector<AccountRecord> old(105, AccountRecord{"99", "OLD", "A"});
  SeedAccounts(old);
  const std::string oldBytes = FileBytes("1A");
  StartCycle();
  terminal.Reply("FULL CO");
  for (int i = 1; i <= 100; ++i) Replies({std::to_string(i % 100), "ACCOUNT", "A", "Y"});
  terminal.Reply("E");  // never asked for
  const auto r = Run(EstablishChartOfAccounts);

  EXPECT_EQ(ended, "");
  EXPECT_EQ(r, Reentry::CycleStart);
  EXPECT_FALSE(files.isOpen());
  EXPECT_EQ(terminal.pending(), 2u);  // "E" and its Enter
  const Lines t = Transcript();
  EXPECT_EQ(Lines(t.end() - 2, t.end()),
            (Lines{"? Y", "THE CHART OF ACCOUNTS IS FULL (100 ACCOUNTS)"}));
  const std::string bytes = FileBytes("1A");
  ASSERT_EQ(bytes.size(), 105u * 128);
  EXPECT_EQ(bytes.substr(0, 128), AccountBytes("1 ", Pad("ACCOUNT", 20), "A"));
  EXPECT_EQ(bytes.substr(99 * 128, 128), AccountBytes("0 ", Pad("ACCOUNT", 20), "A"));
  EXPECT_EQ(bytes.substr(100 * 128), oldBytes.substr(100 * 128));
}

}  // namespace
}  // namespace tallymore::testing
