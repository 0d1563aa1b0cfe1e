// Option 9 through the scripted console: a sample business through both reports on the screen
// and the printer, the hard-copy replies, and the income statement's sections, totals and the
// balances it leaves for the balance sheet.
#include "options/reports/IncomeStatement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options/reports/FinancialStatements.h"
#include "support/DialogueTest.h"
#include "support/ExpectedLines.h"

namespace tallymore::testing {
namespace {

// Builds small ledgers, runs the income statement alone or together with the balance sheet, and
// compares complete transcripts and printer bytes with hand-worked lines. The helpers here make
// journal records and the expected lines, which both fixtures share. A test seeds the files first,
// then calls StartCycle, queues one terminal reply for each prompt and pause, and only then calls
// Run. After that it reads the transcript, the printer sink and the returned figures.
JournalRecord Posting(const std::string& description, const std::string& amount,
                      const std::string& debit, const std::string& credit) {
  return {"12/01/26", description, amount, debit, credit};
}

// A revenue or expense line: the name in 20 columns, the figure ending in column 35.
std::string Account(const std::string& name, const std::string& figure) {
  return At({{1, Pad(name, 20)}, EndingAt(35, figure)});
}

// The revenue total, directly after its label, and the heading of the expenses.
Lines RevenueTotal(const std::string& figure) {
  // The label with its trailing blank fills columns 9 to 23, and the figure ends in column 32.
  // That is three columns left of the account figures and the expense total, which end in column
  // 35.
  return {At({{25, "-----------"}}), At({{9, "TOTAL REVENUES "}, EndingAt(32, figure)}), " ",
          "EXPENSES"};
}

// The expense total and the net income, under the account figures.
Lines ExpenseTotalAndNetIncome(const std::string& expenses, const std::string& netIncome) {
  // The eleven dashes run from column 25 to 35, so the rule ends under the last digit of the
  // account figures.
  return {At({{25, "-----------"}}), At({{9, "TOTAL EXPENSES"}, EndingAt(35, expenses)}), " ",
          At({{8, "NET INCOME"}, EndingAt(35, netIncome)})};
}

const std::string kQuestion = "DO YOU WANT A HARD COPY (Y OR N)? ";
const std::string kPause = "PRESS ENTER TO CONTINUE";
const std::string kClear = ScriptedTerminal::kClearMarker;
// Filling the whole field means the expected headings need no padding; the tests that use ACME
// have to pad it to 40.
const std::string kCompany = "NORTHWIND CYCLE REPAIR AND SALES COMPANY";  // all 40 columns
// The heading date expected when a test leaves session.todaysDate as it stands after StartCycle.
// It differs from the 12/01/26 of the postings, so a heading that showed a journal date would
// fail.
const std::string kDate = "12/30/26";

class IncomeStatementTest : public DialogueTest {
 protected:
  // The income statement alone, with its pause answered; its figures go to `figures`.
  void RunIncomeStatement() {
    // The caller must queue the empty reply for the pause beforehand. The false asks for no
    // printer copy.
    Run([this](Session& s) {
      figures = IncomeStatement(s, false);
      return Reentry::MenuRedisplay;
    });
  }

  IncomeStatementFigures figures;

