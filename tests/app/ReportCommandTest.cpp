// The report command against the menu's own options: for every kind of report, on the sample
// ledger and on generated ones (a full journal with figures that overflow the pictures among
// them), the text is the option's hard copy line for line; the CSV parses and its figures sum
// to the report's totals; the ledger is neither written nor locked; wrong calls are refused.
#include "app/ReportCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandTable.h"
#include "base/CodePage437.h"
#include "books/ExportRules.h"
#include "close/Sample.h"
#include "options/accounts/ChartListing.h"
#include "options/journal/JournalListing.h"
#include "options/reports/AccountActivity.h"
#include "options/reports/AccountsSummary.h"
#include "options/reports/FinancialStatements.h"
#include "support/DialogueTest.h"
#include "support/ExpectedLines.h"
#include "support/TempDir.h"
#include "support/ToolTestSupport.h"
#include "support/YearLedger.h"

namespace tallymore::testing {
namespace {

using CsvRow = std::vector<std::string>;

// The rows of an RFC 4180 text with CR LF line ends; quoted fields may hold commas and quotes.
std::vector<CsvRow> ParseCsv(const std::string& csv) {
  std::vector<CsvRow> rows;
  CsvRow row(1);
  bool quoted = false;
  for (std::size_t i = 0; i < csv.size(); ++i) {
    const char c = csv[i];
    if (quoted) {
      if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
        row.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        row.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.emplace_back();
    } else if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
      rows.push_back(row);
      row = CsvRow(1);
      ++i;
    } else {
      row.back() += c;
    }
  }
  EXPECT_EQ(row, CsvRow(1)) << "the CSV does not end with CR LF";
  return rows;
}

// A figure of the CSV in cents; the test fails on anything but a plain decimal.
long long Cents(const std::string& figure) {
  const std::regex number(R"((-?)(\d+)\.(\d\d))");
  std::smatch m;
  EXPECT_TRUE(std::regex_match(figure, m, number)) << "not a figure: [" << figure << "]";
  if (m.empty()) return 0;
  const long long cents = std::stoll(m[2].str()) * 100 + std::stoll(m[3].str());
  return m[1].length() ? -cents : cents;
}

class ReportCommandTest : public DialogueTest {
 protected:
  void Seed(const CompanyRecord& company, const std::vector<AccountRecord>& accounts,
            const std::vector<JournalRecord>& journal) {
    SeedCompany(company.companyName, company.lastTransactionNumber);
    SeedAccounts(accounts);
    SeedJournal(journal);
    journal_ = journal;
  }
  void Seed(const YearLedger& ledger) { Seed(ledger.company, ledger.accounts, ledger.journal); }

  // The option's hard copy through the scripted console, in the form the command shows it:
  // each printer line as UTF-8 and a line feed, the form-feed lines left out.
  std::string OptionHardCopy(const std::vector<std::string>& replies,
                             const std::function<Reentry(Session&)>& option) {
    StartCycle();
    printerSink.Clear();
    for (const std::string& r : replies) terminal.Reply(r);
    EXPECT_TRUE(Run(option).has_value()) << ended;
    EXPECT_EQ(terminal.pending(), 0u);
    files.Close();
    std::string text, bytes = printerSink.bytes();
    for (std::size_t at = 0; at < bytes.size();) {
      const std::size_t end = bytes.find("\r\n", at);
      const std::string line = bytes.substr(at, end - at);
      at = end + 2;
      if (line != "\f") text += Cp437ToUtf8(line) + "\n";
    }
    return text;
  }

  static ToolRun Report(std::vector<std::string> words) {
    words.insert(words.begin(), "report");
    return RunToolCommand(words);
  }

