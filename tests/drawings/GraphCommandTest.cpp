// The graph command: its wrong calls and failures with the statuses of every command, the SVG
// it writes itself, and the PNG and PDF the converter draws (rendered back with poppler).
#include "drawings/GraphCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/GraphData.h"
#include "books/LedgerImage.h"
#include "graphs/GraphModel.h"
#include "pdf/PdfReading.h"
#include "support/TempDir.h"
#include "support/ToolTestSupport.h"

namespace tallymore::testing {
namespace {

// The shell tests put this path in single quotes, so a build directory with blanks in its name
// still reaches the shell as one word.
const std::string kProgram = TALLYMORE_BINARY;

// Gives every test the same four entries, each with a date, a text, an amount, the account debited
// and the account credited. January earns 250.50 and February spends 100.25. The last entry has no
// readable month, so its 500.00 stays out of the monthly figures and shows up only in the note on
// the graph. Call it once the test's TempDir exists, since the ledger is named by the bare "1".
void WriteSmallLedger() {
  WriteLedgerFiles("1", {"SMALL SHOP", "4"},
                   {{"10", "CASH", "A"},
                    {"20", "LOAN", "L"},
                    {"30", "CAPITAL", "C"},
                    {"40", "SALES", "R"},
                    {"50", "RENT", "E"}},
                   {{"01/05/26", "OPENING", "1000.00", "10", "30"},
                    {"01/20/26", "SALE", "250.50", "10", "40"},
                    {"02/01/26", "RENT", "100.25", "50", "10"},
                    {"XX/01/26", "LOAN", "500.00", "10", "20"}});
}

// One refused call: `words` are the arguments from the command name on. Status 2 goes with words
// that are wrong in themselves, status 1 with a well-formed call that the ledger cannot satisfy,
// such as account 40, which exists but is of type R.
struct WrongCall {
  std::vector<std::string> words;
  int status;
  std::string message;  // the first line on standard error
};

TEST(GraphCommand, WrongCallsAndFailuresHaveTheStatusesOfEveryCommand) {
  TempDir dir;
  WriteSmallLedger();
  const std::vector<WrongCall> cases = {
      {{"graph", "monthly", "1"}, 2, "tallymore graph: --output FILE is needed"},
      {{"graph", "monthly", "1", "--output", "g.gif"},
       2,
       "tallymore graph: --output g.gif ends in none of .svg, .png and .pdf"},
      {{"graph", "weekly", "1", "--output", "g.svg"},
       2,
       "tallymore graph: unknown graph \"weekly\" (monthly, balances, expenses or capital)"},
      {{"graph", "monthly", "1", "--output", "g.svg", "--account", "10"},
       2,
       "tallymore graph: --account is for the balances graph only"},
      {{"graph", "balances", "1", "--output", "g.svg", "--account", "ten"},
       2,
       "tallymore graph: --account needs an account number, such as 10"},
      {{"graph", "balances", "1", "--output", "g.svg", "--account", "40"},
       1,
       "tallymore graph: --account 40 in the ledger 1: the account is no asset or liability "
       "account"},
      {{"graph", "balances", "1", "--output", "g.svg", "--account", "77"},
       1,
       "tallymore graph: --account 77 in the ledger 1: no account has that number"},
      {{"graph", "monthly", "2", "--output", "g.svg"},
       1,
       "tallymore graph: ledger file 2 does not exist"},
  };
  for (const WrongCall& c : cases) {
    const ToolRun run = RunToolCommand(c.words);
    EXPECT_EQ(run.status, c.status) << c.words[1] << " " << c.words.back();
    // Without a newline `find` gives npos and the whole text is compared, so a one-line message
    // needs no line end to match.
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.message);
    // The cases share one directory, so a g.svg left by one call would fail this check for the
    // later ones as well.
    EXPECT_NE(Shell("test -e g.svg").status, 0) << "nothing is written on a refused call";
  }
}

TEST(GraphCommand, SvgReplacesTheFileWholeAndHoldsTheNote) {
  TempDir dir;
  WriteSmallLedger();
  // The old content makes a replacement distinguishable from an append: the file must afterwards
  // begin with the XML declaration.
  WriteWholeFile("g.svg", "old");
  const ToolRun run =
      RunToolCommand({"graph", "monthly", "1", "--output", "g.svg", "--date", "03/01/26"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string svg = ReadWholeFile("g.svg");
  // With position 0, `rfind` can match only at the start of the text, which makes this a test of
  // the prefix.
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("<title>JAN 2026 REVENUE 250.50</title>"), std::string::npos);
  EXPECT_NE(svg.find("<title>FEB 2026 EXPENSES 100.25</title>"), std::string::npos);
  // February has no revenue, so its net income is 0 - 100.25.
  EXPECT_NE(svg.find("<title>FEB 2026 NET INCOME -100.25</title>"), std::string::npos);
  EXPECT_NE(svg.find(">1 transaction, 500.00, has no usable date</text>"), std::string::npos);
  EXPECT_NE(svg.find(">SMALL SHOP   LEDGER 1   03/01/26</text>"), std::string::npos);
}

TEST(GraphCommand, ConverterDrawsPngAndPdfThatRenderBack) {
  if (!HavePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
  TempDir dir;
  WriteSmallLedger();
  ShellRun run = Shell("'" + kProgram + "' graph capital 1 --output g.png --date 03/01/26");
  ASSERT_EQ(run.status, 0) << run.out;
  // The eight bytes of the PNG signature; a matching extension alone would not show that the
  // content is PNG.
  EXPECT_EQ(ReadWholeFile("g.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_NE(Shell("file g.png").out.find("1600 x 1000"), std::string::npos);

  run = Shell("'" + kProgram + "' graph balances 1 --account 10 --output g.pdf --date 03/01/26");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(PdfInfo("g.pdf", "Pages"), "1");
  EXPECT_EQ(PdfInfo("g.pdf", "Title"), "ASSET AND LIABILITY BALANCES AT EACH MONTH'S END");
  const std::string text = Shell("pdftotext -layout g.pdf -").out;
  for (const char* shown : {"10 CASH", "JAN 2026", "FEB 2026", "AMOUNT (DOLLARS)", "MONTH",
                            "1 transaction, 500.00, has no usable date"}) {
    EXPECT_NE(text.find(shown), std::string::npos) << shown;
  }
  // Account 20 is a liability and could be drawn too; `--account 10` must keep it out.
  EXPECT_EQ(text.find("20 LOAN"), std::string::npos);
  // Rendered, the page is not blank: the graph's marks darken it.
  ASSERT_EQ(Shell("pdftoppm -r 30 -gray g.pdf page").status, 0);
  const std::string pgm = ReadWholeFile("page-1.pgm");
  std::size_t dark = 0;
  // Starting at 20 passes over the short PGM header, whose ASCII bytes would count as dark. The
  // cast matters where char is signed: a white pixel, 255, would read as -1 and be counted too.
  for (std::size_t i = 20; i < pgm.size(); ++i) dark += static_cast<unsigned char>(pgm[i]) < 250;
  EXPECT_GT(dark, 200u);
}

// The whole SVG of a small ledger, and the text form the converter draws from, as golden
// cases: a change of layout, of a title or of a figure shows here line by line.
TEST(GraphCommand, SmallLedgersGraphsAreTheirGoldenCases) {
  TempDir dir;
  WriteSmallLedger();
  // The fixed date keeps the heading, and with it the golden file, the same on any day.
  ASSERT_EQ(
      RunToolCommand({"graph", "monthly", "1", "--output", "g.svg", "--date", "03/01/26"}).status,
      0);
  EXPECT_EQ(ReadWholeFile("g.svg"),
            ReadWholeFile(std::string(TALLYMORE_TEST_DATA) + "/graph-monthly-small.svg"));
  LedgerImage image;
  std::vector<std::string> errors;
  ASSERT_TRUE(ReadLedgerImage("1", image, errors));
  // Points carry a category index and an amount in cents. Capital is the opening 1000.00 plus net
  // income to date: 1000.00 + 250.50 gives 125050 for January, and taking off 100.25 gives 115025
  // for February.
  EXPECT_EQ(WriteGraphText(BuildGraph(image, {GraphKind::kCapital, "03/01/26", {}})),
            "GRAPH\tcapital\n"
            "TITLE\tTOTAL CAPITAL AT EACH MONTH'S END\n"
            "HEADING\tSMALL SHOP\n"
            "HEADING\tLEDGER 1\n"
            "HEADING\t03/01/26\n"
            "AXES\tMONTH\tAMOUNT (DOLLARS)\n"
            "NOTE\t1 transaction, 500.00, has no usable date\n"
            "CATEGORY\tJAN 2026\n"
            "CATEGORY\tFEB 2026\n"
            "SERIES\tline\t0\tTOTAL CAPITAL\n"
            "POINT\t0\t125050\tJAN 2026 TOTAL CAPITAL 1250.50\n"
            "POINT\t1\t115025\tFEB 2026 TOTAL CAPITAL 1150.25\n"
            "SERIES\tline\t1\tNET INCOME TO DATE\n"
            "POINT\t0\t25050\tJAN 2026 NET INCOME TO DATE 250.50\n"
            "POINT\t1\t15025\tFEB 2026 NET INCOME TO DATE 150.25\n"
            "END\n");
}

// Only the end of the file name decides, in either case of letters: a dot in a directory name does
// not count, and a bare "svg" has no extension. The empty string means no known form.
TEST(GraphCommand, OutputFormsByExtension) {
  EXPECT_EQ(GraphFormatOf("a.svg"), "svg");
  EXPECT_EQ(GraphFormatOf("dir.png/A.PNG"), "png");
  EXPECT_EQ(GraphFormatOf("x.Pdf"), "pdf");
  EXPECT_EQ(GraphFormatOf("dir.svg/file"), "");
  EXPECT_EQ(GraphFormatOf("svg"), "");
}

}  // namespace
}  // namespace tallymore::testing
