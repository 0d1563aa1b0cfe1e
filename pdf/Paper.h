// The paper a document is laid out for, US Letter or ISO A4, and where the character cells of
// a printer sheet stand on it: kSheetColumns columns of the font's width, centred across,
// and kSheetLines lines spread evenly between margins of half an inch at the top and bottom,
// so that every sheet looks the same on either paper.
#pragma once

#include <optional>
#include <string_view>

namespace tallymore {

enum class Paper { kLetter, kA4 };

// "letter" or "a4", in any case; nothing for any other name.
std::optional<Paper> ParsePaper(std::string_view name);
const char* PaperName(Paper paper);

// Letter for paper 216 mm wide (8.5 inches, as in the locales of the US and Canada), A4 for
// any other width.
Paper PaperOfWidth(int millimetres);

// The paper of the LC_PAPER category of the user's locale (LC_ALL, LC_PAPER or LANG); A4
// for the C locale and for a locale that the system lacks.
Paper PaperOfLocale();

// Sizes and positions in points (1/72 inch), measured from the top left corner of the page.
struct SheetLayout {
  double pageWidth;
  double pageHeight;
  double fontSize;
  double columnWidth;  // the font's advance: every character cell is this wide
  double lineHeight;
  double left;  // the left edge of column 1
  double top;   // the top edge of line 1
};

inline constexpr double kFontSize = 10;

// The layout for `paper` with a font whose characters advance `columnWidth` points at
// kFontSize.
SheetLayout LayOutPaper(Paper paper, double columnWidth);

}  // namespace tallymore
