/*
 * Cuts a report's printer bytes into lines, still in code page 437, and turns such lines into
 * UTF-8 text byte by byte.
 */
#include "app/HardCopyRecorder.h"

#include "base/CodePage437.h"
#include "books/ShownText.h"

namespace tallymore {

std::vector<std::string> HardCopyLines(std::string_view printerBytes) {
  std::vector<std::string> lines;
  while (!printerBytes.empty()) {
    const std::size_t end = printerBytes.find("\r\n");
    const std::string_view raw = printerBytes.substr(0, end);
    // With no further CR LF the remainder becomes the last line and the view empties, which ends
    // the loop: "A\r\n\r\nB" gives "A", "" and "B".
    printerBytes.remove_prefix(end == std::string_view::npos ? printerBytes.size() : end + 2);
    if (raw != "\f") lines.emplace_back(raw);
  }
  return lines;
}

std::string HardCopyLineText(std::string_view line) {
  std::string text;
  for (const char c : line) {
    if (c == '\t' || c == '\n' || c == '\f' || c == '\r') {
      text += ShownText(std::string_view(&c, 1));
    } else {
      // The cast keeps codes from 128 up from turning negative where char is signed.
      AppendUtf8(text, Cp437ToUnicode(static_cast<unsigned char>(c)));
    }
  }
  return text;
}

std::string HardCopyText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += HardCopyLineText(line);
    text += '\n';
  }
  return text;
}

}  // namespace tallymore
