// The web view's pages against the reports: every figure a page shows is the one the report
// command's CSV holds, the journal is cut into pages of 100 and filtered, the ledger's texts
// are escaped, and a change of the files is seen at the next reading, a half-written record
// never.
#include "web/WebPages.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/WebLedger.h"
#include "books/LedgerImage.h"
#include "close/Sample.h"
#include "support/TempDir.h"
#include "support/ToolTestSupport.h"
#include "web/CsvRows.h"
#include "web/ShopPages.h"

namespace tallymore::testing {
namespace {

// Runs the report command on ledger 1, the same files the pages are made from, so its CSV serves
// as the expected value.
std::string Csv(const std::string& kind, const std::vector<std::string>& more = {}) {
  std::vector<std::string> words = {"report", kind, "1", "--format", "csv"};
  words.insert(words.end(), more.begin(), more.end());
  const ToolRun run = RunToolCommand(words);
  EXPECT_EQ(run.status, 0) << run.err;
  return run.out;
}

// Holds one reading of the ledger and builds pages from it directly, with no server or socket
// between. A test must fill texts_ before it asks for a page.
class WebPagesTest : public ::testing::Test {
 protected:
  void SetUpLedger(std::size_t transactions) {
    WriteShopLedger(transactions);
    std::string error;
    texts_ = ledger_.Current(error);
    ASSERT_TRUE(texts_) << error;
  }
  // Renders from the reading held in texts_, so a later change of the files shows only after
  // Current is called again and its result stored.
  WebResponse Page(const std::string& path, const std::string& query = "") {
    return WebPageFor(ReadWebTarget(path, query), *texts_);
  }

