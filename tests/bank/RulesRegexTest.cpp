// The patterns of CSV rules: hledger 1.25's dialect through glibc (case ignored, GNU word
// boundaries, \d a literal d, \1 a literal 1), and the patterns refused before glibc sees them
// because hledger refuses them or glibc would take seconds and gigabytes over them.
#include "bank/RulesRegex.h"

#include <gtest/gtest.h>

#include <string>

namespace tallymore::testing {
namespace {

TEST(RulesRegex, MatchesAsHledgerReadsThePattern) {
  struct Case {
    const char* pattern;
    const char* text;
    bool matches;
  };
  // clang-format off
  const Case cases[] = {
    {"coffee", "Morning COFFEE shop", true},
    {"^coff", "a coffee", false},
    {"\\<cat\\>", "the cat sat", true},
    {"\\<cat\\>", "concat", false},
    {"\\bcat", "a cat", true},
    {"\\d", "d", true},
    {"\\d", "5", false},
    {"a\\1", "a1", true},
    {"(a)\\1", "aa", false},
    {"x\\.y", "x.y", true},
    {"x\\.y", "xzy", false},
    {"[[:digit:]]{2}-[]a]", "12-]", true},
    {"(ab){2,3}", "xababx", true},
    {"a|b{255}", "a", true},
  };
  // clang-format on
  for (const Case& c : cases) {
    RulesRegex regex;
    std::string error;
    ASSERT_TRUE(regex.Compile(c.pattern, error)) << c.pattern << ": " << error;
    EXPECT_EQ(regex.Matches(c.text), c.matches) << c.pattern << " over " << c.text;
  }
}

TEST(RulesRegex, RefusesWhatHledgerRefusesAndBoundsGlibcCannotAfford) {
  const char* refused[] = {
      "(?=x)",
      "(?:x)",
      "a+?",
      "a**",
      "a{2}*",
      "a{256}",
      "a{1,1000}",
      "(a{16}){17}",
      "((a{4}){8}){9}",
      "[abc",
      "x\\",
      "a{2,x}",
      "(a{1,1000}){1,1000}",
  };
  for (const char* pattern : refused) {
    RulesRegex regex;
    std::string error;
    EXPECT_FALSE(regex.Compile(pattern, error)) << pattern;
    EXPECT_FALSE(error.empty()) << pattern;
  }
  RulesRegex regex;
  std::string error;
  EXPECT_FALSE(regex.Compile(std::string(1001, 'a'), error));
  EXPECT_TRUE(regex.Compile(std::string(1000, 'a'), error)) << error;
  EXPECT_TRUE(regex.Compile("(a{15}){17}", error)) << error;  // 255 in all
}

}  // namespace
}  // namespace tallymore::testing