  // The transcript lines between the income statement's headings and its pause.
  Lines Body() const {
    const Lines t = Transcript();
    // Six lines are the least that work: five of heading and one pause, which gives an empty body.
    // With fewer, t[4] or the range built below would be out of bounds. ADD_FAILURE is used
    // because the fatal ASSERT macros cannot be used in a function that returns a value.
    if (t.size() < 6) {
      ADD_FAILURE() << "the transcript holds only " << t.size() << " lines";
      return {};
    }
    EXPECT_EQ(t[0], kClear);
    EXPECT_EQ(t[4], std::string(70, '-'));
    EXPECT_EQ(t.back(), kPause);
    return Lines(t.begin() + 5, t.end() - 1);
  }
};

// A bicycle shop's first month, figures worked out by hand:
//   cash      20000 + 5000 + 4250.75 + 400 - 3000 - 1200 - 1850.25 - 135.40 - 50 = 23415.10
//   revenues  sales 4250.75 - 50 refund = 4200.75, repairs 620.50: 4821.25
//   expenses  1200 + 1850.25 + 135.40 = 3185.65; net income 1635.60
//   assets    23415.10 + 220.50 + 8000 = 31635.60
//   liabilities 5000 + 5000; capital 20000 + 1635.60 = 21635.60; together 31635.60
class IncomeStatementAndBalanceSheetTest : public DialogueTest {
 protected:
  void SeedBikeShop() {
    SeedCompany(kCompany, " 11");
    SeedAccounts({{"10", "CASH", "A"},
                  {"11", "ACCOUNTS RECEIVABLE", "A"},
                  {"15", "SHOP EQUIPMENT", "A"},
                  {"20", "ACCOUNTS PAYABLE", "L"},
                  {"21", "BANK LOAN", "L"},
                  {"30", "OWNER CAPITAL", "C"},
                  {"40", "BIKE SALES", "R"},
                  {"41", "REPAIR INCOME", "R"},
                  {"50", "RENT EXPENSE", "E"},
                  {"51", "WAGES", "E"},
                  {"52", "SUPPLIES", "E"}});
    // The last two arguments are the account debited, then the account credited. Payables come to
    // 8000 - 3000 = 5000.00 and receivables to 620.50 - 400 = 220.50. The refund debits the sales
    // account, so it lowers revenue and is not an expense.
    SeedJournal({Posting("OWNER INVESTS", "20000.00", "10", "30"),
                 Posting("BANK LOAN", "5000.00", "10", "21"),
                 Posting("WORKSHOP TOOLS", "8000.00", "15", "20"),
                 Posting("PAY TOOL SUPPLIER", "3000.00", "20", "10"),
                 Posting("BIKES SOLD", "4250.75", "10", "40"),
                 Posting("REPAIRS ON ACCOUNT", "620.50", "11", "41"),
                 Posting("DECEMBER RENT", "1200.00", "50", "10"),
                 Posting("WAGES", "1850.25", "51", "10"),
                 Posting("CUSTOMER PAYS", "400.00", "10", "11"),
                 Posting("OIL AND PARTS", "135.40", "52", "10"),
                 Posting("SALE REFUNDED", "50.00", "40", "10")});
  }

