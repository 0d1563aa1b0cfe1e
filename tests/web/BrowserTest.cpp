// The web view in a real browser: Debian's Chromium, headless, loads each page of the served
// ledger and the test reads the DOM it built: the totals of the statements, the graphs, an
// account's activity reached through the link the accounts page gives, and a description
// holding a <script> element shown as its text, never made an element (so never run).
#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>
#include <string>
#include <vector>

#include "close/Sample.h"
#include "support/TempDir.h"
#include "support/ToolTestSupport.h"
#include "web/CsvRows.h"
#include "web/ServedLedger.h"
#include "web/ShopPages.h"

namespace tallymore::testing {
namespace {

constexpr const char* kChromium = "/usr/bin/chromium";

// The DOM Chromium builds of `url`, as --dump-dom writes it.
std::string DumpDom(const std::string& url) {
  // The sandbox needs user namespaces that root's runs do not get.
  const std::string sandbox = ::getuid() == 0 ? " --no-sandbox" : "";
  const ShellRun run = Shell(
      std::string("profile=$(mktemp -d) && ") + kChromium +
      " --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking"
      " --disable-component-update --disable-sync" +
      sandbox + " --user-data-dir=\"$profile\" --dump-dom '" + url +
      "' 2>/dev/null; status=$?; rm -rf \"$profile\"; exit $status");
  EXPECT_EQ(run.status, 0) << url;
  return run.out;
}

TEST(Browser, ThePagesShowTheReportsFiguresAndTheLedgersTextsAsText) {
  if (::access(kChromium, X_OK) != 0) GTEST_SKIP() << "chromium is not installed";
  TempDir dir;
  LedgerSnapshot sample = SampleLedger();
  sample.journal[0].description = "<script>X</script>";
  WriteLedgerFiles("1", sample.company, sample.accounts, sample.journal);
  ServedLedger server;
  const std::string base = "http://127.0.0.1:" + std::to_string(server.port());

  const std::string home = DumpDom(base + "/");
  const ToolRun statements = RunToolCommand({"report", "statements", "1", "--format", "csv"});
  ExpectStatementTotals(home, statements.out);
  EXPECT_EQ(Count(home, "<svg"), 4);
  EXPECT_NE(home.find("REVENUE AND EXPENSES BY MONTH"), std::string::npos);

  // An account's activity, through the href the accounts page holds.
  const std::string accounts = DumpDom(base + "/accounts");
  std::smatch link;
  ASSERT_TRUE(std::regex_search(accounts, link, std::regex("<a href=\"(/accounts/12)\">12</a>")))
      << accounts.substr(0, 2000);
  const std::string activity = DumpDom(base + link[1].str());
  const ToolRun lines =
      RunToolCommand({"report", "activity", "1", "--account", "12", "--format", "csv"});
  const std::vector<CsvRow> rows = CsvRows(lines.out);
  ASSERT_GT(rows.size(), 2u);
  EXPECT_EQ(Count(activity, "<tr"), static_cast<long>(rows.size()));
  EXPECT_NE(activity.find("<td>" + rows[1][4] + "</td>"), std::string::npos);

  // The description is text in its cell; the DOM holds no script element at all.
  const std::string journal = DumpDom(base + "/journal");
  EXPECT_NE(journal.find("<td>&lt;script&gt;X&lt;/script&gt;</td>"), std::string::npos);
  EXPECT_NE(journal.find("<title>General journal - "), std::string::npos);
  for (const std::string* page : {&home, &accounts, &activity, &journal})
    EXPECT_EQ(page->find("<script"), std::string::npos);
  for (const char* path : {"/summary", "/statements"}) {
    const std::string page = DumpDom(base + path);
    EXPECT_NE(page.find("<table id="), std::string::npos) << path;
  }
  EXPECT_EQ(server.Stop(), 0);
}

}  // namespace
}  // namespace tallymore::testing