  // Every kind of report from the command equals the option's hard copy.
  void ExpectEveryKindIsTheOptionsHardCopy(const std::string& oneAccount) {
    const std::string before = FileBytes("1") + FileBytes("1A") + FileBytes("1N");
    struct Kind {
      std::vector<std::string> args;
      std::vector<std::string> replies;
      std::function<Reentry(Session&)> option;
    };
    const Kind kinds[] = {
        {{"journal"}, {"Y", "Y", ""}, JournalListing},
        {{"activity"}, {"A", "Y", ""}, AccountActivityReport},
        {{"activity", "--account", oneAccount}, {"", oneAccount, "Y", ""}, AccountActivityReport},
        {{"summary"}, {"Y", ""}, AccountsSummary},
        {{"statements"}, {"Y", "", ""}, IncomeStatementAndBalanceSheet},
        {{"chart"}, {"Y", ""}, ListChartOfAccounts},
    };
    for (const Kind& kind : kinds) {
      std::vector<std::string> args = {"report", kind.args[0], "1", "--date", "12/30/26"};
      args.insert(args.end(), kind.args.begin() + 1, kind.args.end());
      const ToolRun run = Report(std::vector<std::string>(args.begin() + 1, args.end()));
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.err, "");
      const std::string expected = OptionHardCopy(kind.replies, kind.option);
      EXPECT_GT(expected.size(), 100u);
      EXPECT_EQ(run.out, expected) << kind.args[0];
    }
    // Nothing written: not a ledger byte, no audit log.
    EXPECT_EQ(FileBytes("1") + FileBytes("1A") + FileBytes("1N"), before);
    EXPECT_FALSE(dir.Exists("1.LOG"));
  }

  std::vector<CsvRow> Csv(const std::string& kind) {
    const ToolRun run = Report({kind, "1", "--format", "csv", "--date", "12/30/26"});
    EXPECT_EQ(run.status, 0) << run.err;
    return ParseCsv(run.out);
  }

  // The CSV of every kind parses, has a row per line item, and its figures add up.
  void ExpectCsvSumsToTheTotals(std::size_t accounts) {
    const std::vector<CsvRow> journal = Csv("journal");
    ASSERT_EQ(journal.size(), journal_.size() + 1);
    EXPECT_EQ(journal[0], (CsvRow{"transaction", "date", "description", "amount", "debit account",
                                  "credit account"}));
    for (std::size_t t = 1; t < journal.size(); ++t) {
      const JournalRecord& r = journal_[t - 1];
      EXPECT_EQ(journal[t], (CsvRow{std::to_string(t), TrimmedText(StoreField(r.date, 8)),
                                    TrimmedText(StoreField(r.description, 20)),
                                    CentsText(NumericValue(StoreField(r.amount, 10))),
                                    TrimmedText(r.debitAccount), TrimmedText(r.creditAccount)}));
    }

    // A trial balance: with every posting in the chart, each once, debits equal credits.
    const std::vector<CsvRow> summary = Csv("summary");
    ASSERT_EQ(summary.size(), accounts + 1);
    long long debits = 0, credits = 0;
    for (std::size_t i = 1; i < summary.size(); ++i) {
      ASSERT_EQ(summary[i].size(), 5u);
      debits += Cents(summary[i][2]);
      credits += Cents(summary[i][3]);
      EXPECT_EQ(Cents(summary[i][2]) - Cents(summary[i][3]), Cents(summary[i][4])) << summary[i][1];
    }
    EXPECT_EQ(debits, credits);

    // Each account's postings sum to its total, on the side its status word names.
    std::map<std::string, long long> debit, credit;
    int totals = 0;
    for (const CsvRow& row : Csv("activity")) {
      ASSERT_EQ(row.size(), 9u);
      if (row[0] == "account number") continue;
      if (!row[2].empty()) {
        if (!row[5].empty()) debit[row[0]] += Cents(row[5]);
        if (!row[6].empty()) credit[row[0]] += Cents(row[6]);
        continue;
      }
      ++totals;
      const long long d = debit[row[0]], c = credit[row[0]];
      EXPECT_EQ(Cents(row[7]), d > c ? d - c : c - d) << row[0];
      const char* status = d <= 5 && c <= 5 ? "NO ENTRY"
                           : d == c         ? "ZERO"
                           : d > c          ? "DEBIT"
                                            : "CREDIT";
      EXPECT_EQ(row[8], status) << row[0];
    }
    EXPECT_EQ(totals, static_cast<int>(accounts));

    // The statements: every section's amounts sum to its total line.
    std::map<std::string, long long> sums, shown;
    for (const CsvRow& row : Csv("statements")) {
      ASSERT_EQ(row.size(), 5u);
      if (row[0] == "statement") continue;
      const std::string section = row[0] + "/" + row[1];
      if (!row[3].empty()) sums[section] += Cents(row[3]);
      if (!row[4].empty()) shown[section] = Cents(row[4]);
    }
    for (const char* section :
         {"income statement/revenues", "income statement/expenses", "balance sheet/assets",
          "balance sheet/liabilities", "balance sheet/capital"}) {
      EXPECT_EQ(sums[section], shown[section]) << section;
    }
    EXPECT_EQ(shown["income statement/net income"],
              shown["income statement/revenues"] - shown["income statement/expenses"]);
    EXPECT_EQ(shown["balance sheet/liabilities plus capital"],
              shown["balance sheet/liabilities"] + shown["balance sheet/capital"]);
    EXPECT_EQ(shown["balance sheet/liabilities plus capital"], shown["balance sheet/assets"]);

    EXPECT_EQ(Csv("chart").size(), accounts + 1);
  }

