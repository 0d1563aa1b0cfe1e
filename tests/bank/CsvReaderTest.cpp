// The CSV reader: RFC 4180 fields (quoted separators, doubled quotes, line breaks), each
// record named by the physical line it starts on, a byte-order mark and empty lines passed
// over, a skipped preamble never read as CSV, and a broken record refused with its line.
#include "bank/CsvReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallymore::testing {
namespace {

struct Read {
  std::vector<CsvRecord> records;
  std::string error;  // "" when the text reads to its end
};

Read ReadAll(std::string_view text, char separator, long skip = 0) {
  Read read;
  CsvReader reader(text, separator);
  reader.SkipLines(skip);
  CsvRecord record;
  for (;;) {
    const CsvReader::Result result = reader.Next(record, read.error);
    if (result != CsvReader::Result::kRecord) break;
    read.records.push_back(record);
  }
  return read;
}

using Fields = std::vector<std::string>;

TEST(CsvReader, ReadsRfc4180FieldsWithTheirFirstLines) {
  struct Case {
    const char* text;
    char separator;
    long skip;
    std::vector<std::pair<long, Fields>> records;
  };
  // clang-format off
  const std::vector<Case> cases = {
    {"a,b\nc,d\n", ',', 0, {{1, {"a", "b"}}, {2, {"c", "d"}}}},
    {"a,b\r\nc,d", ',', 0, {{1, {"a", "b"}}, {2, {"c", "d"}}}},
    {"\xEF\xBB\xBF" "a;b\n", ';', 0, {{1, {"a", "b"}}}},
    {"\"a,b\",\"say \"\"hi\"\"\"\n", ',', 0, {{1, {"a,b", "say \"hi\""}}}},
    {"\"two\nlines\",x\nnext,y\n", ',', 0, {{1, {"two\nlines", "x"}}, {3, {"next", "y"}}}},
    {"\n\na,b\n\n\nc\n", ',', 0, {{3, {"a", "b"}}, {6, {"c"}}}},
    {"a,,\n", ',', 0, {{1, {"a", "", ""}}}},
    {"a\tb c\t\"\"\n", '\t', 0, {{1, {"a", "b c", ""}}}},
    {"x\"y,z\n", ',', 0, {{1, {"x\"y", "z"}}}},
    // Skipped lines are counted when not empty, and never read as CSV.
    {"bad \"quote\n\nheading\na,b\n", ',', 2, {{4, {"a", "b"}}}},
    {"only\n", ',', 5, {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    const Read read = ReadAll(c.text, c.separator, c.skip);
    EXPECT_EQ(read.error, "") << c.text;
    ASSERT_EQ(read.records.size(), c.records.size()) << c.text;
    for (std::size_t i = 0; i < c.records.size(); ++i) {
      EXPECT_EQ(read.records[i].line, c.records[i].first) << c.text;
      EXPECT_EQ(read.records[i].fields, c.records[i].second) << c.text;
    }
  }
}

TEST(CsvReader, RefusesABrokenRecordWithItsLineAndReadsNoFurther) {
  Read read = ReadAll("a,b\n\"never\nclosed,x\n", ',');
  EXPECT_EQ(read.records.size(), 1u);
  EXPECT_EQ(read.error, "line 2: a quoted field is never closed");

  read = ReadAll("a,b\n\"two\nlines\"x,y\nc,d\n", ',');
  EXPECT_EQ(read.records.size(), 1u);
  EXPECT_EQ(read.error, "line 3: text after a closing quote");
}

}  // namespace
}  // namespace tallymore::testing
