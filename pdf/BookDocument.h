// BookDocument makes the book of a ledger, one PDF document of its parts in the order the
// ledger program sends them on the converter's standard input:
//
//   BOOK<tab>title<tab>author<LF>               the document's title and author (UTF-8)
//   PART<tab>name<tab>byte count<LF>bytes       printer bytes, laid out on sheets exactly as
//                                              the converter lays out a printer file
//   GRAPH<tab>name<LF>graph text               a graph (base/GraphData.h), one page
//   CONTENTS<LF>                               the contents page
//
// The contents page lists every part after it with the number of its first page (the PDF's
// own page numbers; the parts' pages carry nothing they would not print). Every part's first
// page is a named destination ("7-chart-of-accounts", as pdfinfo -dests lists them) and the
// outline names every part, opening its destination.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/GraphData.h"
#include "pdf/MonospaceFont.h"
#include "pdf/Paper.h"
#include "pdf/PdfWriter.h"
#include "pdf/PrinterSheets.h"
#include "storage/FileOps.h"

namespace tallymore {

struct BookPart {
  enum Kind { kSheets, kGraph, kContents };
  Kind kind = kSheets;
  std::string name;  // UTF-8, the outline's and the contents page's entry
  std::vector<PrinterSheet> sheets;
  GraphData graph;
};

struct Book {
  std::string title, author;
  std::vector<BookPart> parts;
};

// The book of a stream; nothing with `error` saying what is wrong.
std::optional<Book> ReadBook(std::string_view stream, std::string& error);

// Writes the book to `fd`.
PdfWriteResult WriteBookPdf(const Book& book, Paper paper, const MonospaceFont& font, FileOps& ops,
                            int fd);

}  // namespace tallymore
