// The exports read by the real accounting programs (hledger, ledger, beancount) when they are
// installed: each must accept the file, and the balances and statement totals it computes
// must equal the program's own figures to the cent, on the sample ledger and on generated
// ledgers with awkward names, descriptions, account numbers and amounts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "books/ExportRules.h"
#include "books/LedgerImage.h"
#include "books/LedgerSnapshot.h"
#include "close/Sample.h"
#include "export/ExportPlan.h"
#include "options/reports/FinancialStatements.h"
#include "options/reports/PostingPass.h"
#include "support/DialogueTest.h"
#include "support/ParseCents.h"
#include "support/ToolTestSupport.h"

namespace tallymore::testing {
namespace {

using Balances = std::map<std::string, Cents>;  // account name -> balance

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The fields of a CSV line: quoted fields with doubled quotes inside, blanks around plain ones
// (as bean-query pads its columns) removed.
std::vector<std::string> CsvFields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  for (std::string& f : fields) f = Trim(f);
  return fields;
}

// Balances from "account,balance" CSV rows or "account<tab>balance" lines (headers and
// totals skipped).
Balances ParseBalances(const std::string& text, bool csv) {
  Balances balances;
  for (const std::string& line : Lines(text)) {
    std::vector<std::string> fields;
    if (csv) {
      fields = CsvFields(line);
    } else if (const auto tab = line.rfind('\t'); tab != std::string::npos) {
      fields = {line.substr(0, tab), Trim(line.substr(tab + 1))};
    }
    if (fields.size() != 2 || fields[0] == "account" || fields[0] == "total") continue;
    balances[fields[0]] += ParseCents(fields[1]);
  }
  return balances;
}

// The figures option 9 shows, and the same figures from an accounting program's balances.
struct StatementFigures {
  Cents revenues = 0, expenses = 0, netIncome = 0, assets = 0, liabilities = 0, capital = 0;
  bool operator==(const StatementFigures&) const = default;
};

std::ostream& operator<<(std::ostream& out, const StatementFigures& f) {
  return out << "revenues " << f.revenues << ", expenses " << f.expenses << ", net income "
             << f.netIncome << ", assets " << f.assets << ", liabilities " << f.liabilities
             << ", capital " << f.capital << " (cents)";
}

StatementFigures FromBalances(const Balances& balances) {
  StatementFigures f;
  Cents equity = 0;
  for (const auto& [name, cents] : balances) {
    const std::string top = name.substr(0, name.find(':'));
    if (top == "Income") f.revenues -= cents;
    if (top == "Expenses") f.expenses += cents;
    if (top == "Assets") f.assets += cents;
    if (top == "Liabilities") f.liabilities -= cents;
    // Capital accounts only: unclassified types and numbers in no chart account count in no
    // section of the balance sheet.
    const bool capital = top == "Equity" && name.find(":Unclassified:") == std::string::npos &&
                         name.find(":Not In Chart:") == std::string::npos &&
                         name.find(":Not-In-Chart:") == std::string::npos;
    if (capital) equity -= cents;
  }
  f.netIncome = f.revenues - f.expenses;
  f.capital = equity + f.netIncome;
  return f;
}

// Awkward texts for generated ledgers: code page 437 letters, syntax of the tools, names that
// clean to the same text.
const std::vector<std::string> kNames = {
    "CASH",         "CASH;",           "CASH  ",        "CAF\x82 \x9C FUND", "NOTES: BANK",
    "R&D (GRANTS)", "\"QUOTED\" NAME", "BACK\\SLASH",   "TAB\tNAME",         "",
    "\xE0\xE2\xE3", "SALES | RETAIL",  "  LEAD  BLANK", "GR\x94SSE \xE1",    "A-B--C",
};
const std::vector<std::string> kDescriptions = {
    "RENT",
    "RENT; MAY",
    "A | B",
    "TAB\tHERE",
    "  TWO  BLANKS ",
    "SAY \"HI\"",
    "BACK\\SLASH",
    "",
    "\x80"
    "A\x87"
    "ADE",
    "(1) CODE",
    "; COMMENT",
    "* STAR",
    "50% OFF",
};

struct Generated {
  CompanyRecord company;
  std::vector<AccountRecord> accounts;
  std::vector<JournalRecord> journal;
};

// A ledger of a few dozen accounts and transactions. With distinctIndices every account
// record has an index of its own (the reports then count each posting once).
Generated Generate(unsigned seed, bool distinctIndices) {
  std::mt19937 random(seed);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  Generated g;
  g.company = {
      "GENERATED; \x8E"
      "RGER & CO",
      " 0"};
  std::vector<long> used;
  const char* const types[] = {"A", "L", "C", "R", "E", "A", "E", "R", "x"};
  const int accounts = 12 + pick(12);
  for (int i = 0; i < accounts; ++i) {
    long index = pick(109) - 9;
    if (distinctIndices) {
      while (std::find(used.begin(), used.end(), index) != used.end()) index = pick(109) - 9;
    } else if (!used.empty() && pick(4) == 0) {
      index = used[pick(static_cast<int>(used.size()))];
    }
    used.push_back(index);
    // The same index written in the forms the program treats alike.
    std::string number = std::to_string(index);
    if (index >= 0 && index < 10 && pick(2)) number = pick(2) ? "0" + number : number + " ";
    if (index == 0 && pick(2)) number = "AB";
    // Every awkward name in turn, so that each ledger has most of them.
    g.accounts.push_back(
        {number, kNames[(i + seed) % kNames.size()], types[pick(std::size(types))]});
  }
  const int transactions = 20 + pick(60);
  auto account = [&] {
    if (pick(10) == 0) return std::string(pick(2) ? "98" : "Z");  // most often in no chart account
    const long index = used[pick(static_cast<int>(used.size()))];
    if (index >= 0 && index < 10 && pick(2)) return " " + std::to_string(index);
    return std::to_string(index);
  };
  for (int t = 0; t < transactions; ++t) {
    const int month = 1 + pick(12), day = 1 + pick(28);
    std::string date = std::to_string(month) + "/" + std::to_string(day) + "/26";
    if (pick(3) == 0)
      date = (month < 10 ? "0" : "") + std::to_string(month) + "-" + (day < 10 ? "0" : "") +
             std::to_string(day) + "-25";
    const int cents = pick(30000) - 2000;
    std::string amount = std::to_string(cents / 100) + "." +
                         std::to_string(std::abs(cents % 100) / 10) +
                         std::to_string(std::abs(cents % 10));
    if (cents < 0 && cents > -100) amount = "-" + amount;
    if (pick(8) == 0) amount = std::to_string(cents / 100);
    if (pick(12) == 0) amount = "1,5";  // exported by its value, 1
    g.journal.push_back(
        {date, kDescriptions[t % kDescriptions.size()], amount, account(), account()});
  }
  return g;
}

class ExportToolsTest : public DialogueTest {
 protected:
  void Seed(const CompanyRecord& company, const std::vector<AccountRecord>& accounts,
            const std::vector<JournalRecord>& journal) {
    SeedCompany(company.companyName, company.lastTransactionNumber);
    SeedAccounts(accounts);
    SeedJournal(journal);
    std::vector<std::string> errors;
    ASSERT_TRUE(ReadLedgerImage("1", ledger, errors));
    ASSERT_TRUE(PlanExport(ledger, ExportOptions{}).errors.empty());
    StartCycle();
  }

