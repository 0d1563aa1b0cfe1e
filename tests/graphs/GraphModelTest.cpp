// The graphs' figures against sums worked out here from the records the test writes: each
// month's revenue, expenses and net income, each asset and liability balance and the total
// capital at every month's end, the expenses by account with OTHER, all read back from the
// <title> of every mark of the SVG. Undated transactions are in no month and in the note; the
// months run across a year's end; code page 437 names come out as UTF-8.
#include "graphs/GraphModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "app/ReportCommand.h"
#include "drawings/GraphSvg.h"
#include "support/TempDir.h"
#include "support/ToolTestSupport.h"

namespace tallymore::testing {
namespace {

// The tests drive the graphs from ledger files to finished markup and compare the figures with
// their own sums. WriteLedger draws random transactions over kChart, writes them as ledger files
// and returns the same list, so it has to run before SvgOf, which reads those files back, builds
// the graph and renders it. Marks then turns the SVG's titles into a map from words to cents, and
// the expected sums are made from the returned list without calling the graph code. Sums are kept
// in whole cents, so the comparisons are exact.
struct Account {
  std::string number, name, type;
};

// The order matters: a Transaction holds indexes into this list, and an account's sequence number
// in the ledger is its index plus one, so 20 LOAN is index 2 and sequence number 3. The thirteen
// expense accounts are more than the ten that get bars of their own. In the escaped name the space
// after \x82 ends the escape; a hexadecimal digit there would be taken into it.
const std::vector<Account> kChart = {
    {"10", "CASH", "A"},      {"11", "BANK", "A"},
    {"20", "LOAN", "L"},      {"21", "TAX OWED", "L"},
    {"30", "CAPITAL", "C"},   {"40", "SALES", "R"},
    {"41", "REPAIRS", "R"},   {"50", "RENT", "E"},
    {"51", "WAGES", "E"},     {"52", "CAF\x82 SUPPLIES", "E"},
    {"53", "POWER", "E"},     {"54", "PHONE", "E"},
    {"55", "TRAVEL", "E"},    {"56", "POSTAGE", "E"},
    {"57", "FEES", "E"},      {"58", "REPAIRS OUT", "E"},
    {"59", "INSURANCE", "E"}, {"60", "PARTS", "E"},
    {"61", "CLEANING", "E"},  {"62", "SUNDRY", "E"},
};

constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

struct Transaction {
  int year = 0, month = 0;  // 0 when undated
  long long cents = 0;
  std::size_t debit = 0, credit = 0;  // indexes into kChart
};

// Takes an amount of zero or more: 1205 gives 12.05, the two-digit format keeping the zero. A
// negative amount would not come out right, because the remainder carries the sign too.
std::string Amount(long long cents) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%02lld", cents / 100, cents % 100);
  return text;
}

// The month runs from 1 to 12; an undated transaction's 0 would index before the table, so callers
// pass only the months of kMonthKeys.
std::string Label(int year, int month) {
  return std::string(kMonths[month - 1]) + " " + std::to_string(year);
}

// A ledger from November 2025 to February 2026, with a few transactions whose date does not
// parse, written in the current folder as ledger 1.
std::vector<Transaction> WriteLedger(unsigned seed) {
  // The standard fixes this generator's sequence for a seed, and plain remainders are used instead
  // of library distributions, so a seed gives the same ledger on every platform. Adding or moving
  // a draw changes all the figures after it.
  std::mt19937 random(seed);
  std::vector<Transaction> journal;
  std::vector<JournalRecord> records;
  for (int t = 0; t < 150; ++t) {
    Transaction tx;
    tx.cents = 1 + static_cast<long long>(random() % 250000);
    tx.debit = random() % kChart.size();
    // Drawn again until the two sides differ, since a transaction with one account on both sides
    // would cancel itself out and test nothing.
    do tx.credit = random() % kChart.size();
    while (tx.credit == tx.debit);
    std::string date;
    // True for t = 5, 42, 79 and 116, so each ledger has four undated transactions: two with an
    // impossible month and day, two with a word. Their year and month stay 0, which is how the
    // tests know them.
    if (t % 37 == 5) {
      date = t % 2 == 0 ? "13/40/25" : "SOON";
    } else {
      const int step = static_cast<int>(random() % 4);  // Nov, Dec, Jan, Feb
      tx.year = step < 2 ? 2025 : 2026;
      // Steps 0 and 1 give months 11 and 12 of 2025, steps 2 and 3 give months 1 and 2 of 2026.
      tx.month = step < 2 ? 11 + step : step - 1;
      char text[16];
      // The day is 1 to 28, which exists in February too, so no dated transaction becomes undated
      // by accident.
      std::snprintf(text, sizeof text, "%02d/%02d/%02d", tx.month,
                    1 + static_cast<int>(random() % 28), tx.year % 100);
      date = text;
    }
    journal.push_back(tx);
    records.push_back(
        {date, "ENTRY", Amount(tx.cents), kChart[tx.debit].number, kChart[tx.credit].number});
  }
  std::vector<AccountRecord> accounts;
  for (const Account& a : kChart) accounts.push_back({a.number, a.name, a.type});
  WriteLedgerFiles("1", {"GRAPH TEST CO", std::to_string(records.size())}, accounts, records);
  return journal;
}

// Every mark's figure by its title's words before the figure.
std::map<std::string, long long> Marks(const std::string& svg) {
  std::map<std::string, long long> marks;
  // The first group is greedy and stops at the last space before the figure, so words that hold
  // numbers stay whole: "NOV 2025 10 CASH" is one key. The dot does not cross a line end, but two
  // titles on one line would be read as a single mark.
  static const std::regex title("<title>(.*) (-?\\d+)\\.(\\d\\d)</title>");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), title); it != std::sregex_iterator();
       ++it) {
    const long long whole = std::stoll((*it)[2]);
    const long long cents = std::llabs(whole) * 100 + std::stoll((*it)[3]);
    // The sign is taken from the text, because the whole part of -0.50 converts to 0 and would
    // lose it; this way the result is -50. A title whose words come twice keeps its last figure.
    marks[(*it)[1]] = (*it)[2].str()[0] == '-' ? -cents : cents;
  }
  return marks;
}

