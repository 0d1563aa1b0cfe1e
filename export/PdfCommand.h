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
// refused before the converter starts (export/PdfOutput.h), as a failure.
// The exit status is that of every command: kDone written, kWrongCall for a wrong call, and
// kFailed for every failure the converter names (pdf/Converter.h tells them apart: the
// printer file cannot be read or is empty, the document cannot be written, the disk is full,
// the converter or its font is missing or failed), its reason on standard error.
#pragma once

#include <string>

#include "books/CommandCall.h"

namespace tallymore {

// The document's name when --output is not given.
std::string DefaultPdfName(const std::string& printerFile);

// Runs "pdf [--output FILE] [--paper letter|a4] PRINTER_FILE" with the converter beside the
// running program.
int RunPdf(CommandCall& call);

// The same with the converter at the path `converter`.
int RunPdf(CommandCall& call, const std::string& converter);

}  // namespace tallymore
