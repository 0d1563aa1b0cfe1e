#include "printer/Printer.h"

#include <algorithm>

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
  if (destination.starts_with('|')) {
    return std::make_unique<PrinterSpoolerSink>(
        PrinterSpoolerSink::SplitCommand(std::string_view(destination).substr(1)));
  }
  return std::make_unique<PrinterFileSink>(destination.empty() ? kDefaultPrinterFile
                                                               : destination);
}

void PrinterChannel::PutChar(unsigned char c) {
  const char byte = static_cast<char>(c);
  sink_->QueueChar(byte);
  // Only printable characters take a column; control characters and NULs pass unseen.
  if (c >= 32 && ++column_ > kWidth) EndLine();
}

void PrinterChannel::PutText(std::string_view text) {
  if (!sink_->TakesRunsWhole()) {
    Channel::PutText(text);
    return;
  }
  // The commonest run, shorter than what is left of the line, cannot reach its end.
  if (text.size() < static_cast<std::size_t>(kWidth + 1 - column_)) {
    sink_->Queue(text);
    column_ += static_cast<int>(std::count_if(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 32; }));
    return;
  }
  while (!text.empty()) {
    // The run goes up to the character that takes column 80, where the line ends by itself.
    std::size_t length = 0;
    int column = column_;
    bool wraps = false;
    while (length < text.size()) {
      const unsigned char c = static_cast<unsigned char>(text[length++]);
      if (c >= 32 && ++column > kWidth) {
        wraps = true;
        break;
      }
    }
    sink_->Queue(text.substr(0, length));
    column_ = column;
    if (wraps) EndLine();
    text.remove_prefix(length);
  }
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
