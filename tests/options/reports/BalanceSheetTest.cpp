// The balance sheet half of option 9 through the scripted console: its sections and closing
// lines, the printer copy, the records it reads, and that generated ledgers balance.
#include "options/reports/BalanceSheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "options/reports/FinancialStatements.h"
#include "support/DialogueTest.h"
#include "support/ExpectedLines.h"

namespace tallymore::testing {
namespace {

std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

JournalRecord Posting(const std::string& amount, const std::string& debit,
                      const std::string& credit) {
  return {"12/01/26", "POSTING", amount, debit, credit};
}

const std::string kPause = "PRESS ENTER TO CONTINUE";
const std::string kClear = ScriptedTerminal::kClearMarker;
const std::string kDate = "12/30/26";
const std::string kRule = "------------";

// Lines of a total: the rule over the figure column, then the label with its figure.
Lines Total(const std::string& label, const std::string& figure) {
  return {At({{34, kRule}}), At({{12, label}, EndingAt(42, figure)})};
}

Lines AssetTotal(const std::string& figure, const std::string& heading) {
  return {At({{34, kRule}}),
          At({{12, "TOTAL ASSETS"}, EndingAt(42, figure), EndingAt(56, figure), {57, "     "}}),
          " ", At({{8, heading}}), " "};
}

Lines LiabilitiesTotal(const std::string& figure) {
  return Concat({Total("TOTAL LIABILITIES", figure), {" ", At({{8, "CAPITAL"}}), " "}});
}

Lines Closing(const std::string& netIncome, const std::string& totalCapital,
              const std::string& liabilitiesPlusCapital) {
  return Concat(
      {{"NET INCOME TO RETAINED EARNINGS  " + netIncome},
       Total("TOTAL CAPITAL", totalCapital),
       {" ", At({{1, "LIABILITIES PLUS CAPITAL"}, EndingAt(56, liabilitiesPlusCapital)})}});
}

std::string Account(const std::string& name, const std::string& figure) {
  return At({{1, Pad(name, 20)}, EndingAt(42, figure)});
}

class BalanceSheetTest : public DialogueTest {
 protected:
  // Runs option 9 with the hard-copy reply and both pauses answered.
  void RunOption(const std::string& hardCopy) {
    terminal.ClearTranscript();
    printerSink.Clear();
    terminal.Reply(hardCopy);
    terminal.Reply("");
    terminal.Reply("");
    const auto r = Run(IncomeStatementAndBalanceSheet);
    EXPECT_EQ(ended, "");
    EXPECT_EQ(r, Reentry::MenuRedisplay);
  }
  // The transcript from the clear screen that starts the balance sheet.
  Lines BalanceSheetScreen() const {
    const Lines t = Transcript();
    const auto pause = std::find(t.begin(), t.end(), kPause);
    EXPECT_NE(pause, t.end());
    if (pause == t.end()) return {};
    return Lines(pause + 1, t.end());
  }
  // The balance sheet lines between its headings and its pause.
  Lines Body() const {
    const Lines s = BalanceSheetScreen();
    EXPECT_GE(s.size(), 9u);
    if (s.size() < 9) return {};
    EXPECT_EQ(s.end()[-2], kPause);
    return Lines(s.begin() + 7, s.end() - 2);
  }
  // Starts a fresh ledger with its own file number.
  void NewLedger(const std::vector<AccountRecord>& accounts,
                 const std::vector<JournalRecord>& journal) {
    files.Close();
    session.fileNumber = std::to_string(++ledgers_);
    SeedAccounts(accounts);
    SeedJournal(journal);
    StartCycle();
  }

