#include "app/HardCopyRecorder.h"

#include "base/CodePage437.h"

namespace tallymore {

std::vector<std::string> HardCopyLines(std::string_view printerBytes) {
  std::vector<std::string> lines;
  while (!printerBytes.empty()) {
    const std::size_t end = printerBytes.find("\r\n");
    const std::string_view raw = printerBytes.substr(0, end);
    printerBytes.remove_prefix(end == std::string_view::npos ? printerBytes.size() : end + 2);
    if (raw == "\f") continue;
    std::string line;
    for (char c : raw) {
      if (c != '\f') line += c;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string HardCopyText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += Cp437ToUtf8(line);
    text += '\n';
  }
  return text;
}

}  // namespace tallymore
