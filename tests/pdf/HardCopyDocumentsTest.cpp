// Every report's hard copy as a PDF document, from the real program in line mode: once with
// --printer pdf:DIR and once into a printer file, with the same replies. The document's pages
// (read back with pdftotext) must be the printer copy's pages line by line, a page for every
// form feed (and for every 66 lines of a longer page, as on continuous paper), on the sample
// ledger and on a ledger whose names hold code page 437 letters and line drawing; the first
// page of each renders.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "pdf/PdfReading.h"
#include "support/TempDir.h"
#include "support/ToolTestSupport.h"

namespace tallymore::testing {
namespace {

const std::string kProgram = TALLYMORE_BINARY;

struct Report {
  const char* name;     // the name the document carries
  const char* replies;  // the menu choice and the answers that give a hard copy
};

// clang-format off
const Report kReports[] = {
    {"general-journal", "2\nY\nY\n\n"},
    {"account-activity", "4\nA\nY\n\n"},
    {"account-activity", "4\n\n40\nY\n\n"},
    {"accounts-summary", "5\nY\n\n"},
    {"chart-of-accounts", "7\nY\n\n"},
    {"income-statement-and-balance-sheet", "9\nY\n\n\n"},
};
// clang-format on

// Signs on to ledger 1, runs one report and exits; returns the exit status.
int RunReport(const Report& report, const std::string& printer) {
  const std::string replies = std::string("\n1\n12/30/26\n") + report.replies + "10\n";
  WriteWholeFile("replies", replies);
  return Shell("LC_ALL=C " + kProgram + " --printer '" + printer + "' < replies > transcript")
      .status;
}

std::vector<std::string> Documents(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::size_t FormFeeds(const std::string& bytes) {
  return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\f'));
}

// The PNG's width and height from its header; {0, 0} when it is no PNG.
std::pair<int, int> PngSize(const std::string& png) {
  if (png.size() < 24 || png.substr(0, 8) != "\x89PNG\r\n\x1a\n") return {0, 0};
  const auto number = [&](std::size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) |
           (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  return {static_cast<int>(number(16)), static_cast<int>(number(20))};
}

class HardCopyDocuments : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
    ASSERT_EQ(::access(kProgram.c_str(), X_OK), 0) << kProgram << " is missing";
  }

  // Each report as a document and as printer bytes; the pages must agree.
  void CheckEveryReport() {
    for (const Report& report : kReports) {
      SCOPED_TRACE(report.replies);
      std::filesystem::remove_all("docs");
      std::filesystem::remove("copy.prn");
      ASSERT_EQ(RunReport(report, "pdf:docs"), 0) << ReadWholeFile("transcript");
      ASSERT_EQ(RunReport(report, "copy.prn"), 0) << ReadWholeFile("transcript");
      const std::vector<std::string> documents = Documents("docs");
      ASSERT_EQ(documents.size(), 1u);
      const std::string& document = documents[0];
      // 1-YYYYMMDD-HHMMSS-REPORT.pdf
      EXPECT_EQ(document.size(),
                std::string("1-20261230-141502-.pdf").size() + std::string(report.name).size())
          << document;
      EXPECT_TRUE(document.starts_with("1-2")) << document;
      EXPECT_TRUE(document.ends_with(std::string("-") + report.name + ".pdf")) << document;

      const std::string path = "docs/" + document;
      const std::string bytes = ReadWholeFile("copy.prn");
      const std::vector<Page> printed = PrinterPages(bytes);
      EXPECT_EQ(WithoutOuterBlankLines(PdfTextPages(path)), WithoutOuterBlankLines(printed));
      EXPECT_EQ(PdfInfo(path, "Pages"), std::to_string(printed.size()));
      // Pages that fit on a sheet: one page for every form feed.
      const bool fits = std::all_of(printed.begin(), printed.end(),
                                    [](const Page& page) { return page.size() < 66; });
      if (fits) {
        EXPECT_EQ(printed.size(), FormFeeds(bytes));
      }
      // The first page renders, at the paper's proportions.
      ASSERT_EQ(Shell("pdftoppm -png -r 36 -singlefile -f 1 -l 1 '" + path + "' page").status, 0);
      const auto [width, height] = PngSize(ReadWholeFile("page.png"));
      EXPECT_EQ(width, 298) << "A4 at 36 dots per inch";
      EXPECT_EQ(height, 421);
    }
  }

  TempDir dir_;
};

TEST_F(HardCopyDocuments, EveryReportOfTheSampleLedger) {
  ASSERT_EQ(RunToolCommand({"sample", "."}).status, 0);
  CheckEveryReport();
}

TEST_F(HardCopyDocuments, CodePage437NamesAreRealTextThatASearchFinds) {
  // 130 is é, 144 É, 201 205 187 a box corner and its bar, 156 the pound sign.
  WriteLedgerFiles("1", {"CAF\x90 \x82L\x82GANT \xC9\xCD\xBB", " 3"},
                   {{"10", "CAISSE \x9C", "A"},
                    {"30", "CAPITAL", "C"},
                    {"40", "VENTES CAF\x90", "R"},
                    {"50", "D\x90PENSES \xB0\xB1\xB2", "E"}},
                   {{"01/02/26", "APPORT \x82T\x82", "5000", "10", "30"},
                    {"01/03/26", "CAF\x90 VENDU", "1250.50", "10", "40"},
                    {"01/04/26", "LOYER", "800", "50", "10"}});
  CheckEveryReport();
  ASSERT_EQ(RunReport(kReports[5], "pdf:search"), 0);
  const std::string text = Shell("pdftotext search/*.pdf -").out;
  EXPECT_NE(text.find("VENTES CAFÉ"), std::string::npos) << text;
  EXPECT_NE(text.find("CAFÉ éLéGANT ╔═╗"), std::string::npos) << text;
}

}  // namespace
}  // namespace tallymore::testing
