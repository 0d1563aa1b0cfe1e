/*
 * Brings a PDF document and raw printer bytes to one form, pages of right-trimmed UTF-8 lines, so
 * that they can be compared directly. The PDF side runs poppler's tools through the shell and cuts
 * their output at form feeds; the printer side decodes code page 437 and cuts pages itself. Both
 * share the same splitting and trimming, and blank lines around a page's text are dropped in a
 * separate step that callers apply to both sides.
 */
#include "pdf/PdfReading.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "base/CodePage437.h"
#include "support/ToolTestSupport.h"

namespace tallymore::testing {

namespace {

std::string TrimRight(std::string line) {
  // For a line of blanks the search gives npos, and npos + 1 wraps to 0, so the whole line goes.
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

std::vector<std::string> SplitLines(const std::string& text, const std::string& end) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(end, start)) != std::string::npos; start = at + end.size()) {
    lines.push_back(text.substr(start, at - start));
  }
  // Text after the last separator counts only if there is some: "A\fB\f" gives two pieces, not a
  // third empty one.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// The blanks in front of column 1 in pdftotext's output: the page's left margin in columns.
std::size_t MarginColumns(const std::string& pdf) {
  const std::string size = PdfInfo(pdf, "Page size");  // "612 x 792 pts (letter)"
  const double width = std::atof(size.c_str());
  // On Letter (612 - 481.64) / 2 / 6.0205 is 10.83, rounded to 11 columns; on A4 it is 9.44, so 9.
  return static_cast<std::size_t>(std::lround((width - 80 * kColumnWidth) / 2 / kColumnWidth));
}

}  // namespace

std::vector<Page> PdfTextPages(const std::string& pdf) {
  char pitch[32];
  // Ten decimals hold the width exactly, 6.0205078125; a rounded pitch would drift across the
  // columns.
  std::snprintf(pitch, sizeof pitch, "%.10f", kColumnWidth);
  const ShellRun run = Shell("pdftotext -layout -fixed " + std::string(pitch) + " '" + pdf + "' -");
  const std::size_t margin = MarginColumns(pdf);
  std::vector<Page> pages;
  for (const std::string& text : SplitLines(run.out, "\f")) {
    Page page;
    for (std::string line : SplitLines(text, "\n")) {
      line = TrimRight(line);
      const std::size_t blanks = line.find_first_not_of(' ');
      // Nothing stands left of column 1; a line that does would show up as a difference.
      line.erase(0, std::min(margin, std::min(blanks, line.size())));
      page.push_back(line);
    }
    pages.push_back(page);
  }
  return pages;
}

std::vector<Page> PrinterPages(const std::string& printerBytes) {
  std::vector<Page> pages;
  const std::string text = Cp437ToUtf8(printerBytes);
  // The form feed's own line end goes with it, or each following page would start with an empty
  // line.
  for (const std::string& formPage : SplitLines(text, "\f\r\n")) {
    Page lines;
    for (const std::string& line : SplitLines(formPage, "\r\n")) lines.push_back(TrimRight(line));
    // A form of 150 lines becomes pages of 66, 66 and 18.
    for (std::size_t first = 0; first < lines.size(); first += 66) {
      pages.emplace_back(lines.begin() + first, lines.begin() + std::min(lines.size(), first + 66));
    }
    // An empty form is still a sheet, but the loop above adds nothing for it.
    if (lines.empty()) pages.emplace_back();
  }
  return pages;
}

// A page of blank lines becomes empty but stays in the list, so page counts still compare.
std::vector<Page> WithoutOuterBlankLines(std::vector<Page> pages) {
  for (Page& page : pages) {
    while (!page.empty() && page.back().empty()) page.pop_back();
    std::size_t first = 0;
    while (first < page.size() && page[first].empty()) ++first;
    page.erase(page.begin(), page.begin() + first);
  }
  return pages;
}

std::string PdfInfo(const std::string& pdf, const std::string& field) {
  std::istringstream lines(Shell("pdfinfo '" + pdf + "'").out);
  for (std::string line; std::getline(lines, line);) {
    // The colon makes the whole field name match, not just its beginning.
    if (line.starts_with(field + ":")) {
      const std::size_t value = line.find_first_not_of(' ', field.size() + 1);
      return value == std::string::npos ? "" : line.substr(value);
    }
  }
  return "";
}

bool HavePoppler() {
  return HaveProgram("pdftotext") && HaveProgram("pdfinfo") && HaveProgram("pdftoppm");
}

}  // namespace tallymore::testing
