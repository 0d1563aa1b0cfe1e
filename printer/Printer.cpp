/*
 * Gathers printer bytes into a line, counts its columns and passes it to a sink chosen by how the
 * destination text begins. Text and single characters collect in line_; a line end, a form feed or
 * a flush then goes through HandOver, the one place that calls Send. Printer faults leave as
 * RunEnded exceptions.
 */
#include "printer/Printer.h"

#include "base/RunEnded.h"
#include "printer/PdfSink.h"
#include "printer/PrinterFile.h"
#include "printer/PrinterSpooler.h"

namespace tallymore {

namespace {

// Printable characters take a column; control characters and NULs pass unseen.
bool Printable(unsigned char c) { return c >= 32; }

}  // namespace

void ThrowPrinterFault(const char* fault, const std::string& destination,
                       const std::string& reason) {
  throw RunEnded(std::string(fault) + "\n" + destination + ": " + reason);
}

std::unique_ptr<PrinterSink> MakePrinterSink(const std::string& destination,
                                             const JobLabel* label) {
  if (destination.starts_with(kPdfPrinterPrefix)) {
    PdfSink::Settings settings;
    settings.folder = destination.substr(kPdfPrinterPrefix.size());
    settings.label = label;
    return std::make_unique<PdfSink>(std::move(settings));
  }
  if (destination.starts_with('|')) return std::make_unique<PrinterSpoolerSink>(destination);
  return std::make_unique<PrinterFileSink>(destination.empty() ? kDefaultPrinterFile : destination);
}

void PrinterChannel::PutChar(unsigned char c) {
  line_.push_back(static_cast<char>(c));
  if (Printable(c) && ++column_ > kWidth) EndLine();
}

void PrinterChannel::PutText(std::string_view text) {
  while (!text.empty()) {
    // The run goes up to the character that takes column 80, where the line ends by itself.
    std::size_t length = 0;
    bool wraps = false;
    while (length < text.size()) {
      // With column_ at 79, "abc" makes it 80 and then 81, so "ab" closes this line and "c" starts
      // the next.
      if (Printable(static_cast<unsigned char>(text[length++])) && ++column_ > kWidth) {
        wraps = true;
        break;
      }
    }
    line_.append(text.substr(0, length));
    text.remove_prefix(length);
    if (wraps) EndLine();
  }
}

void PrinterChannel::EndLine() {
  line_ += "\r\n";
  column_ = 1;
  HandOver();
}

void PrinterChannel::SendFormFeed() {
  line_ += "\f\r\n";
  column_ = 1;
  HandOver();
}

void PrinterChannel::Flush() {
  // column_ stays as it is, so text after a flush goes on in the same row.
  if (!line_.empty()) HandOver();
}

void PrinterChannel::EndJob() {
  // Bytes left in line_ would otherwise fall into the next job.
  Flush();
  sink_->EndJob();
}

void PrinterChannel::HandOver() {
  std::string bytes;
  // line_ is emptied before Send, so a sink that throws leaves no bytes to be sent again.
  bytes.swap(line_);
  sink_->Send(bytes);
  bytes.clear();
  line_.swap(bytes);  // keeps the storage for the next line
}

}  // namespace tallymore