  std::vector<JournalRecord> journal_;
};

TEST_F(ReportCommandTest, EveryKindOnTheSampleIsTheOptionsHardCopy) {
  const LedgerSnapshot sample = SampleLedger();
  Seed(sample.company, sample.accounts, sample.journal);
  ExpectEveryKindIsTheOptionsHardCopy("40");
  ExpectCsvSumsToTheTotals(sample.accounts.size());
}

TEST_F(ReportCommandTest, SampleCsvRowsAreTheReportsLineItems) {
  const LedgerSnapshot sample = SampleLedger();
  Seed(sample.company, sample.accounts, sample.journal);
  const std::vector<CsvRow> statements = Csv("statements");
  ASSERT_GE(statements.size(), 2u);
  EXPECT_EQ(statements[0], (CsvRow{"statement", "section", "name", "amount", "total"}));
  EXPECT_EQ(statements[1],
            (CsvRow{"income statement", "revenues", "BICYCLE SALES", "28959.15", ""}));
  const CsvRow netIncome = {"income statement", "net income", "NET INCOME", "", "311.00"};
  const CsvRow carried = {"balance sheet", "capital", "NET INCOME TO RETAINED EARNINGS", "311.00",
                          ""};
  const CsvRow assets = {"balance sheet", "assets", "TOTAL ASSETS", "", "41961.00"};
  for (const CsvRow& row : {netIncome, carried, assets}) {
    EXPECT_NE(std::find(statements.begin(), statements.end(), row), statements.end()) << row[2];
  }
  const std::vector<CsvRow> activity =
      ParseCsv(Report({"activity", "1", "--account", "40", "--format=csv"}).out);
  ASSERT_GE(activity.size(), 3u);
  EXPECT_EQ(activity[1], (CsvRow{"40", "BICYCLE SALES", "7", "01/07/26", "BIKE SALES WEEK 1", "",
                                 "3150.00", "", ""}));
  EXPECT_EQ(activity.back(),
            (CsvRow{"40", "BICYCLE SALES", "", "", "", "", "", "28959.15", "CREDIT"}));
  const std::vector<CsvRow> chart = Csv("chart");
  EXPECT_EQ(chart[13], (CsvRow{"13", "42", "PARTS & ACCESSORIES", "R"}));
}

class ReportCommandGeneratedTest : public ReportCommandTest,
                                   public ::testing::WithParamInterface<YearLedgerShape> {};