  // Screen and paper share these lines; only the headings and what surrounds them differ. Revenues
  // show credits less debits and expenses debits less credits, so both appear positive here.
  const Lines kIncomeStatement = Concat({
      {Account("BIKE SALES", "4200.75"), Account("REPAIR INCOME", "620.50")},
      RevenueTotal("4821.25"),
      {Account("RENT EXPENSE", "1200.00"), Account("WAGES", "1850.25"),
       Account("SUPPLIES", "135.40")},
      ExpenseTotalAndNetIncome("3185.65", "1635.60"),
  });
  // Total assets is shown twice, ending in columns 42 and 56, and five blanks follow. Lines are
  // compared whole, so those trailing blanks count.
  const Lines kBalanceSheetBody = {
      At({{1, "CASH                "}, EndingAt(42, "23415.10")}),
      At({{1, "ACCOUNTS RECEIVABLE "}, EndingAt(42, "220.50")}),
      At({{1, "SHOP EQUIPMENT      "}, EndingAt(42, "8000.00")}),
      At({{34, "------------"}}),
      At({{12, "TOTAL ASSETS"}, EndingAt(42, "31635.60"), EndingAt(56, "31635.60"), {57, "     "}}),
      " ",
  };
  // The net income line does not use the two-decimal form of the other figures: 1635.60 appears as
  // 1635.6 with a blank after it. The closing total ends in column 56, the same column as the
  // second total assets figure.
  const Lines kLiabilitiesAndCapital = {
      " ",
      At({{1, "ACCOUNTS PAYABLE    "}, EndingAt(42, "5000.00")}),
      At({{1, "BANK LOAN           "}, EndingAt(42, "5000.00")}),
      At({{34, "------------"}}),
      At({{12, "TOTAL LIABILITIES"}, EndingAt(42, "10000.00")}),
      " ",
      At({{8, "CAPITAL"}}),
      " ",
      At({{1, "OWNER CAPITAL       "}, EndingAt(42, "20000.00")}),
      "NET INCOME TO RETAINED EARNINGS   1635.6 ",
      At({{34, "------------"}}),
      At({{12, "TOTAL CAPITAL"}, EndingAt(42, "21635.60")}),
      " ",
      At({{1, "LIABILITIES PLUS CAPITAL"}, EndingAt(56, "31635.60")}),
  };
};

TEST_F(IncomeStatementAndBalanceSheetTest, SampleBusinessOnTheScreenAndThePrinter) {
  SeedBikeShop();
  StartCycle();
  // Y answers the hard-copy question; the two empty replies answer the pause after each statement.
  terminal.Reply("Y");
  terminal.Reply("");
  terminal.Reply("");
  const auto r = Run(IncomeStatementAndBalanceSheet);

  EXPECT_EQ(ended, "");
  EXPECT_EQ(r, Reentry::MenuRedisplay);
  EXPECT_TRUE(files.isOpen());
  // On the screen the balance sheet puts the company in column 10 under 47 dashes.
  const Lines expectedScreen = Concat({
      {kQuestion + "Y", kClear, At({{20, kCompany}}), At({{22, "INCOME STATEMENT"}}), kDate,
       std::string(70, '-')},
      kIncomeStatement,
      {kPause, kClear, At({{10, kCompany}}), At({{10, "BALANCE SHEET"}}), kDate,
       std::string(47, '-'), At({{8, "ASSETS"}}), " "},
      kBalanceSheetBody,
      {At({{8, "LIABILITIES AND CAPITAL"}})},
      kLiabilitiesAndCapital,
      {kPause, kClear},
  });
  EXPECT_EQ(Transcript(), expectedScreen);

  // Paper has its own headings: 69 and 48 dashes, the company in column 20 on both reports, and
  // LIABILITIES alone as the second heading. A form feed ends each report, and no question, pause
  // or clear marker is printed.
  const std::string expectedPrinter = Crlf(
      Concat({{At({{20, kCompany}}), At({{22, "INCOME STATEMENT"}}), kDate, std::string(69, '-')},
              kIncomeStatement,
              {"\f"},
              {At({{20, kCompany}}), At({{24, "BALANCE SHEET"}}), kDate, std::string(48, '-'),
               At({{8, "ASSETS"}}), " "},
              kBalanceSheetBody,
              {At({{8, "LIABILITIES"}})},
              kLiabilitiesAndCapital,
              {"\f"}}));
  EXPECT_EQ(printerSink.bytes(), expectedPrinter);
}

TEST_F(IncomeStatementAndBalanceSheetTest, OnlyTheReplyYGivesAPrinterCopy) {
  SeedBikeShop();
  StartCycle();
  // Blanks around an unquoted reply do not count, but a blank inside quotes does, so "Y " in
  // quotes is refused. YES and y show that neither the first letter alone nor the other case is
  // enough.
  const struct {
    std::string typed;
    bool copy;
  } cases[] = {
      {"Y", true},  {" Y ", true}, {"\"Y\"", true},  // the text reply is Y in all three
      {"N", false}, {"", false},   {"YES", false},  {"y", false}, {"\"Y \"", false},
  };
  Lines screenForY;
  std::string printedForY;
  for (const auto& c : cases) {
    SCOPED_TRACE("reply [" + c.typed + "]");
    // All the replies run against one seeded ledger and one StartCycle, so the output of the
    // previous reply has to go first.
    terminal.ClearTranscript();
    printerSink.Clear();
    terminal.Reply(c.typed);
    terminal.Reply("");
    terminal.Reply("");
    const auto r = Run(IncomeStatementAndBalanceSheet);
    EXPECT_EQ(ended, "");
    EXPECT_EQ(r, Reentry::MenuRedisplay);

    // The screen is the same whatever the reply; the printer gets both reports or nothing.
    Lines t = Transcript();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.front(), kQuestion + c.typed);
    // The first line echoes the reply and so differs between cases; the rest must match. The first
    // case sets the baseline that later ones are held to.
    t.erase(t.begin());
    if (screenForY.empty()) screenForY = t;
    EXPECT_EQ(t, screenForY);
    if (c.copy) {
      if (printedForY.empty()) printedForY = printerSink.bytes();
      EXPECT_EQ(printerSink.bytes(), printedForY);
      // Comparing copies with each other would also pass if all were empty or cut short. These two
      // searches show that the first report is there and that the second reached its last line.
      EXPECT_NE(printedForY.find("INCOME STATEMENT"), std::string::npos);
      EXPECT_NE(printedForY.find("\r\nLIABILITIES PLUS CAPITAL"), std::string::npos);
    } else {
      EXPECT_EQ(printerSink.bytes(), "");
    }
  }
  // The same guard for the screen: 1 + 4 + 13 + 1 + 7 + 6 + 1 + 14 + 2 = 49 lines, counted without
  // the question.
  EXPECT_EQ(screenForY.size(), 1 + 4 + kIncomeStatement.size() + 1 + 7 + kBalanceSheetBody.size() +
                                   1 + kLiabilitiesAndCapital.size() + 2);
}

// Each ledger's income statement between its headings and its pause.
TEST_F(IncomeStatementTest, SectionsTotalsAndNetIncome) {
  // In the second ledger the returns account has no credits and 80.25 of debits, so it shows
  // -80.25 and the total is 500.00 - 80.25 = 419.75. In the last, postings to numbers without an
  // account record add no line and nothing to either total.
  const struct {
    const char* what;
    std::vector<AccountRecord> accounts;
    std::vector<JournalRecord> journal;
    Lines body;
    double revenueTotal, expenseTotal;
    // clang-format off
  } cases[] = {
      {"no revenue accounts, a net loss, an account numbered -5",
       {{"10", "CASH", "A"}, {"-5", "RENT", "E"}, {"30", "CAPITAL", "C"}},
       {Posting("RENT", "300", "-5", "10"), Posting("OWNER", "500", "10", "30")},
       Concat({RevenueTotal("0.00"), {Account("RENT", "300.00")},
               ExpenseTotalAndNetIncome("300.00", "-300.00")}),
       0, 300},
      {"a revenue account debited more than credited lowers the total",
       {{"40", "SALES", "R"}, {"41", "SALES RETURNS", "R"}, {"10", "CASH", "A"}},
       {Posting("SALE", "500.00", "10", "40"), Posting("RETURN", "80.25", "41", "10")},
       Concat({{Account("SALES", "500.00"), Account("SALES RETURNS", "-80.25")},
               RevenueTotal("419.75"), ExpenseTotalAndNetIncome("0.00", "419.75")}),
       419.75, 0},
      {"lower-case r and e, and other letters, belong to no section",
       {{"40", "FEES", "r"}, {"50", "POSTAGE", "e"}, {"60", "ODD", "X"}, {"70", "BLANK", " "}},
       {Posting("FEES", "75", "10", "40"), Posting("STAMPS", "12", "50", "10"),
        Posting("ODD", "9", "60", "70")},
       Concat({RevenueTotal("0.00"), ExpenseTotalAndNetIncome("0.00", "0.00")}),
       0, 0},
      {"an empty accounts file",
       {},
       {Posting("UNCHARTED", "100", "10", "40")},
       Concat({RevenueTotal("0.00"), ExpenseTotalAndNetIncome("0.00", "0.00")}),
       0, 0},
  };
  // clang-format on
  int ledger = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own file number, chosen after closing the previous files and before
    // seeding, so that records of one ledger do not reach the next.
    files.Close();
    session.fileNumber = std::to_string(++ledger);
    SeedAccounts(c.accounts);
    SeedJournal(c.journal);
    StartCycle();
    // Body expects the clear marker as the very first line, so the transcript must be empty before
    // the run.
    terminal.ClearTranscript();
    terminal.Reply("");
    RunIncomeStatement();
    EXPECT_EQ(ended, "");
    EXPECT_EQ(Body(), c.body);
    EXPECT_DOUBLE_EQ(figures.statements.revenueTotal, c.revenueTotal);
    EXPECT_DOUBLE_EQ(figures.statements.expenseTotal, c.expenseTotal);
  }
  EXPECT_EQ(printerSink.bytes(), "");
}