// Reads ledger 1 afresh on each call. With no accounts given, the balances graph is expected to
// show all the asset and liability accounts; otherwise the list holds sequence numbers, counted
// from 1.
std::string SvgOf(GraphKind kind, std::vector<long> accounts = {}) {
  LedgerImage image;
  std::vector<std::string> errors;
  EXPECT_TRUE(ReadLedgerImage("1", image, errors));
  return GraphSvg(BuildGraph(image, {kind, "04/01/26", std::move(accounts)}));
}

const int kMonthKeys[][2] = {{2025, 11}, {2025, 12}, {2026, 1}, {2026, 2}};

// Numbers the months in one run so that they compare across the year's end: December 2025 is 24312
// and January 2026 is 24313.
int Key(int year, int month) { return year * 12 + month; }

// The parameter is the seed for WriteLedger. The folder is a member so that it is there before a
// test body writes its ledger and stays until the last read.
class GraphModelTest : public ::testing::TestWithParam<unsigned> {
 protected:
  TempDir dir;
};

TEST_P(GraphModelTest, MonthlyBarsAreEachMonthsRevenueAndExpenses) {
  const std::vector<Transaction> journal = WriteLedger(GetParam());
  const std::map<std::string, long long> marks = Marks(SvgOf(GraphKind::kMonthly));
  for (const auto& [year, month] : kMonthKeys) {
    long long revenue = 0, expenses = 0;
    for (const Transaction& t : journal) {
      // Undated transactions drop out here as well, since their year 0 matches no key.
      if (t.year != year || t.month != month) continue;
      const std::string& debit = kChart[t.debit].type;
      const std::string& credit = kChart[t.credit].type;
      // Revenue grows on the credit side and expenses on the debit side. A sale of 10.00 charged
      // to RENT adds 1000 to both and leaves net income at 0, while a transfer between two revenue
      // accounts adds nothing.
      revenue += (credit == "R" ? t.cents : 0) - (debit == "R" ? t.cents : 0);
      expenses += (debit == "E" ? t.cents : 0) - (credit == "E" ? t.cents : 0);
    }
    const std::string label = Label(year, month);
    EXPECT_EQ(marks.at(label + " REVENUE"), revenue) << label;
    EXPECT_EQ(marks.at(label + " EXPENSES"), expenses) << label;
    EXPECT_EQ(marks.at(label + " NET INCOME"), revenue - expenses) << label;
  }
}