TEST_P(ReportCommandGeneratedTest, EveryKindIsTheOptionsHardCopy) {
  const YearLedger ledger = MakeYearLedger(GetParam());
  Seed(ledger);
  ExpectEveryKindIsTheOptionsHardCopy(ledger.accounts[3].accountNumber);
  if (GetParam().wideAmounts) {
    // Figures wider than their pictures: the percent sign and every digit.
    EXPECT_NE(Report({"summary", "1"}).out.find('%'), std::string::npos);
    EXPECT_NE(Report({"statements", "1"}).out.find('%'), std::string::npos);
  }
  ExpectCsvSumsToTheTotals(ledger.accounts.size());
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ReportCommandGeneratedTest,
    ::testing::Values(YearLedgerShape{1, 12, 1, 40, false}, YearLedgerShape{2, 100, 4, 999, false},
                      YearLedgerShape{3, 30, 2, 300, true}, YearLedgerShape{4, 100, 3, 999, true}),
    [](const ::testing::TestParamInfo<YearLedgerShape>& info) { return ShapeName(info.param); });

// The printer ends a line by itself after its 80th column. A journal line with the exponent
// form of an amount is wider and goes on on the next line; one with the overflows of both the
// transaction number and the amount is exactly 80 columns, so its own line end follows as an
// empty line. Either is one row of the CSV.
TEST_F(ReportCommandTest, JournalLinesOfTheFullWidthAndWiderMakeOneRowEach) {
  std::vector<JournalRecord> journal(1000, {"01/02/26", "FILLER", "1.00", "10", "20"});
  journal[998] = {"01/03/26", "HUGE", "-3E12", "20", "10"};
  journal[999] = {"01/04/26", "ROUND", "1000000", "10", "20"};
  Seed({"WIDE", " 999"}, {{"10", "CASH", "A"}, {"20", "LOAN", "L"}}, journal);
  const ToolRun text = Report({"journal", "1", "--date", "12/30/26"});
  // The listing line: number, date, description, amount, debit and credit account.
  const std::string wider = Blanks(7) + "999" + Blanks(4) + "01/03/26 " + Pad("HUGE", 21) +
                            "%-30000.00D+08" + Blanks(5) + Pad("20", 9) + Pad("10", 9);
  const std::string full = Blanks(7) + "%1000" + Blanks(4) + "01/04/26 " + Pad("ROUND", 21) +
                           "%1000000.00" + Blanks(5) + Pad("10", 9) + Pad("20", 9);
  ASSERT_EQ(wider.size(), 81u);
  ASSERT_EQ(full.size(), 80u);
  EXPECT_TRUE(text.out.ends_with("\n" + wider.substr(0, 80) + "\n" + wider.substr(80) + "\n" +
                                 full + "\n\n"))
      << text.out.substr(text.out.size() - 300);
  const std::vector<CsvRow> rows = Csv("journal");
  ASSERT_EQ(rows.size(), 1001u);
  EXPECT_EQ(rows[999], (CsvRow{"999", "01/03/26", "HUGE", "-3000000000000.00", "20", "10"}));
  EXPECT_EQ(rows[1000], (CsvRow{"1000", "01/04/26", "ROUND", "1000000.00", "10", "20"}));
}

