// The command line of tallymore-pdf:
//
//   tallymore-pdf [--paper letter|a4] [--output FILE] [PRINTER_FILE]
//
// reads the printer bytes of PRINTER_FILE (standard input when it is absent or "-"), lays
// them out on sheets as the printer does and writes them as one PDF document to FILE
// (standard output when it is absent or "-"). A FILE that is a regular file or absent is
// written under a temporary name in its folder and renamed when complete, so no half-made
// document ever stands under its name; a FILE that is a device or a pipe is written directly.
// The paper is Letter or A4 from --paper, or else from the locale. Exit statuses: Converter.h.
// The bytes are read, laid out and drawn a sheet at a time, so a printer file of any size
// (up to 256 MB, beyond which it is refused as no printer file) is converted in the same
// small amount of memory; an input that fails part way leaves no document under FILE.
//
// With --graph the input is a graph in the text form of base/GraphData.h, drawn as a PNG
// image or a one-page PDF document; with --book it is a book (pdf/BookDocument.h). Either is
// read whole and understood before anything is written, and goes out as a printer file's
// document does.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "storage/FileOps.h"

namespace tallymore {

inline constexpr const char* kConverterUsage =
    "usage: tallymore-pdf [--paper letter|a4] [--output FILE] [PRINTER_FILE]\n"
    "       tallymore-pdf --graph png|pdf [--paper letter|a4] [--output FILE] [GRAPH_FILE]\n"
    "       tallymore-pdf --book [--paper letter|a4] [--output FILE] [BOOK_FILE]\n";

// Runs the command with `args` (those after the program name); the document goes to
// standard output through `ops` when no file is named. Returns the exit status.
int RunConverter(const std::vector<std::string>& args, FileOps& ops, std::ostream& out,
                 std::ostream& err);

}  // namespace tallymore
