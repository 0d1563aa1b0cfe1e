// Reading the converter's documents back with poppler's tools (pdftotext, pdfinfo, pdffonts)
// and the pages a printer makes of printer bytes, worked out here on their own, so that a
// test can hold one against the other.
#pragma once

#include <string>
#include <vector>

namespace tallymore::testing {

using Page = std::vector<std::string>;  // UTF-8 lines, trailing blanks removed

// The document's pages as text, each line from the left edge of column 1: pdftotext in
// physical layout at the documents' column width, the left margin's blanks removed.
std::vector<Page> PdfTextPages(const std::string& pdf);

// The pages the printer prints of `printerBytes`: a new page at every form feed, and after
// 66 lines, as on continuous paper.
std::vector<Page> PrinterPages(const std::string& printerBytes);

// Leading and trailing empty lines removed from every page: pdftotext leaves out empty
// lines above the first and below the last text of a page.
std::vector<Page> WithoutOuterBlankLines(std::vector<Page> pages);

// The value of one line of pdfinfo ("Pages", "Page size"), or "" when missing.
std::string PdfInfo(const std::string& pdf, const std::string& field);

// Whether poppler's tools are installed.
bool HavePoppler();

// The column width of the documents in points (DejaVu Sans Mono at 10 points).
inline constexpr double kColumnWidth = 10 * 1233.0 / 2048;

}  // namespace tallymore::testing
