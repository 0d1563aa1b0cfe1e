/*
 * Parses a book stream into parts held in memory, then draws those parts as one PDF. ReadBook
 * works from the front of the stream: each step takes its header line or body and shortens the
 * view, so the next part starts where the last one ended. Printer bytes become sheets while
 * reading, which fixes the page counts before any drawing. WriteBookPdf relies on that: it adds
 * the counts up first, because the contents page comes before the parts whose page numbers it
 * shows.
 */
#include "pdf/BookDocument.h"

#include <charconv>

#include "base/GraphScene.h"
#include "pdf/GraphPainter.h"

namespace tallymore {

namespace {

constexpr double kGraphWidth = 800, kGraphHeight = 500;

// The view returned points into the stream's own bytes. Without a line feed the stream stays as it
// was and ok turns false; ok is never set back to true here.
std::string_view NextLine(std::string_view& stream, bool& ok) {
  const std::size_t end = stream.find('\n');
  if (end == std::string_view::npos) {
    ok = false;
    return {};
  }
  const std::string_view line = stream.substr(0, end);
  stream.remove_prefix(end + 1);
  return line;
}

std::vector<PrinterSheet> SheetsOf(std::string_view bytes) {
  PrinterSheets layout;
  layout.Print(bytes);
  layout.End();
  std::vector<PrinterSheet> sheets;
  while (std::optional<PrinterSheet> sheet = layout.TakeSheet())
    sheets.push_back(*std::move(sheet));
  return sheets;
}

// The part's destination name: its name's letters and digits in lower case, "-" between
// words, and its place in the book, so that no two parts share one.
std::string DestinationOf(const BookPart& part, std::size_t index) {
  // "Chart of Accounts" at index 6 becomes "7-chart-of-accounts". A run of other characters gives
  // one dash, and none at the end.
  std::string dest = std::to_string(index + 1);
  bool gap = true;
  for (unsigned char c : part.name) {
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!keep) {
      gap = true;
      continue;
    }
    if (gap) dest += '-';
    gap = false;
    dest += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return dest;
}

// Must agree with the pages WriteBookPdf adds for each kind, or later page numbers shift.
int PagesOf(const BookPart& part) {
  return part.kind == BookPart::kSheets ? static_cast<int>(part.sheets.size()) : 1;
}

// The contents page: a heading, then each part after the contents with its first page, the
// name and the number joined by dots, in the sheet's 80 columns.
PrinterSheet ContentsSheet(const Book& book, const std::vector<int>& firstPages,
                           std::size_t contents) {
  std::u32string heading = U"CONTENTS";
  PrinterSheet sheet;
  // 36 spaces centre the 8 letters in 80 columns: (80 - 8) / 2.
  sheet.lines = {std::u32string(36, U' ') + heading, U"", U""};
  for (std::size_t i = contents + 1; i < book.parts.size(); ++i) {
    std::u32string line = U"     ";
    for (unsigned char c : book.parts[i].name) line += static_cast<char32_t>(c < 0x80 ? c : '?');
    line += U' ';
    // Dots stop where a space and the number will end at column 70: "JOURNAL" on page 12 gets 54
    // dots. A name too long for that gets none and runs further right.
    const std::string number = std::to_string(firstPages[i]);
    while (line.size() + number.size() + 1 < 70) line += U'.';
    line += U' ';
    for (char c : number) line += static_cast<char32_t>(c);
    sheet.lines.push_back(line);
    sheet.lines.push_back(U"");
  }
  return sheet;
}

}  // namespace

std::optional<Book> ReadBook(std::string_view stream, std::string& error) {
  Book book;
  bool ok = true;
  const std::vector<std::string_view> head = TabFields(NextLine(stream, ok));
  if (!ok || head.size() != 3 || head[0] != "BOOK") {
    error = "no BOOK line";
    return std::nullopt;
  }
  book.title = head[1];
  book.author = head[2];
  while (!stream.empty()) {
    const std::vector<std::string_view> fields = TabFields(NextLine(stream, ok));
    if (!ok) break;
    BookPart part;
    if (fields[0] == "PART" && fields.size() == 3) {
      std::size_t count = 0;
      const auto [end, ec] =
          std::from_chars(fields[2].data(), fields[2].data() + fields[2].size(), count);
      // The whole field must be digits, and the count may not exceed what is left, since
      // remove_prefix past the end is undefined.
      if (ec != std::errc() || end != fields[2].data() + fields[2].size() ||
          count > stream.size()) {
        error = "a PART of a wrong length";
        return std::nullopt;
      }
      part.name = fields[1];
      // Taken by count, so line feeds or header words inside the printer bytes are not read as
      // headers.
      part.sheets = SheetsOf(stream.substr(0, count));
      stream.remove_prefix(count);
      if (part.sheets.empty()) continue;  // a part with nothing to print takes no page
    } else if (fields[0] == "GRAPH" && fields.size() == 2) {
      part.kind = BookPart::kGraph;
      part.name = fields[1];
      std::size_t used = 0;
      std::optional<GraphData> graph = ReadGraphText(stream, error, &used);
      if (!graph) {
        error = "graph " + part.name + ": " + error;
        return std::nullopt;
      }
      part.graph = std::move(*graph);
      // A graph's header has no length; the reader reports how much it consumed.
      stream.remove_prefix(used);
    } else if (fields[0] == "CONTENTS" && fields.size() == 1) {
      part.kind = BookPart::kContents;
      part.name = "CONTENTS";
    } else {
      error = "not a part of a book";
      return std::nullopt;
    }
    book.parts.push_back(std::move(part));
  }
  if (!ok) {
    error = "the book is cut short";
    return std::nullopt;
  }
  if (book.parts.empty()) {
    error = "nothing to print in it";
    return std::nullopt;
  }
  return book;
}

PdfWriteResult WriteBookPdf(const Book& book, Paper paper, const MonospaceFont& font, FileOps& ops,
                            int fd) {
  // Parts of 1, 3 and 1 pages start at pages 1, 2 and 5.
  std::vector<int> firstPages;
  int page = 1;
  for (const BookPart& part : book.parts) {
    firstPages.push_back(page);
    page += PagesOf(part);
  }
  PdfDocument document(paper, font, ops, fd);
  document.SetTitleAndAuthor(book.title, book.author);
  for (std::size_t i = 0; i < book.parts.size(); ++i) {
    const BookPart& part = book.parts[i];
    const std::string dest = DestinationOf(part, i);
    document.AddOutline(part.name, dest);
    document.NameNextPage(dest);
    bool going = true;
    switch (part.kind) {
      case BookPart::kSheets:
        // After a failed page the && skips the remaining sheets.
        for (const PrinterSheet& sheet : part.sheets) going = going && document.AddPage(sheet);
        break;
      case BookPart::kContents:
        going = document.AddPage(ContentsSheet(book, firstPages, i));
        break;
      case BookPart::kGraph:
        going = document.AddDrawnPage([&](cairo_t* context, const SheetLayout& layout) {
          // The graph across the page between margins of half an inch, below one of an inch.
          const double scale = (layout.pageWidth - 72) / kGraphWidth;
          cairo_translate(context, 36, 72);
          // Scaling after the translation keeps the margins in points. A page 612 wide gives 540 /
          // 800 = 0.675, so the graph is 337.5 high.
          cairo_scale(context, scale, scale);
          PaintGraph(context, LayOutGraph(part.graph, kGraphWidth, kGraphHeight), font);
        });
        break;
    }
    if (!going) break;
  }
  // Also reached after a failed page, so the caller still gets the outcome.
  return document.Finish();
}

}  // namespace tallymore