// A text cell that a spreadsheet would take for a formula gets a leading ', as in the export's
// CSV; an account number such as -5 is a plain number and stays as it is.
TEST_F(ReportCommandTest, CsvTextCellsAreNeverFormulas) {
  Seed({"CO", " 2"}, {{"10", "@CASH", "A"}, {"-5", "+LOAN", "L"}, {"40", "-SALES", "R"}},
       {{"=1+1", "=HYPERLINK(\"x\")", "100.00", "10", "40"},
        {"01/02/26", "@SUM(A1)", "50.00", "10", "-5"}});
  const std::vector<CsvRow> journal = Csv("journal");
  ASSERT_EQ(journal.size(), 3u);
  EXPECT_EQ(journal[1], (CsvRow{"1", "'=1+1", "'=HYPERLINK(\"x\")", "100.00", "10", "40"}));
  EXPECT_EQ(journal[2], (CsvRow{"2", "01/02/26", "'@SUM(A1)", "50.00", "10", "-5"}));
  const std::vector<CsvRow> chart = Csv("chart");
  ASSERT_EQ(chart.size(), 4u);
  EXPECT_EQ(chart[1], (CsvRow{"1", "10", "'@CASH", "A"}));
  EXPECT_EQ(chart[2], (CsvRow{"2", "-5", "'+LOAN", "L"}));
  EXPECT_EQ(chart[3], (CsvRow{"3", "40", "'-SALES", "R"}));
  const std::vector<CsvRow> activity = Csv("activity");
  ASSERT_GE(activity.size(), 2u);
  EXPECT_EQ(activity[1][1], "'@CASH");
  EXPECT_EQ(activity[1][3], "'=1+1");
  // The names in the summary and in the statements.
  std::vector<std::string> names;
  for (const CsvRow& row : Csv("summary")) names.push_back(row[1]);
  for (const CsvRow& row : Csv("statements")) names.push_back(row[2]);
  for (const char* name : {"'@CASH", "'+LOAN", "'-SALES"})
    EXPECT_EQ(std::count(names.begin(), names.end(), name), 2) << name;
}

// A form feed or another layout control in a stored text is no layout of the hard copy: the
// text and the CSV show it as the warnings show control bytes, \x0C, and every column after
// it stays where the option printed it.
TEST_F(ReportCommandTest, LayoutControlsInStoredTextsAreShownEscaped) {
  Seed({"CO", " 2"}, {{"10", "CASH", "A"}, {"40", "SALES\fWEEK", "R"}},
       {{"01/02/26", "OWNER\fINVESTMENT", "100.00", "10", "40"},
        {"01/03/26", "TAB\tCR\rLF\nEND", "50.00", "10", "40"}});
  const ToolRun text = Report({"journal", "1", "--date", "12/30/26"});
  EXPECT_EQ(text.status, 0) << text.err;
  const std::string first = Blanks(7) + "  1" + Blanks(4) + "01/02/26 OWNER\\x0CINVESTMENT" +
                            Blanks(5) + "   100.00" + Blanks(5) + Pad("10", 9) + Pad("40", 9);
  const std::string second = Blanks(7) + "  2" + Blanks(4) + "01/03/26 TAB\\x09CR\\x0DLF\\x0AEND" +
                             Blanks(8) + "    50.00" + Blanks(5) + Pad("10", 9) + Pad("40", 9);
  EXPECT_NE(text.out.find("\n" + first + "\n" + second + "\n"), std::string::npos) << text.out;
  EXPECT_EQ(text.out.find_first_of("\t\f\r"), std::string::npos);

  const std::vector<CsvRow> journal = Csv("journal");
  ASSERT_EQ(journal.size(), 3u);
  EXPECT_EQ(journal[1], (CsvRow{"1", "01/02/26", "OWNER\\x0CINVESTMENT", "100.00", "10", "40"}));
  EXPECT_EQ(journal[2],
            (CsvRow{"2", "01/03/26", "TAB\\x09CR\\x0DLF\\x0AEND", "50.00", "10", "40"}));
  const std::vector<CsvRow> activity = Csv("activity");
  ASSERT_EQ(activity.size(), 7u);
  EXPECT_EQ(activity[4], (CsvRow{"40", "SALES\\x0CWEEK", "1", "01/02/26", "OWNER\\x0CINVESTMENT",
                                 "", "100.00", "", ""}));
  const std::vector<CsvRow> chart = Csv("chart");
  ASSERT_EQ(chart.size(), 3u);
  EXPECT_EQ(chart[2], (CsvRow{"2", "40", "SALES\\x0CWEEK", "R"}));
  std::vector<std::string> names;
  for (const CsvRow& row : Csv("summary")) names.push_back(row[1]);
  for (const CsvRow& row : Csv("statements")) names.push_back(row[2]);
  EXPECT_EQ(std::count(names.begin(), names.end(), "SALES\\x0CWEEK"), 2);
}

