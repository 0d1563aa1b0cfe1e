// PdfWriter draws printer sheets as the pages of one PDF document with cairo's PDF surface:
// one page for each sheet, every character in its cell of the sheet's grid, in the document
// font (embedded). The characters are real text, so a reader's search and pdftotext find
// them. The document goes to an open file through FileOps as cairo makes it.
#pragma once

#include <string>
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

// Writes the document to `fd` (at its file position). Every sheet becomes a page, so at least
// one sheet is needed for a document.
PdfWriteResult WritePdf(const std::vector<PrinterSheet>& sheets, Paper paper,
                        const MonospaceFont& font, FileOps& ops, int fd);

}  // namespace tallymore
