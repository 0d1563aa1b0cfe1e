// Paper names, the locale's paper, and where the sheet's grid stands on each paper.
#include "pdf/Paper.h"

#include <gtest/gtest.h>

#include <cmath>

#include "pdf/PrinterSheets.h"

namespace tallymore {
namespace {

// Unknown and empty names give no paper instead of a default. Widths are whole millimetres, so
// Letter's 215.9 counts as 216, and a width of 0 falls back to A4.
TEST(Paper, NamesAndWidths) {
  EXPECT_EQ(ParsePaper("letter"), Paper::kLetter);
  EXPECT_EQ(ParsePaper("Letter"), Paper::kLetter);
  EXPECT_EQ(ParsePaper("A4"), Paper::kA4);
  EXPECT_EQ(ParsePaper("a4"), Paper::kA4);
  EXPECT_EQ(ParsePaper("legal"), std::nullopt);
  EXPECT_EQ(ParsePaper(""), std::nullopt);
  EXPECT_EQ(PaperOfWidth(216), Paper::kLetter);
  EXPECT_EQ(PaperOfWidth(210), Paper::kA4);
  EXPECT_EQ(PaperOfWidth(0), Paper::kA4);
}

// LC_ALL outranks LANG and the other LC_ variables, so the rest of the caller's locale settings
// cannot change the answer.
TEST(Paper, TheCLocaleGivesA4) {
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(PaperOfLocale(), Paper::kA4);
  unsetenv("LC_ALL");
}

TEST(Paper, TheWholeSheetFitsAndItsGridMeetsThePageEdge) {
  constexpr double kAdvance = 6.0205;  // DejaVu Sans Mono at 10 points
  for (const Paper paper : {Paper::kLetter, Paper::kA4}) {
    const SheetLayout layout = LayOutPaper(paper, kAdvance);
    SCOPED_TRACE(PaperName(paper));
    const double right = layout.left + kSheetColumns * layout.columnWidth;
    EXPECT_GT(layout.left, 36);
    EXPECT_LT(right, layout.pageWidth - 36);
    // The left margin must be a whole number of character widths, so that column 1 falls on a grid
    // counted from the page's edge.
    EXPECT_NEAR(layout.left / kAdvance, std::round(layout.left / kAdvance), 1e-9);
    // The last of the sheet's lines ends exactly 36 points, half an inch, above the bottom edge.
    EXPECT_NEAR(layout.top + kSheetLines * layout.lineHeight, layout.pageHeight - 36, 1e-9);
    EXPECT_GE(layout.lineHeight, layout.fontSize);
  }
  EXPECT_NEAR(LayOutPaper(Paper::kLetter, kAdvance).pageWidth, 612, 1e-9);
  // 297 mm / 25.4 * 72 is 841.8898, hence the wider tolerance.
  EXPECT_NEAR(LayOutPaper(Paper::kA4, kAdvance).pageHeight, 841.89, 0.01);
}

}  // namespace
}  // namespace tallymore