TEST_P(GraphModelTest, BalancesAndCapitalAreTheBalanceSheetsAtEachMonthsEnd) {
  const std::vector<Transaction> journal = WriteLedger(GetParam());
  const std::map<std::string, long long> balances = Marks(SvgOf(GraphKind::kBalances));
  const std::map<std::string, long long> capital = Marks(SvgOf(GraphKind::kCapital));
  for (const auto& [year, month] : kMonthKeys) {
    std::map<std::size_t, long long> balance;  // debit minus credit, by account
    for (const Transaction& t : journal) {
      // Balances run on from the first month, so all transactions up to and including this month
      // count, not just the month's own. Month 0 has to be ruled out by itself, because its key is
      // lower than any real month's.
      if (t.month == 0 || Key(t.year, t.month) > Key(year, month)) continue;
      balance[t.debit] += t.cents;
      balance[t.credit] -= t.cents;
    }
    long long capitalTotal = 0, netIncome = 0;
    for (std::size_t a = 0; a < kChart.size(); ++a) {
      const std::string& type = kChart[a].type;
      const std::string what = Label(year, month) + " " + kChart[a].number + " " + kChart[a].name;
      if (type == "A") {
        EXPECT_EQ(balances.at(what), balance[a]) << what;
      }
      // A liability owed shows positive, as the balance sheet shows it.
      if (type == "L") {
        EXPECT_EQ(balances.at(what), -balance[a]) << what;
      }
      // Capital, revenue and expenses have credit balances as positive, hence the subtraction. A
      // cash sale of 5.00 makes SALES -500, which adds 500 to the total capital and to the net
      // income alike.
      if (type == "C" || type == "R" || type == "E") capitalTotal -= balance[a];
      if (type == "R" || type == "E") netIncome -= balance[a];
    }
    EXPECT_EQ(capital.at(Label(year, month) + " TOTAL CAPITAL"), capitalTotal);
    EXPECT_EQ(capital.at(Label(year, month) + " NET INCOME TO DATE"), netIncome);
  }
}

TEST_P(GraphModelTest, ExpensesAreLargestFirstWithThosePastTheTenthAsOther) {
  const std::vector<Transaction> journal = WriteLedger(GetParam());
  std::vector<std::pair<long long, std::string>> expected;
  for (std::size_t a = 0; a < kChart.size(); ++a) {
    if (kChart[a].type != "E") continue;
    long long cents = 0;
    for (const Transaction& t : journal) {
      if (t.month == 0) continue;
      cents += (t.debit == a ? t.cents : 0) - (t.credit == a ? t.cents : 0);
    }
    // An account whose dated amounts cancel out gets no bar, so it is left out of the expected
    // list too.
    if (cents != 0) expected.emplace_back(cents, kChart[a].number + " " + kChart[a].name);
  }
  // A stable sort leaves accounts with equal totals in chart order.
  std::stable_sort(expected.begin(), expected.end(),
                   [](const auto& x, const auto& y) { return x.first > y.first; });
  const std::string svg = SvgOf(GraphKind::kExpenses);
  const std::map<std::string, long long> marks = Marks(svg);
  // With ten accounts or fewer there would be no OTHER bar, and the checks below would have
  // nothing to look at.
  ASSERT_GT(expected.size(), 10u);
  long long other = 0;
  std::size_t at = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (i >= 10) {
      other += expected[i].first;
      continue;
    }
    // Code page 437 code 130 is é.
    std::string name = expected[i].second;
    // One byte becomes two, so the name grows by a byte; the graph's titles are UTF-8 while the
    // ledger keeps the code page's byte.
    if (const std::size_t e = name.find('\x82'); e != std::string::npos)
      name.replace(e, 1, "\xC3\xA9");
    EXPECT_EQ(marks.at(name), expected[i].first) << name;
    // Largest first: each bar's title comes after the one above it.
    const std::size_t found = svg.find("<title>" + name + " ");
    EXPECT_GT(found, at) << name;
    at = found;
  }
  EXPECT_EQ(marks.at("OTHER"), other);
  EXPECT_EQ(marks.size(), 11u);  // the bars (the legend's swatch shows no figure)
}

