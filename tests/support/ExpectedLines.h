// Building the expected lines of dialogue tests: texts placed at columns, figures ending at
// a column, lists of lines joined, lines as printer bytes, and where a printer line starts.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace tallymore::testing {

using Lines = std::vector<std::string>;
using Item = std::pair<int, std::string>;

inline std::string Pad(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

inline std::string Blanks(int n) { return std::string(n, ' '); }

// A line with each text starting at its column (from 1), blanks in between.
inline std::string At(std::initializer_list<Item> items) {
  std::string line;
  for (const auto& [column, text] : items) {
    EXPECT_LE(line.size(), static_cast<std::size_t>(column - 1)) << "overlap at " << column;
    line.resize(column - 1, ' ');
    line += text;
  }
  return line;
}

// A text placed so that it ends in column `end`, as figures stand in their fields.
inline Item EndingAt(int end, const std::string& text) {
  return {end - static_cast<int>(text.size()) + 1, text};
}

inline Lines Concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Printer bytes of lines, each ended by carriage return and line feed.
inline std::string Crlf(const Lines& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// How many bytes the first `lines` lines of printer bytes take, line ends included: a printer
// that fails after that many bytes stops at the start of the next line.
inline std::size_t BytesOfLines(const std::string& printed, int lines) {
  std::size_t end = 0;
  for (int i = 0; i < lines; ++i) {
    end = printed.find("\r\n", end);
    EXPECT_NE(end, std::string::npos) << "fewer than " << lines << " printer lines";
    if (end == std::string::npos) return printed.size();
    end += 2;
  }
  return end;
}

}  // namespace tallymore::testing