// A stored text that holds the printer's line end splits its line in two, which reads back as
// no line of the report: the CSV is refused, naming the transaction on the line and the line
// as the text of the report numbers it (an amount too wide for its line before it takes two).
TEST_F(ReportCommandTest, ARefusedCsvNamesTheLineAndTheTransaction) {
  Seed({"CO", " 3"}, {{"10", "CASH", "A"}, {"40", "SALES", "R"}},
       {{"01/02/26", "WIDE", "-3E12", "10", "40"},
        {"01/03/26", "SPLIT\r\nLINE", "50.00", "10", "40"},
        {"01/04/26", "THIRD", "25.00", "10", "40"}});
  // The report, the line named and what it shows, and what it is not.
  const struct {
    const char* kind;
    int line;
    const char* shown;
    const char* what;
  } kCases[] = {
      {"journal", 11, "         2    01/03/26 SPLIT", "a journal listing line"},
      {"activity", 9, "         2     01/03/26  SPLIT", "a posting line"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.kind);
    const ToolRun run = Report({c.kind, "1", "--format", "csv", "--date", "12/30/26"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tallymore report: line " + std::to_string(c.line) +
                           " of the hard copy (transaction 2) is not " + c.what +
                           "; no CSV written\n");
    const std::string text = Report({c.kind, "1", "--date", "12/30/26"}).out;
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1)
      lines.push_back(text.substr(at, text.find('\n', at) - at));
    ASSERT_GE(lines.size(), static_cast<std::size_t>(c.line));
    EXPECT_EQ(lines[c.line - 1], c.shown);
  }
}

TEST_F(ReportCommandTest, WrongCallsAreRefusedAndNothingIsCreated) {
  const LedgerSnapshot sample = SampleLedger();
  Seed(sample.company, sample.accounts, sample.journal);
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string firstError;
  };
  const Case cases[] = {
      {{}, 2, "tallymore report: KIND and FILE_NUMBER are needed"},
      {{"journal"}, 2, "tallymore report: FILE_NUMBER is needed"},
      {{"ledger", "1"},
       2,
       "tallymore report: unknown report \"ledger\" (journal, activity, summary, statements or "
       "chart)"},
      {{"journal", "1", "2"}, 2, "tallymore report: only KIND and FILE_NUMBER may be given"},
      {{"summary", "1", "--account", "10"},
       2,
       "tallymore report: --account is for the activity report only"},
      {{"activity", "1", "--account", "TEN"},
       2,
       "tallymore report: --account needs an account number, such as 10"},
      {{"chart", "1", "--format", "pdf"},
       2,
       "tallymore report: unknown format \"pdf\" (text or csv)"},
      {{"chart", "1", "--date"}, 2, "tallymore report: --date needs a value"},
      {{"chart", "1", "--date", "\xE2\x82\xAC"},
       2,
       "tallymore report: --date holds a character the ledger's code page lacks"},
      {{"chart", "1", "--colour"}, 2, "tallymore report: unknown option --colour"},
      {{"activity", "1", "--account", "99"},
       1,
       "tallymore report: no account of the ledger 1 has the number 99"},
      {{"chart", "../1"},
       1,
       "tallymore report: \"../1\" is not a plain file number (a name such as 1 or 17, without "
       "\"/\"); run the command in the ledger's folder"},
      {{"chart", "7"}, 1, "tallymore report: ledger file 7 does not exist"},
  };
  for (const Case& c : cases) {
    const ToolRun run = Report(c.args);
    EXPECT_EQ(run.status, c.status) << c.firstError;
    EXPECT_EQ(run.out, "") << c.firstError;
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.firstError);
  }
  EXPECT_FALSE(dir.Exists("7") || dir.Exists("7A") || dir.Exists("7N"));
  EXPECT_EQ(Report({"--help"}).out, HelpOf("report"));
}

