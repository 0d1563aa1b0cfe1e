// Small builders the chart of accounts tests share: lines with texts at given columns, and
// the exact bytes of account and company records as they stand in the ledger files.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "storage/Records.h"

namespace tallymore::testing {

using Lines = std::vector<std::string>;

// A line with each text starting at its column (from 1), blanks in between.
inline std::string At(std::initializer_list<std::pair<int, std::string>> items) {
  std::string line;
  for (const auto& [column, text] : items) {
    EXPECT_LE(line.size(), static_cast<std::size_t>(column - 1)) << "overlap at " << column;
    line.resize(column - 1, ' ');
    line += text;
  }
  return line;
}

// The 128 bytes of an account record whose fields are given at their full widths.
inline std::string AccountBytes(const std::string& number, const std::string& name,
                                const std::string& type) {
  EXPECT_EQ(number.size(), 2u);
  EXPECT_EQ(name.size(), 20u);
  EXPECT_EQ(type.size(), 1u);
  return number + name + type + std::string(105, '\0');
}

// The 128 bytes of a company record whose fields are given at their full widths.
inline std::string CompanyBytes(const std::string& name, const std::string& last) {
  EXPECT_EQ(name.size(), 40u);
  EXPECT_EQ(last.size(), 4u);
  return name + last + std::string(84, '\0');
}

// A name padded with blanks to `width` characters.
inline std::string Padded(const std::string& text, std::size_t width) {
  std::string s = text;
  s.resize(width, ' ');
  return s;
}

inline Lines Concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

}  // namespace tallymore::testing