  // The accounts the export in `format` names.
  std::vector<ExportAccount> Accounts(ExportFormat format) const {
    ExportOptions options;
    options.format = format;
    return PlanExport(ledger, options).accounts;
  }

  // The program's debit total minus credit total of every exported account.
  Balances ProgramBalances(bool beancount) {
    const PostingTotals totals = PostingPass(files);
    Balances balances;
    for (const ExportAccount& a :
         Accounts(beancount ? ExportFormat::Beancount : ExportFormat::Hledger)) {
      const double balance = totals.DebitTotalOf(a.index) - totals.CreditTotalOf(a.index);
      balances[a.name] = ParseCents(CentsText(balance));
    }
    return balances;
  }

  // Runs option 9 and reads its totals off the screen.
  StatementFigures ProgramStatements() {
    terminal.Reply("N");
    terminal.Reply("");
    terminal.Reply("");
    EXPECT_TRUE(Run(IncomeStatementAndBalanceSheet).has_value()) << ended;
    StatementFigures f;
    const std::pair<const char*, Cents*> figures[] = {
        {R"(^ *TOTAL REVENUES +(-?\d*\.\d\d) *$)", &f.revenues},
        {R"(^ *TOTAL EXPENSES +(-?\d*\.\d\d) *$)", &f.expenses},
        {R"(^ *NET INCOME +(-?\d*\.\d\d) *$)", &f.netIncome},
        {R"(^ *TOTAL ASSETS +(-?\d*\.\d\d) .*$)", &f.assets},
        {R"(^ *TOTAL LIABILITIES +(-?\d*\.\d\d) *$)", &f.liabilities},
        {R"(^ *TOTAL CAPITAL +(-?\d*\.\d\d) *$)", &f.capital},
    };
    for (const auto& [pattern, figure] : figures) {
      int found = 0;
      const std::regex line(pattern);
      for (const std::string& shown : Transcript()) {
        std::smatch m;
        if (std::regex_match(shown, m, line)) *figure = ParseCents(m[1].str()), ++found;
      }
      EXPECT_EQ(found, 1) << pattern;
    }
    return f;
  }

