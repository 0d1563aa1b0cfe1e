// Small builders the chart of accounts tests share: the exact bytes of account and company
// records as they stand in the ledger files (and, through ExpectedLines.h, expected lines).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "storage/Records.h"
#include "support/ExpectedLines.h"

namespace tallymore::testing {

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

}  // namespace tallymore::testing
