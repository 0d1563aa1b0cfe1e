// The "pdf" command: turns a printer file, as the file printer writes it (every earlier hard
// copy appended), into one PDF document, a page for every sheet the printer would print. The
// work is done by the converter program tallymore-pdf, installed beside tallymore, which this
// command runs directly (never through a shell) with the document going straight to its file
// or to standard output, so that the ledger program itself never loads the PDF libraries.
//
//   tallymore pdf [--output FILE] [--paper letter|a4] PRINTER_FILE
//
// Without --output the document is PRINTER_FILE with its extension replaced by ".pdf"
// (PRINTER.PRN gives PRINTER.pdf), beside it; "--output -" writes it to standard output.
// A document name that is there but is no regular file (a FIFO, a device, a folder) is
// refused before the converter starts (export/PdfOutput.h).
// The exit status is the converter's (see pdf/Converter.h): 0 written, 1 the printer file
// cannot be read or is empty, 2 wrong arguments, 3 the document cannot be written, 4 the disk
// is full, 5 the converter or its font is missing or failed.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tallymore {

extern const char* const kPdfUsage;

// The document's name when --output is not given.
std::string DefaultPdfName(const std::string& printerFile);

// args are the words after "pdf"; `converter` is the path of tallymore-pdf (beside the
// running program when empty).
int RunPdf(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const std::string& converter = "");

}  // namespace tallymore