  // Exports in `format` to a file and returns its name.
  std::string Export(const std::string& format) {
    const std::string name = "export." + format;
    const ToolRun run = RunToolCommand({"export", "--format", format, "--output", name, "1"});
    EXPECT_EQ(run.status, 0) << run.err;
    return name;
  }

  Balances HledgerBalances(const std::string& journal) {
    const ShellRun check = Shell("hledger -f " + journal + " check accounts commodities");
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_EQ(check.out, "");
    // Read from standard input, as a pipe from the export would give it.
    const ShellRun run = Shell("hledger -f - balance --flat --no-total -O csv < " + journal);
    EXPECT_EQ(run.status, 0) << run.out;
    return ParseBalances(run.out, true);
  }

  Balances LedgerBalances(const std::string& journal) {
    const ShellRun run = Shell("ledger -f " + journal +
                               " --pedantic --format '%(account)\\t%(quantity(display_total))\\n' "
                               "balance --flat --no-total --empty");
    EXPECT_EQ(run.status, 0) << run.out;
    return ParseBalances(run.out, false);
  }

  Balances BeancountBalances(const std::string& file) {
    const ShellRun check = Shell("bean-check " + file);
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_EQ(check.out, "");
    const ShellRun run = Shell("bean-query -f csv " + file +
                               " 'SELECT account, sum(number) AS total GROUP BY account'");
    EXPECT_EQ(run.status, 0) << run.out;
    return ParseBalances(run.out, true);
  }

  // Every exported account's balance from the tool equals the program's (an account the
  // tool leaves out has no postings or a zero balance), and the tool knows no other account.
  static void ExpectSameBalances(const Balances& tool, const Balances& program) {
    for (const auto& [name, cents] : program) {
      const auto found = tool.find(name);
      EXPECT_EQ(found == tool.end() ? 0 : found->second, cents) << name;
    }
    for (const auto& [name, cents] : tool) EXPECT_TRUE(program.count(name)) << name;
  }

  // Runs every installed tool on the exports of the seeded ledger.
  void CheckAllTools(bool statements) {
    const StatementFigures program = statements ? ProgramStatements() : StatementFigures{};
    int tools = 0;
    if (HaveProgram("hledger")) {
      ++tools;
      const Balances balances = HledgerBalances(Export("hledger"));
      ExpectSameBalances(balances, ProgramBalances(false));
      if (statements) {
        EXPECT_EQ(FromBalances(balances), program) << "hledger";
      }
    }
    if (HaveProgram("ledger")) {
      ++tools;
      const Balances balances = LedgerBalances(Export("hledger"));
      ExpectSameBalances(balances, ProgramBalances(false));
      if (statements) {
        EXPECT_EQ(FromBalances(balances), program) << "ledger";
      }
    }
    if (HaveProgram("bean-check") && HaveProgram("bean-query")) {
      ++tools;
      const Balances balances = BeancountBalances(Export("beancount"));
      ExpectSameBalances(balances, ProgramBalances(true));
      if (statements) {
        EXPECT_EQ(FromBalances(balances), program) << "beancount";
      }
    }
    if (tools < 3) {
      GTEST_SKIP() << "hledger, ledger or beancount is not installed (scripts/install-deps "
                      "installs them); "
                   << tools << " of 3 ran";
    }
  }

  LedgerImage ledger;  // the seeded ledger, as the export reads it
};

TEST_F(ExportToolsTest, SampleLedgerAgreesWithTheProgramInEveryTool) {
  const LedgerSnapshot sample = SampleLedger();
  Seed(sample.company, sample.accounts, sample.journal);
  CheckAllTools(true);
}

class ExportToolsGeneratedTest : public ExportToolsTest,
                                 public ::testing::WithParamInterface<unsigned> {};

TEST_P(ExportToolsGeneratedTest, LedgerAgreesWithTheProgramInEveryTool) {
  const Generated g = Generate(GetParam(), true);
  Seed(g.company, g.accounts, g.journal);
  CheckAllTools(true);
}

INSTANTIATE_TEST_SUITE_P(ExportSeeds, ExportToolsGeneratedTest, ::testing::Values(1u, 2u, 3u));

TEST_F(ExportToolsTest, AccountsSharingAnIndexAreOneAccountInEveryTool) {
  const Generated g = Generate(7, false);
  Seed(g.company, g.accounts, g.journal);
  EXPECT_LT(Accounts(ExportFormat::Hledger).size(), g.accounts.size() + 2);  // some did share
  CheckAllTools(false);
}

}  // namespace
}  // namespace tallymore::testing
