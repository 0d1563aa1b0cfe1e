/*
 * Works out an amount in integer arithmetic alone, so no rounding can enter the comparison.
 */
#include "support/ParseCents.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

namespace tallymore::testing {

Cents ParseCents(std::string text) {
  if (const auto blank = text.find(' '); blank != std::string::npos) text.resize(blank);
  const std::regex number(R"((-?)(\d*)(?:\.(\d{0,2}))?)");
  std::smatch m;
  EXPECT_TRUE(std::regex_match(text, m, number)) << "not an amount: " << text;
  if (m.empty()) return 0;
  std::string fraction = m[3].str();
  // Pads or keeps two digits: "-1234.5" has the fraction "5", read as 50, and gives -123450.
  fraction.resize(2, '0');
  const Cents cents = std::atoll(m[2].str().c_str()) * 100 + std::atoll(fraction.c_str());
  return m[1].length() ? -cents : cents;
}

}  // namespace tallymore::testing
