/*
 * Chooses the printer's sink from the destination string and feeds it bytes, with column_ tracking
 * the print position so that full lines are ended.
 */
#include "console/Printer.h"

#include "console/PrinterFile.h"
#include "console/PrinterSpooler.h"

namespace tallymore {

std::unique_ptr<PrinterSink> MakePrinterSink(const std::string& destination) {
  if (destination.starts_with('|')) {
    return std::make_unique<PrinterSpoolerSink>(
        PrinterSpoolerSink::SplitCommand(std::string_view(destination).substr(1)));
  }
  return std::make_unique<PrinterFileSink>(destination.empty() ? kDefaultPrinterFile
                                                               : destination);
}

// The line ends as soon as column kWidth is filled, without waiting for a further character, and
// EndLine sets column_ back to 1.
void PrinterChannel::PutChar(unsigned char c) {
  const char byte = static_cast<char>(c);
  sink_->QueueChar(byte);
  // Only printable characters take a column; control characters and NULs pass unseen.
  if (c >= 32 && ++column_ > kWidth) EndLine();
}

void PrinterChannel::EndLine() {
  sink_->Queue("\r\n");
  column_ = 1;
}

void PrinterChannel::SendFormFeed() {
  sink_->Queue("\f\r\n");
  column_ = 1;
  sink_->Flush();
}

}  // namespace tallymore