// The graphs leave undated transactions out, but the printed balance sheet counts them. February's
// figure plus the undated amounts must therefore equal the printed one, which ties the graphs to
// the report.
TEST_P(GraphModelTest, LastMonthWithTheUndatedAmountsIsTheBalanceSheet) {
  const std::vector<Transaction> journal = WriteLedger(GetParam());
  const std::map<std::string, long long> balances = Marks(SvgOf(GraphKind::kBalances));
  const std::map<std::string, long long> capital = Marks(SvgOf(GraphKind::kCapital));
  // What the undated transactions add to each account, debit minus credit.
  std::map<std::size_t, long long> undated;
  for (const Transaction& t : journal) {
    if (t.month != 0) continue;
    undated[t.debit] += t.cents;
    undated[t.credit] -= t.cents;
  }
  // The balance sheet's figures as it prints them: a name in columns 1 to 20, a figure after.
  LedgerImage image;
  std::vector<std::string> errors;
  ASSERT_TRUE(ReadLedgerImage("1", image, errors));
  const std::string statements = *HardCopyBytes(image, "1", ReportKind::Statements, "04/01/26");
  // Cut here so that figures printed before the balance sheet cannot be taken for its own.
  const std::string sheet = statements.substr(statements.find("BALANCE SHEET"));
  std::map<std::string, long long> printed;
  // The line end after the figure is only looked at, not consumed, because the next match has to
  // begin with it. The minus has its own group, so a figure such as -0.50 keeps its sign.
  static const std::regex line(R"(\r\n *([A-Z][A-Z ]{0,19}?) +(-?)(\d+)\.(\d\d)(?=\r\n| ))");
  for (auto it = std::sregex_iterator(sheet.begin(), sheet.end(), line);
       it != std::sregex_iterator(); ++it) {
    const long long cents = std::stoll((*it)[3]) * 100 + std::stoll((*it)[4]);
    printed[(*it)[1]] = (*it)[2].length() > 0 ? -cents : cents;
  }
  long long capitalUndated = 0;
  for (std::size_t a = 0; a < kChart.size(); ++a) {
    const std::string& type = kChart[a].type;
    // This comes before the skip below, which lets only assets and liabilities through to the
    // comparison with their printed lines.
    if (type == "C" || type == "R" || type == "E") capitalUndated -= undated[a];
    if (type != "A" && type != "L") continue;
    const long long sign = type == "A" ? 1 : -1;
    const long long last =
        balances.at("FEB 2026 " + kChart[a].number + " " + kChart[a].name) + sign * undated[a];
    EXPECT_EQ(printed.at(kChart[a].name), last) << kChart[a].name;
  }
  EXPECT_EQ(printed.at("TOTAL CAPITAL"), capital.at("FEB 2026 TOTAL CAPITAL") + capitalUndated);
}

// Each seed is a different ledger, and each parameterized test runs once for each.
INSTANTIATE_TEST_SUITE_P(Seeds, GraphModelTest, ::testing::Values(1u, 7u, 23u));

