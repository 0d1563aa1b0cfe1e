// The printer destination the operator names with --printer, and the sink that serves it:
// "|COMMAND ARGS..." a spooler command (printer/PrinterSpooler.h), "pdf:DIR" a PDF document
// of every hard copy in a folder (printer/PdfSink.h), anything else a file (printer/
// PrinterFile.h). It is the one place that knows every kind of sink, so the sinks themselves
// know only PrinterSink.
#pragma once

#include <memory>
#include <string>

#include "printer/JobLabel.h"
#include "printer/PrinterSink.h"

namespace tallymore {

// The printer file when no destination is named.
inline constexpr const char* kDefaultPrinterFile = "PRINTER.PRN";

// Makes the sink for a --printer destination: "|COMMAND ARGS..." for a spooler command (run
// without a shell), "pdf:DIR" for a PDF document of every hard copy in the folder DIR (named
// after `label`, which the printer channel keeps up to date), anything else a file name opened
// for appending, and kDefaultPrinterFile when it is empty. The sink opens its file or starts
// its command on the first byte, so no hard copy means no printer file.
std::unique_ptr<PrinterSink> MakePrinterSink(const std::string& destination,
                                             const JobLabel* label = nullptr);

}  // namespace tallymore
