/*
 * Picks the sink class from how the destination text begins: the PDF prefix is tested first, then
 * the bar, and the rest are file names.
 */
#include "printer/PrinterDestination.h"

#include <utility>

#include "printer/PdfSink.h"
#include "printer/PrinterFile.h"
#include "printer/PrinterSpooler.h"

namespace tallymore {

std::unique_ptr<PrinterSink> MakePrinterSink(const std::string& destination,
                                             const JobLabel* label) {
  if (destination.starts_with(kPdfPrinterPrefix)) {
    PdfSink::Settings settings;
    settings.folder = destination.substr(kPdfPrinterPrefix.size());
    settings.label = label;
    return std::make_unique<PdfSink>(std::move(settings));
  }
  // The bar stays in the text: PrinterSpoolerSink skips it when splitting the command and shows it
  // in faults.
  if (destination.starts_with('|')) return std::make_unique<PrinterSpoolerSink>(destination);
  return std::make_unique<PrinterFileSink>(destination.empty() ? kDefaultPrinterFile : destination);
}

}  // namespace tallymore