TEST_F(IncomeStatementTest, HeadingsCarryTheCompanyAndTheDate) {
  SeedCompany("ACME", " 0");
  StartCycle();
  // Set after StartCycle and unlike kDate, so the heading must come from the session's current
  // value.
  session.todaysDate = "01/02/27";
  terminal.Reply("");
  RunIncomeStatement();
  const Lines t = Transcript();
  ASSERT_GE(t.size(), 5u);
  EXPECT_EQ(Lines(t.begin(), t.begin() + 5),
            (Lines{kClear, At({{20, Pad("ACME", 40)}}), At({{22, "INCOME STATEMENT"}}), "01/02/27",
                   std::string(70, '-')}));
}

TEST_F(IncomeStatementTest, SetsTheBalanceOfEveryAccountRecordWhateverItsType) {
  // AB has no leading number and 00 is zero, so both mean index 0. Types c and Q belong to no
  // section, yet their accounts still get balances.
  SeedAccounts({{"1", "ASSET", "A"},
                {"2", "LIABILITY", "L"},
                {"3", "CAPITAL", "C"},
                {"4", "REVENUE", "R"},
                {"5", "EXPENSE", "E"},
                {"-5", "NEGATIVE", "c"},
                {"AB", "NO NUMBER", "Q"}});
  SeedJournal({Posting("ONE", "100.50", "1", "2"), Posting("TWO", "40", "3", "1"),
               Posting("THREE", "7.25", "-5", "4"), Posting("FOUR", "3", "00", "5"),
               Posting("FIVE", "1", "77", "3")});
  StartCycle();
  terminal.Reply("");
  RunIncomeStatement();

  EXPECT_EQ(ended, "");
  // A balance is debits less credits: index 1 has 100.50 - 40 = 60.50 and index 3 has 40 - 1 = 39.
  // Index 77 was debited 1 but stays at 0, because balances are set only for account records.
  const struct {
    long index;
    double balance;
  } expected[] = {{1, 60.50}, {2, -100.50}, {3, 39}, {4, -7.25},
                  {5, -3},    {-5, 7.25},   {0, 3},  {77, 0}};  // no account has index 77
  for (const auto& e : expected) {
    EXPECT_DOUBLE_EQ(figures.totals.BalanceOf(e.index), e.balance) << "index " << e.index;
  }
  // Revenue turns the sign of the balance, -7.25 to 7.25, while expenses keep it, so an expense
  // account that was only credited gives a total of -3.
  EXPECT_DOUBLE_EQ(figures.statements.revenueTotal, 7.25);
  EXPECT_DOUBLE_EQ(figures.statements.expenseTotal, -3);
}

TEST_F(IncomeStatementTest, PrinterCopyEndsWithAFormFeedAndLeavesTheScreenAsItIs) {
  SeedCompany("ACME", " 1");
  SeedAccounts({{"40", "SALES", "R"}});
  SeedJournal({Posting("SALE", "1500", "10", "40")});
  StartCycle();
  terminal.Reply("");
  // Calls the statement directly with the printer copy on, so no hard-copy question is asked and
  // the single empty reply serves the pause.
  Run([](Session& s) {
    IncomeStatement(s, true);
    return Reentry::MenuRedisplay;
  });
  const Lines lines = Concat({
      {At({{20, Pad("ACME", 40)}}), At({{22, "INCOME STATEMENT"}}), kDate, std::string(69, '-'),
       Account("SALES", "1500.00")},
      RevenueTotal("1500.00"),
      ExpenseTotalAndNetIncome("0.00", "1500.00"),
      {"\f"},
  });
  EXPECT_EQ(printerSink.bytes(), Crlf(lines));
  EXPECT_EQ(Transcript().back(), kPause);  // the balance sheet clears the screen, not this
}

}  // namespace
}  // namespace tallymore::testing