 private:
  int ledgers_ = 0;
};

// Kept in double precision, a liability of 200,000.01 comes out to the cent on the last line.
TEST_F(BalanceSheetTest, LiabilityOf200000Point01BalancesToTheCentOnScreenAndPrinter) {
  SeedCompany("BIG LOAN LTD", " 1");
  SeedAccounts({{"10", "CASH", "A"}, {"20", "LOAN", "L"}});
  SeedJournal({Posting("200000.01", "10", "20")});
  StartCycle();
  RunOption("Y");

  const std::string company = At({{1, "BIG LOAN LTD"}, {40, " "}});  // all 40 columns
  const Lines liabilitiesAndCapital = Concat({
      {Account("LOAN", "200000.01")},
      LiabilitiesTotal("200000.01"),
      Closing(" 0 ", "0.00", "200000.01"),
  });
  EXPECT_EQ(BalanceSheetScreen(),
            Concat({{kClear, At({{10, company}}), At({{10, "BALANCE SHEET"}}), kDate,
                     std::string(47, '-'), At({{8, "ASSETS"}}), " ", Account("CASH", "200000.01")},
                    AssetTotal("200000.01", "LIABILITIES AND CAPITAL"),
                    liabilitiesAndCapital,
                    {kPause, kClear}}));

  const std::string& printed = printerSink.bytes();
  const auto sheet = printed.find("\f\r\n");
  ASSERT_NE(sheet, std::string::npos);
  EXPECT_EQ(
      printed.substr(sheet + 3),
      Crlf(Concat({{At({{20, company}}), At({{24, "BALANCE SHEET"}}), kDate, std::string(48, '-'),
                    At({{8, "ASSETS"}}), " ", Account("CASH", "200000.01")},
                   AssetTotal("200000.01", "LIABILITIES"),
                   liabilitiesAndCapital,
                   {"\f"}})));
}

TEST_F(BalanceSheetTest, SectionsAndClosingLines) {
  const struct {
    const char* what;
    std::vector<AccountRecord> accounts;
    std::vector<JournalRecord> journal;
    Lines body;
  } cases[] = {
      {"a net income of 1500; revenues are listed in no section",
       {{"10", "CASH", "A"}, {"40", "FEES", "R"}},
       {Posting("1500", "10", "40")},
       Concat({{Account("CASH", "1500.00")},
               AssetTotal("1500.00", "LIABILITIES AND CAPITAL"),
               LiabilitiesTotal("0.00"),
               Closing(" 1500 ", "1500.00", "1500.00")})},
      {"a net loss lowers the total capital; expenses are listed in no section",
       {{"10", "CASH", "A"}, {"30", "CAPITAL", "C"}, {"50", "RENT", "E"}},
       {Posting("1000", "10", "30"), Posting("250.50", "50", "10")},
       Concat({{Account("CASH", "749.50")},
               AssetTotal("749.50", "LIABILITIES AND CAPITAL"),
               LiabilitiesTotal("0.00"),
               {Account("CAPITAL", "1000.00")},
               Closing("-250.5 ", "749.50", "749.50")})},
      {"a capital account with a debit balance, a liability with a debit balance",
       {{"10", "CASH", "A"},
        {"20", "LOAN", "L"},
        {"21", "DEPOSIT PAID", "L"},
        {"30", "CAPITAL", "C"},
        {"31", "DRAWINGS", "C"}},
       {Posting("5000", "10", "30"), Posting("1200", "31", "10"), Posting("300", "10", "20"),
        Posting("45.75", "21", "10")},
       Concat({{Account("CASH", "4054.25")},
               AssetTotal("4054.25", "LIABILITIES AND CAPITAL"),
               {Account("LOAN", "300.00"), Account("DEPOSIT PAID", "-45.75")},
               LiabilitiesTotal("254.25"),
               {Account("CAPITAL", "5000.00"), Account("DRAWINGS", "-1200.00")},
               Closing(" 0 ", "3800.00", "4054.25")})},
      {"an asset credited more than debited, and accounts in file order",
       {{"11", "OVERDRAWN BANK", "A"}, {"10", "CASH", "A"}, {"30", "CAPITAL", "C"}},
       {Posting("100", "10", "30"), Posting("30.10", "10", "11")},
       Concat({{Account("OVERDRAWN BANK", "-30.10"), Account("CASH", "130.10")},
               AssetTotal("100.00", "LIABILITIES AND CAPITAL"),
               LiabilitiesTotal("0.00"),
               {Account("CAPITAL", "100.00")},
               Closing(" 0 ", "100.00", "100.00")})},
      {"no assets, and sums that leave a binary residue: both sides show 0.00",
       {{"30", "CAPITAL", "C"}, {"40", "FEES", "R"}, {"50", "SUPPLIES", "E"}},
       {Posting("0.10", "30", "40"), Posting("0.20", "30", "50")},
       Concat({AssetTotal("0.00", "LIABILITIES AND CAPITAL"),
               LiabilitiesTotal("0.00"),
               {Account("CAPITAL", "-0.30")},
               Closing(" .3 ", "0.00", "0.00")})},
      {"an empty accounts file",
       {},
       {Posting("100", "10", "30")},
       Concat({AssetTotal("0.00", "LIABILITIES AND CAPITAL"), LiabilitiesTotal("0.00"),
               Closing(" 0 ", "0.00", "0.00")})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewLedger(c.accounts, c.journal);
    RunOption("N");
    EXPECT_EQ(Body(), c.body);
    EXPECT_EQ(printerSink.bytes(), "");
  }
}

// A printer that fails at the start of a printer line shows, on the screen, what was written
// before it: in both reports the screen headings and each account line come before the
// printer's, and each printer copy ends with its form feed before the pause.
TEST_F(BalanceSheetTest, APrinterFaultShowsTheOrderOfScreenAndPrinterLines) {
  NewLedger({{"10", "CASH", "A"}, {"40", "SALES", "R"}}, {Posting("12", "10", "40")});
  RunOption("Y");
  const std::string printed = printerSink.bytes();

  const std::string netIncome = At({{8, "NET INCOME"}, EndingAt(35, "12.00")});
  const std::string lastLine = At({{1, "LIABILITIES PLUS CAPITAL"}, EndingAt(56, "12.00")});
  // Printer lines: 0-3 income statement headings, 4 sales, 5-12 totals, 13 its form feed;
  // 14-19 balance sheet headings, 20 cash, 21-35 totals and closing lines, 36 its form feed.
  const struct {
    int printerLines;  // taken before the fault
    Lines lastShown;   // the last two screen lines by then
  } cases[] = {
      {0, {kDate, std::string(70, '-')}},
      {4, {std::string(70, '-'), At({{1, Pad("SALES", 20)}, EndingAt(35, "12.00")})}},
      {13, {" ", netIncome}},
      {14, {At({{8, "ASSETS"}}), " "}},
      {20, {" ", Account("CASH", "12.00")}},
      {36, {" ", lastLine}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printerLines);
    terminal.ClearTranscript();
    printerSink.Clear();
    printerSink.FailAfter(BytesOfLines(printed, c.printerLines), "Device Fault");
    terminal.Reply("Y");
    if (c.printerLines >= 14) terminal.Reply("");  // the income statement's pause

    Run(IncomeStatementAndBalanceSheet);

    EXPECT_EQ(ended, "Device Fault");
    const Lines t = Transcript();
    ASSERT_GE(t.size(), 2u);
    EXPECT_EQ(Lines(t.end() - 2, t.end()), c.lastShown);
    EXPECT_EQ(terminal.pending(), 0u);
  }
}

// Records 1 to 100 only; zero records (here 2 to 4) match no type and do not end a section.
TEST_F(BalanceSheetTest, ReadsAccountRecordsOneToAHundredPastZeroRecords) {
  const AccountRecord zero{std::string(2, '\0'), std::string(20, '\0'), std::string(1, '\0')};
  std::vector<AccountRecord> accounts = {
      {"10", "CASH", "A"}, zero, zero, zero, {"30", "CAPITAL", "C"}, {"20", "LOAN", "L"}};
  while (accounts.size() < 99) accounts.push_back({"60", "FILLER", "X"});
  accounts.push_back({"32", "LAST CAPITAL", "C"});  // record 100
  accounts.push_back({"31", "LATE CAPITAL", "C"});  // record 101: never read
  NewLedger(accounts, {Posting("100", "10", "30"), Posting("50", "10", "31"),
                       Posting("25", "10", "32"), Posting("10", "10", "20")});
  RunOption("N");
  EXPECT_EQ(Body(), Concat({{Account("CASH", "185.00")},
                            AssetTotal("185.00", "LIABILITIES AND CAPITAL"),
                            {Account("LOAN", "10.00")},
                            LiabilitiesTotal("10.00"),
                            {Account("CAPITAL", "100.00"), Account("LAST CAPITAL", "25.00")},
                            Closing(" 0 ", "125.00", "135.00")}));
}

// The capital section reads on past the end of the accounts file, but a partial last record
// (in a file this system did not write: here the first 64 bytes of the capital account's
// record once more) is no account there either, as it is none for the income statement and
// the listings, so the books still balance.
TEST_F(BalanceSheetTest, APartialLastAccountRecordIsNoAccountInTheCapitalSection) {
  SeedJournal({Posting("40", "10", "30")});
  const RecordBytes cash = AccountRecord{"10", "CASH", "A"}.Encode();
  const RecordBytes capital = AccountRecord{"30", "OWNER CAPITAL", "C"}.Encode();
  dir.Write("1A", std::string(cash.begin(), cash.end()) +
                      std::string(capital.begin(), capital.end()) +
                      std::string(capital.begin(), capital.begin() + 64));
  StartCycle();
  RunOption("N");
  EXPECT_EQ(Body(), Concat({{Account("CASH", "40.00")},
                            AssetTotal("40.00", "LIABILITIES AND CAPITAL"),
                            LiabilitiesTotal("0.00"),
                            {Account("OWNER CAPITAL", "40.00")},
                            Closing(" 0 ", "40.00", "40.00")}));
}

// Exact text of a number of cents, as the picture shows it: -0.05, 0.00, 1234.50.
std::string CentsText(long long cents) {
  const long long magnitude = std::llabs(cents);
  char text[32];
  std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "", magnitude / 100,
                magnitude % 100);
  return text;
}

// Ledgers whose every posting goes to an account of the chart, with distinct indices and the
// five types: the asset total and liabilities plus capital print the same text, and that text
// is the asset total worked out in whole cents.
TEST_F(BalanceSheetTest, GeneratedLedgersBalanceToTheCent) {
  const char* const kTypes[] = {"A", "L", "C", "R", "E"};
  for (unsigned seed = 1; seed <= 120; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    auto pick = [&](int low, std::size_t high) {
      return std::uniform_int_distribution<int>(low, static_cast<int>(high))(random);
    };

    std::vector<int> indices(109);
    std::iota(indices.begin(), indices.end(), -9);
    std::shuffle(indices.begin(), indices.end(), random);
    indices.resize(pick(1, 14));

    std::vector<AccountRecord> accounts;
    std::map<std::string, char> typeOf;  // account number text -> type letter
    for (int index : indices) {
      std::string number = std::to_string(index);
      if (index >= 0 && index <= 9) {
        const int form = pick(0, 2);  // 7, 07 or a blank and 7: all index 7
        if (form == 1) number = "0" + number;
        if (form == 2) number = " " + number;
      }
      const std::string type = kTypes[pick(0, 4)];
      accounts.push_back({number, "ACCOUNT " + number, type});
      typeOf[number] = type[0];
    }

    std::vector<JournalRecord> journal;
    long long assetCents = 0;
    const int postings = pick(0, 40);
    for (int t = 0; t < postings; ++t) {
      const long long cents = pick(-200000, 200000);
      const std::string& debit = accounts[pick(0, accounts.size() - 1)].accountNumber;
      const std::string& credit = accounts[pick(0, accounts.size() - 1)].accountNumber;
      journal.push_back(Posting(CentsText(cents), debit, credit));
      if (typeOf[debit] == 'A') assetCents += cents;
      if (typeOf[credit] == 'A') assetCents -= cents;
    }

    NewLedger(accounts, journal);
    RunOption("N");
    const Lines sheet = BalanceSheetScreen();
    const auto assets = std::find_if(sheet.begin(), sheet.end(), [](const std::string& line) {
      return line.rfind(At({{12, "TOTAL ASSETS"}}), 0) == 0;
    });
    const auto last = std::find_if(sheet.begin(), sheet.end(), [](const std::string& line) {
      return line.rfind("LIABILITIES PLUS CAPITAL", 0) == 0;
    });
    ASSERT_NE(assets, sheet.end());
    ASSERT_NE(last, sheet.end());
    ASSERT_EQ(assets->size(), 61u);
    ASSERT_EQ(last->size(), 56u);
    const std::string expected = CentsText(assetCents);
    EXPECT_EQ(Trimmed(assets->substr(33, 9)), expected);
    EXPECT_EQ(Trimmed(assets->substr(47, 9)), expected);
    EXPECT_EQ(Trimmed(last->substr(46, 10)), expected);
  }
}

}  // namespace
}  // namespace tallymore::testing