  // Members are built in this order and destroyed in reverse, so the folder outlives the ledger
  // reader.
  TempDir dir_;
  WebLedger ledger_{"1", ""};
  std::shared_ptr<const LedgerTexts> texts_;
};

TEST_F(WebPagesTest, TheBooksShowEveryTotalOfTheStatementsAndTheGraphs) {
  SetUpLedger(60);
  const std::string page = Page("/").body;
  EXPECT_NE(page.find("BICYCLE"), std::string::npos);
  EXPECT_NE(page.find("<p id=\"period\">01/02/26 TO "), std::string::npos) << page.substr(0, 600);
  ExpectStatementTotals(page, Csv("statements"));
  EXPECT_EQ(Count(page, "<svg"), 4);
  EXPECT_EQ(page.find("style="), std::string::npos);
}

TEST_F(WebPagesTest, AccountsShowTheSummarysBalancesAndTheirActivity) {
  SetUpLedger(60);
  const std::string page = Page("/accounts").body;
  const std::vector<CsvRow> summary = CsvRows(Csv("summary"));
  long accounts = 0;
  for (std::size_t i = 1; i < summary.size(); ++i) {
    // Only rows whose first field is a two-character account number are accounts; the header and
    // other rows are passed over.
    if (summary[i].size() < 5 || summary[i][0].size() != 2) continue;
    ++accounts;
    // The balance goes into a pattern, so its point is escaped: 150.25 becomes 150\.25 and cannot
    // match another character there. The account's name and type are left open.
    const std::regex row("<a href=\"/accounts/" + summary[i][0] + "\">" + summary[i][0] +
                         "</a></td><td>[^<]*</td><td>.</td><td class=\"n\">" +
                         std::regex_replace(summary[i][4], std::regex("\\."), "\\.") + "</td>");
    EXPECT_TRUE(std::regex_search(page, row)) << summary[i][0];
    // Each account's page is its activity report, row for row.
    const std::string activity = Page("/accounts/" + summary[i][0]).body;
    const std::vector<CsvRow> lines = CsvRows(Csv("activity", {"--account", summary[i][0]}));
    // The CSV's header line pairs with the table's heading row, so the two counts agree without
    // adjustment.
    EXPECT_EQ(Count(activity, "<tr"), static_cast<long>(lines.size())) << summary[i][0];
    for (std::size_t j = 1; j < lines.size(); ++j) {
      if (lines[j][5].empty()) continue;
      EXPECT_NE(activity.find("<td class=\"n\">" + lines[j][5] + "</td>"), std::string::npos);
    }
  }
  // Shows that the loop really met the whole chart, and did not pass by skipping rows.
  EXPECT_EQ(accounts, 20);
  EXPECT_EQ(Page("/accounts/99").status, 404);
}

TEST_F(WebPagesTest, CodePage437NamesShowAsTheScreenShowsThem) {
  // Written here rather than through SetUpLedger because the name must change before the files are
  // made.
  LedgerSnapshot sample = SampleLedger();
  sample.accounts[0].accountName = "CAF\x82 \x03";  // an e with an acute accent and a heart
  WriteLedgerFiles("1", sample.company, sample.accounts, sample.journal);
  std::string error;
  texts_ = ledger_.Current(error);
  ASSERT_TRUE(texts_) << error;
  // The same name in UTF-8: byte 82 becomes C3 A9, and byte 03, a control code in ASCII, becomes
  // the heart E2 99 A5.
  const std::string name = "CAF\xC3\xA9 \xE2\x99\xA5";
  EXPECT_NE(Page("/accounts").body.find("<td>" + name + "</td>"), std::string::npos);
  EXPECT_NE(Page("/summary").body.find("<td>" + name + "</td>"), std::string::npos);
}

TEST_F(WebPagesTest, TheJournalComesInPagesOfAHundredThatKeepTheFilter) {
  SetUpLedger(250);
  const std::vector<CsvRow> journal = CsvRows(Csv("journal"));
  // 250 records and the header line.
  ASSERT_EQ(journal.size(), 251u);
  const struct {
    const char* query;
    long rows;
    bool previous, next;
  } kCases[] = {
      {"", 100, false, true},     {"page=2", 100, true, true},  {"page=3", 50, true, false},
      {"page=4", 0, true, false}, {"page=400", 0, true, false},
  };
  // 250 records fill two pages and leave 250 - 200 = 50 for the third. A page past the end is no
  // error: it has no rows and no next link, but keeps the previous one.
  for (const auto& c : kCases) {
    const std::string page = Page("/journal", c.query).body;
    // One is taken off for the heading row, which leaves 0 on an empty page.
    EXPECT_EQ(Count(page, "<tr>") - 1, c.rows) << c.query;
    EXPECT_EQ(page.find("rel=\"prev\"") != std::string::npos, c.previous) << c.query;
    EXPECT_EQ(page.find("rel=\"next\"") != std::string::npos, c.next) << c.query;
  }
  // The filter keeps what the journal's rows say: account 10 on either side, a word of the
  // description, the dates.
  long cash = 0;
  // The dates are compared as text, month first, then day, then year, which orders them rightly
  // only within one year.
  for (std::size_t i = 1; i < journal.size(); ++i)
    if ((journal[i][4] == "10" || journal[i][5] == "10") && journal[i][1] >= "02/01/26" &&
        journal[i][1] <= "02/28/26")
      ++cash;
  // Without a match the count below would be tested against zero and prove little.
  ASSERT_GT(cash, 0);
  const std::string filtered = Page("/journal", "account=10&from=02/01/26&through=02/28/26").body;
  EXPECT_NE(filtered.find(std::to_string(cash) + " transactions"), std::string::npos);
  // The link back must carry the filter along with the page number, its ampersand escaped as an
  // attribute needs.
  const std::string second = Page("/journal", "text=bike&page=2").body;
  EXPECT_NE(second.find("href=\"/journal?text=bike&amp;page=1\""), std::string::npos);
  EXPECT_EQ(Page("/journal", "page=x").status, 400);
}

TEST_F(WebPagesTest, TheLedgersTextsAreEscapedEverywhere) {
  SetUpLedger(60);
  // The first description holds a script element, so a page that copied it unescaped would contain
  // this text.
  for (const char* path : {"/", "/journal", "/accounts", "/accounts/10", "/summary", "/statements"})
    EXPECT_EQ(Page(path).body.find("<script"), std::string::npos) << path;
  EXPECT_NE(Page("/journal").body.find("<td>&lt;script&gt;X&lt;/script&gt;</td>"),
            std::string::npos);
  // The CSV is the report's own, byte for byte.
  EXPECT_EQ(Page("/journal.csv").body, Csv("journal"));
}

TEST_F(WebPagesTest, AChangeIsSeenAtTheNextReadingAndAHalfRecordNever) {
  SetUpLedger(60);
  std::string error;
  // Compares pointers, not contents: unchanged files must give back the very same reading.
  EXPECT_EQ(ledger_.Current(error), texts_);  // no change, no new reading
  const std::string journal = ReadWholeFile("1");
  const std::string record = journal.substr(0, 128);
  // A record takes 128 bytes, so 70 of them stand for an append caught midway.
  WriteWholeFile("1", journal + record.substr(0, 70));
  std::shared_ptr<const LedgerTexts> half = ledger_.Current(error);
  ASSERT_TRUE(half);
  // Still the header and 60 records; the 70 trailing bytes neither add a row nor make the reading
  // fail.
  EXPECT_EQ(CsvRows(half->journalCsv()).size(), 61u);
  WriteWholeFile("1", journal + record);
  std::shared_ptr<const LedgerTexts> whole = ledger_.Current(error);
  ASSERT_TRUE(whole);
  // With all 128 bytes present the new record counts: the header and 61 records.
  EXPECT_EQ(CsvRows(whole->journalCsv()).size(), 62u);
}

}  // namespace
}  // namespace tallymore::testing