// A file number is shown as its files are named: in UTF-8, as typed.
TEST_F(ReportCommandTest, AFileNumberIsShownAsItsFilesAreNamed) {
  const LedgerSnapshot sample = SampleLedger();
  Seed(sample.company, sample.accounts, sample.journal);
  const std::string cafe = "CAF\xC3\x89";
  for (const char* suffix : {"", "A", "N"})
    ASSERT_EQ(std::rename((std::string("1") + suffix).c_str(), (cafe + suffix).c_str()), 0);
  EXPECT_EQ(Report({"activity", cafe, "--account", "99"}).err,
            "tallymore report: no account of the ledger " + cafe + " has the number 99\n");
  const std::string ete = "\xC3\x89T\xC3\x89";
  EXPECT_TRUE(Report({"chart", ete})
                  .err.ends_with("tallymore report: the ledger " + ete + " needs the files " + ete +
                                 ", " + ete + "A and " + ete + "N in the current folder\n"));
}

// The date heads the report as typed, code page 437 characters included.
TEST_F(ReportCommandTest, TheDateHeadsTheReportAsGiven) {
  const LedgerSnapshot sample = SampleLedger();
  Seed(sample.company, sample.accounts, sample.journal);
  const ToolRun run = Report({"summary", "1", "--date", "31. M\xC3\x84RZ 2026"});
  EXPECT_NE(run.out.find("\n31. M\xC3\x84RZ 2026\n"), std::string::npos) << run.out;
}

// On a terminal the report goes through the pager; a pager that fails is said on standard
// error and fails the command, and the report is not put on the terminal after it.
TEST_F(ReportCommandTest, APagerThatFailsFailsTheCommand) {
  const LedgerSnapshot sample = SampleLedger();
  Seed(sample.company, sample.accounts, sample.journal);
  const char* const previous = std::getenv("PAGER");
  const std::string kept = previous != nullptr ? previous : "";
  const auto reportPagedBy = [](const char* pager) {
    ::setenv("PAGER", pager, 1);
    std::ostringstream out, err;
    ToolRun run;
    run.status = RunCommandLine({"report", "chart", "1", "--date", "12/30/26"}, out, err,
                                RealFileOps(), true);
    run.out = out.str();
    run.err = err.str();
    return run;
  };
  const ToolRun paged = reportPagedBy("cat > paged.txt");
  EXPECT_EQ(paged.status, 0) << paged.err;
  EXPECT_EQ(paged.out + paged.err, "");
  EXPECT_EQ(dir.Read("paged.txt"), Report({"chart", "1", "--date", "12/30/26"}).out);
  for (const char* pager : {"false", "exit 7", "no-such-pager-anywhere 2>/dev/null"}) {
    const ToolRun run = reportPagedBy(pager);
    EXPECT_EQ(run.status, 1) << pager;
    EXPECT_TRUE(run.err.starts_with(std::string("tallymore report: the pager \"") + pager +
                                    "\" failed: exited with status "))
        << run.err;
    EXPECT_EQ(run.out, "") << pager;
  }
  if (previous != nullptr) {
    ::setenv("PAGER", kept.c_str(), 1);
  } else {
    ::unsetenv("PAGER");
  }
}

// The program itself hands "report" to the command, and its help names the new commands.
TEST(ReportProgramTest, TheProgramRunsTheReportCommand) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(WriteSampleLedger(RealFileOps(), ".", error)) << error;
  const std::string binary = std::string("'") + TALLYMORE_BINARY + "'";
  const ShellRun chart = Shell(binary + " report chart 1 --date 04/01/26 --format csv | head -2");
  EXPECT_EQ(chart.status, 0);
  EXPECT_EQ(chart.out,
            "sequence number,account number,account name,account type\r\n1,10,CASH,A\r\n");
  EXPECT_EQ(Shell(binary + " report chart >/dev/null 2>&1").status, 2);
  const ShellRun help = Shell(binary + " --help");
  for (const char* line : {"       tallymore report journal|activity|summary|statements|chart",
                           "       tallymore close OLD NEW [--date DATE] [--capital NUMBER]\n",
                           "       tallymore check FILE_NUMBER\n"}) {
    EXPECT_NE(help.out.find(line), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace tallymore::testing