TEST(GraphModel, UndatedTransactionsAreInTheNoteOfEveryGraph) {
  TempDir dir;
  const std::vector<Transaction> journal = WriteLedger(3);
  long count = 0;
  long long cents = 0;
  for (const Transaction& t : journal) {
    if (t.month != 0) continue;
    ++count;
    cents += t.cents;
  }
  // The wording below is the plural one, so a single undated transaction would not do.
  ASSERT_GT(count, 1);
  const std::string note =
      std::to_string(count) + " transactions, " + Amount(cents) + ", have no usable date";
  for (GraphKind kind : kEveryGraphKind) {
    EXPECT_NE(SvgOf(kind).find(">" + note + "</text>"), std::string::npos) << GraphKindName(kind);
  }
  // The second argument is in dollars, not cents: 12 is written as 12.00. A count of one changes
  // the wording, and a count of zero gives no note at all.
  EXPECT_EQ(UndatedNote(1, 12), "1 transaction, 12.00, has no usable date");
  EXPECT_EQ(UndatedNote(0, 0), "");
}

TEST(GraphModel, BalancesShowOnlyTheAccountsAskedFor) {
  TempDir dir;
  WriteLedger(5);
  const std::map<std::string, long long> marks = Marks(SvgOf(GraphKind::kBalances, {2, 3}));
  for (const auto& [title, cents] : marks) {
    EXPECT_TRUE(title.find("11 BANK") != std::string::npos ||
                title.find("20 LOAN") != std::string::npos)
        << title;
  }
  EXPECT_EQ(marks.size(), 2u * 4u);  // two accounts, four months (the legend shows no figures)
  LedgerImage image;
  std::vector<std::string> errors;
  ASSERT_TRUE(ReadLedgerImage("1", image, errors));
  std::string error;
  // The account is looked up by its number and the answer is its sequence number, the form SvgOf
  // takes. An account of another type and a number not in the chart both give no value.
  EXPECT_EQ(BalanceAccount(image, "20", error), 3);
  EXPECT_FALSE(BalanceAccount(image, "40", error));
  EXPECT_EQ(error, "the account is no asset or liability account");
  EXPECT_FALSE(BalanceAccount(image, "99", error));
  // Only the length is compared, 20 characters, so the dates themselves are not checked here.
  EXPECT_EQ(JournalPeriod(image).size(), std::string("11/01/25 TO 02/28/26").size());
}

TEST(GraphModel, SvgIsPlainMarkupWithATitleOnEveryMark) {
  TempDir dir;
  WriteLedger(9);
  for (GraphKind kind : kEveryGraphKind) {
    const std::string svg = SvgOf(kind);
    // No style and no script: a page may inline it under a strict Content-Security-Policy.
    EXPECT_EQ(svg.find("style"), std::string::npos);
    EXPECT_EQ(svg.find("<script"), std::string::npos);
    // The first font-family in the markup has to be this exact attribute.
    EXPECT_EQ(svg.find("font-family=\"DejaVu Sans Mono, monospace\""), svg.find("font-family"));
    // Every bar and point holds its title.
    static const std::regex mark("<(rect|circle) [^>]*>(<title>)?");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), mark); it != std::sregex_iterator();
         ++it) {
      const std::string whole = (*it)[0];
      if (whole.find("fill=\"#ffffff\"") != std::string::npos) continue;  // the background
      // The title must follow the opening tag directly; anything between them leaves the optional
      // group unmatched.
      EXPECT_TRUE((*it)[2].matched) << whole;
    }
    EXPECT_NE(svg.find("AMOUNT (DOLLARS)"), std::string::npos);
  }
  // The net income's line is drawn over the bars, not hidden behind them.
  const std::string monthly = SvgOf(GraphKind::kMonthly);
  // SVG paints in document order, so the last polyline has to come after the last bar.
  EXPECT_GT(monthly.rfind("<polyline"), monthly.rfind("<rect"));
}

}  // namespace
}  // namespace tallymore::testing
