#include "pdf/Paper.h"

#include <langinfo.h>
#include <locale.h>

#include <cmath>
#include <cstdint>

#include "pdf/PrinterSheets.h"

namespace tallymore {

namespace {

constexpr double kPointsPerInch = 72;
constexpr double kVerticalMargin = kPointsPerInch / 2;
constexpr int kLetterWidthMm = 216;

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (x != b[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<Paper> ParsePaper(std::string_view name) {
  if (SameLetters(name, "letter")) return Paper::kLetter;
  if (SameLetters(name, "a4")) return Paper::kA4;
  return std::nullopt;
}

const char* PaperName(Paper paper) { return paper == Paper::kLetter ? "letter" : "a4"; }

Paper PaperOfWidth(int millimetres) {
  return millimetres == kLetterWidthMm ? Paper::kLetter : Paper::kA4;
}

Paper PaperOfLocale() {
  locale_t locale = newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return Paper::kA4;
  // glibc answers the paper's width in millimetres in place of a text.
  const int width =
      static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo_l(_NL_PAPER_WIDTH, locale)));
  freelocale(locale);
  return PaperOfWidth(width);
}

SheetLayout LayOutPaper(Paper paper, double columnWidth) {
  SheetLayout layout{};
  if (paper == Paper::kLetter) {
    layout.pageWidth = 8.5 * kPointsPerInch;
    layout.pageHeight = 11 * kPointsPerInch;
  } else {
    layout.pageWidth = 210 / 25.4 * kPointsPerInch;
    layout.pageHeight = 297 / 25.4 * kPointsPerInch;
  }
  layout.fontSize = kFontSize;
  layout.columnWidth = columnWidth;
  layout.lineHeight = (layout.pageHeight - 2 * kVerticalMargin) / kSheetLines;
  // Centred, to the nearest whole column: the page's left edge then falls on the grid of the
  // character cells, so that a text extraction at this pitch counts the margin as whole blanks.
  const double margin = (layout.pageWidth - kSheetColumns * columnWidth) / 2;
  layout.left = std::round(margin / columnWidth) * columnWidth;
  layout.top = kVerticalMargin;
  return layout;
}

}  // namespace tallymore
