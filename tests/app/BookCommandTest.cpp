// The book command: the document's parts in order, the report pages exactly the pages the
// printer makes of each hard copy (read back with pdftotext), the contents page's numbers and
// the outline pointing at those pages, the title and author, a page rendered, and the wrong
// calls.
#include "app/BookCommand.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "app/ReportCommand.h"
#include "pdf/PdfReading.h"
#include "support/TempDir.h"
#include "support/ToolTestSupport.h"
#include "support/YearLedger.h"

namespace tallymore::testing {
namespace {

const std::string kProgram = TALLYMORE_BINARY;

// The outline's entries of a document cairo wrote: each title with the page of the named
// destination it opens, as pdfinfo lists the destinations.
std::vector<std::pair<std::string, int>> Outline(const std::string& path) {
  std::map<std::string, int> pageOf;
  static const std::regex dest(R"re(^ *(\d+) \[[^\]]*\] "([^"]*)"$)re");
  const std::string listing = Shell("pdfinfo -dests '" + path + "'").out;
  std::size_t start = 0;
  for (std::size_t end; (end = listing.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = listing.substr(start, end - start);
    std::smatch match;
    if (std::regex_match(line, match, dest)) pageOf[match[2]] = std::stoi(match[1]);
  }
  std::vector<std::pair<std::string, int>> entries;
  const std::string pdf = ReadWholeFile(path);
  static const std::regex entry(R"re(/Title \(([^)]*)\)[^>]*/Dest \(([^)]*)\))re");
  for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), entry); it != std::sregex_iterator();
       ++it) {
    entries.emplace_back((*it)[1], pageOf.count((*it)[2]) ? pageOf[(*it)[2]] : 0);
  }
  return entries;
}

class BookCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
    YearLedgerShape shape;
    shape.seed = 4;
    shape.accounts = 30;
    shape.transactions = 240;
    WriteYearLedger("1", MakeYearLedger(shape));
  }
  TempDir dir;
};

TEST_F(BookCommandTest, ReportPagesAreTheirHardCopiesAndTheOutlineFindsEveryPart) {
  const ShellRun run =
      Shell("'" + kProgram + "' book 1 --output book.pdf --date 12/31/25 --paper letter");
  ASSERT_EQ(run.status, 0) << run.out;
  LedgerImage image;
  std::vector<std::string> errors;
  ASSERT_TRUE(ReadLedgerImage("1", image, errors));

  const std::vector<Page> pages = WithoutOuterBlankLines(PdfTextPages("book.pdf"));
  // The title page, the contents, the four graphs, then each report's sheets.
  struct Part {
    const char* name;
    std::vector<Page> pages;
  };
  const std::string statements = *HardCopyBytes(image, "1", ReportKind::Statements, "12/31/25");
  const std::size_t split = statements.find("\f\r\n") + 3;
  const std::vector<Part> reports = {
      {"CHART OF ACCOUNTS",
       PrinterPages(*HardCopyBytes(image, "1", ReportKind::Chart, "12/31/25"))},
      {"GENERAL JOURNAL",
       PrinterPages(*HardCopyBytes(image, "1", ReportKind::Journal, "12/31/25"))},
      {"ACCOUNT ACTIVITY",
       PrinterPages(*HardCopyBytes(image, "1", ReportKind::Activity, "12/31/25"))},
      {"ACCOUNTS SUMMARY",
       PrinterPages(*HardCopyBytes(image, "1", ReportKind::Summary, "12/31/25"))},
      {"INCOME STATEMENT", PrinterPages(statements.substr(0, split))},
      {"BALANCE SHEET", PrinterPages(statements.substr(split))},
  };
  std::vector<std::pair<std::string, int>> expectedOutline = {
      {"TITLE PAGE", 1},
      {"CONTENTS", 2},
      {"REVENUE AND EXPENSES BY MONTH", 3},
      {"ASSET AND LIABILITY BALANCES AT EACH MONTH'S END", 4},
      {"EXPENSES BY ACCOUNT FOR THE YEAR", 5},
      {"TOTAL CAPITAL AT EACH MONTH'S END", 6}};
  int page = 7;
  for (const Part& part : reports) {
    std::vector<Page> expected = WithoutOuterBlankLines(part.pages);
    // A form feed at the end leaves no empty sheet.
    if (!expected.empty() && expected.back().empty()) expected.pop_back();
    ASSERT_GE(pages.size(), page - 1 + expected.size()) << part.name;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(pages[page - 1 + i], expected[i]) << part.name << " sheet " << i + 1;
    }
    expectedOutline.emplace_back(part.name, page);
    page += static_cast<int>(expected.size());
  }
  EXPECT_EQ(PdfInfo("book.pdf", "Pages"), std::to_string(page - 1));
  EXPECT_EQ(Outline("book.pdf"), expectedOutline);

  // The contents page names every part after it with the page it begins on.
  std::string contents;
  for (const std::string& line : pages[1]) contents += line + "\n";
  for (std::size_t i = 2; i < expectedOutline.size(); ++i) {
    const std::regex line(expectedOutline[i].first + " \\.+ " +
                          std::to_string(expectedOutline[i].second) + "\n");
    EXPECT_TRUE(std::regex_search(contents, line)) << expectedOutline[i].first << "\n" << contents;
  }
  // The title page: the company, the ledger, the date and the period.
  std::string title;
  for (const std::string& line : pages[0]) title += line + "\n";
  EXPECT_NE(title.find("LEDGER 1"), std::string::npos) << title;
  EXPECT_NE(title.find("12/31/25"), std::string::npos) << title;
  EXPECT_TRUE(std::regex_search(title, std::regex("\\d\\d/\\d\\d/25 TO \\d\\d/\\d\\d/25")))
      << title;
  EXPECT_FALSE(PdfInfo("book.pdf", "Author").empty());
  EXPECT_NE(PdfInfo("book.pdf", "Title").find("BOOK OF LEDGER 1"), std::string::npos);
  // A graph page and a report page render to PNG, and the graph page is not blank.
  ASSERT_EQ(Shell("pdftoppm -r 40 -png -f 3 -l 7 book.pdf shown").status, 0);
  for (const char* png : {"shown-03.png", "shown-07.png"}) {
    EXPECT_EQ(ReadWholeFile(png).substr(0, 8), "\x89PNG\r\n\x1a\n") << png;
  }
  ASSERT_EQ(Shell("pdftoppm -r 30 -gray -f 3 -l 3 book.pdf page").status, 0);
  const std::string pgm =
      ReadWholeFile(PdfInfo("book.pdf", "Pages").size() > 1 ? "page-03.pgm" : "page-3.pgm");
  std::size_t dark = 0;
  for (std::size_t i = 100; i < pgm.size(); ++i) dark += static_cast<unsigned char>(pgm[i]) < 250;
  EXPECT_GT(dark, 100u);
}

TEST_F(BookCommandTest, WrongCallsWriteNothing) {
  for (const auto& [words, status] : std::vector<std::pair<std::vector<std::string>, int>>{
           {{"book", "1"}, 2},
           {{"book", "1", "--output", "book.svg"}, 2},
           {{"book", "1", "--output", "book.pdf", "--paper", "legal"}, 2},
           {{"book", "3", "--output", "book.pdf"}, 1},
       }) {
    const ToolRun run = RunToolCommand(words);
    EXPECT_EQ(run.status, status) << run.err;
    EXPECT_NE(Shell("test -e book.pdf").status, 0);
  }
}

}  // namespace
}  // namespace tallymore::testing
