// PdfWriter draws printer sheets as the pages of one PDF document with cairo's PDF surface:
// one page for each sheet, every character but a blank in its cell of the sheet's grid, in the
// document font (embedded). The characters are real text, so a reader's search and pdftotext find
// them. The document goes to an open file through FileOps as cairo makes it: each page is
// drawn and handed to cairo when it is added, so no more than one sheet is held for drawing
// however long the document (cairo keeps only a few small objects for every page it has
// written, and the font's characters for the embedded subset).
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "pdf/MonospaceFont.h"
#include "pdf/Paper.h"
#include "pdf/PrinterSheets.h"
#include "storage/FileOps.h"

namespace tallymore {

struct PdfWriteResult {
  enum Outcome {
    kWritten,
    kCannotWrite,  // the file took an error (the reason says which)
    kDiskFull,     // the file system is full, or the user's quota, or a file size limit is reached
    kPdfFailed,    // cairo could not make the document
  };
  Outcome outcome = kWritten;
  std::string reason;  // empty when written
};

// A document being written to `fd` (at its file position), a page at a time.
class PdfDocument {
 public:
  PdfDocument(Paper paper, const MonospaceFont& font, FileOps& ops, int fd);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // Draws `sheet` as the next page. False when the document has failed, now or before; no
  // page is drawn after a failure, and Finish says what it was.
  bool AddPage(const PrinterSheet& sheet);
  // Draws the next page with `draw`, given the context (black, the document font) and the
  // page's layout; the context is restored after it. False as AddPage.
  bool AddDrawnPage(const std::function<void(cairo_t*, const SheetLayout&)>& draw);
  // The pages added so far.
  int pages() const { return pages_; }
  // Gives the next page added the named destination `dest` (letters, digits and "-"), which
  // a reader's list of destinations shows with its page (pdfinfo -dests).
  void NameNextPage(const std::string& dest);
  // An entry of the document's outline (a bookmark) `name`, at the top level, opening the
  // destination `dest`; the page may be added later, before Finish.
  void AddOutline(const std::string& name, const std::string& dest);
  // The document's title and author, as a reader shows them.
  void SetTitleAndAuthor(const std::string& title, const std::string& author);
  const SheetLayout& layout() const { return layout_; }

  // Ends the document (once; later calls give the same answer) and says whether all of it
  // was written. A document needs a page.
  PdfWriteResult Finish();

 private:
  // Where cairo's bytes go, and the first error in writing them.
  // cairo hands over its bytes a few at a time; they are gathered into writes of up to
  // kWriteSize, so a document of many pages takes few system calls.
  struct Destination {
    FileOps* ops;
    int fd;
    int error = 0;
    std::string pending;
    // Writes what is pending; false, with `error` set, when the write fails.
    bool Flush();
  };
  static constexpr std::size_t kWriteSize = 64 * 1024;
  static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length);
  bool Failed() const;
  void BeginPage();
  // A character's glyph in the document font, looked up once a document.
  unsigned long GlyphOf(char32_t ch);
  // Adds the glyphs of one sheet line on `baseline` to the page's.
  void AddLineGlyphs(const std::u32string& line, double baseline);

  Destination destination_;
  SheetLayout layout_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* context_ = nullptr;
  double baselineOffset_ = 0;  // from the top of a line to its baseline
  bool finished_ = false;
  int pages_ = 0;
  std::string nextDestination_;
  std::unordered_map<char32_t, unsigned long> glyphs_;
  // A page's glyphs as handed to cairo, kept for the next page's use.
  std::vector<cairo_glyph_t> pageGlyphs_;
  PdfWriteResult result_;  // once finished
};

// Writes a whole document of `sheets` to `fd`: every sheet becomes a page, so at least one
// sheet is needed.
PdfWriteResult WritePdf(const std::vector<PrinterSheet>& sheets, Paper paper,
                        const MonospaceFont& font, FileOps& ops, int fd);

}  // namespace tallymore
