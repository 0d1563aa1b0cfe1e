// HardCopyRecorder is the printer of a report run from the command line: a sink that keeps the
// bytes the option sends to the printer, and the lines of that hard copy as they are shown on
// standard output, split at the CR LF line ends with the form-feed lines left out. The lines
// stay in code page 437; HardCopyText gives them as UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "printer/PrinterSink.h"

namespace tallymore {

class HardCopyRecorder : public PrinterSink {
 public:
  using PrinterSink::Send;
  void Send(std::string_view bytes, std::size_t& taken) override {
    bytes_.append(bytes);
    taken += bytes.size();
  }
  std::string Destination() const override { return "standard output"; }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// The lines of a printer byte stream, without their CR LF; a form-feed line is no line. A
// form feed inside a line is a byte of a stored text (an option sends its own form feeds as
// form-feed lines) and stays in the line. Bytes after the last CR LF make a last line.
std::vector<std::string> HardCopyLines(std::string_view printerBytes);

// One line as UTF-8, each code as it shows on the screen, except tab, line feed, form feed
// and carriage return: inside a line they are bytes of a stored text, not layout, and are
// written \xHH as the commands' warnings write control bytes (books/ShownText.h), so that
// the text shows them and keeps its lines.
std::string HardCopyLineText(std::string_view line);

// The lines as UTF-8 text (HardCopyLineText), each ended by a line feed.
std::string HardCopyText(const std::vector<std::string>& lines);

}  // namespace tallymore
