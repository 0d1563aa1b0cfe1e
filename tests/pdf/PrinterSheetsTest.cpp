// Printer bytes laid out on sheets as the printer prints them: form feeds, the form-feed
// line's own line end, sheets that run over, carriage returns, long lines, control codes.
#include "pdf/PrinterSheets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallymore {
namespace {

using Sheets = std::vector<std::vector<std::u32string>>;

Sheets Lines(const std::vector<PrinterSheet>& sheets) {
  Sheets lines;
  for (const PrinterSheet& sheet : sheets) lines.push_back(sheet.lines);
  return lines;
}

TEST(PrinterSheets, FormFeedsLineEndsAndTheEndOfTheStream) {
  const struct {
    const char* name;
    std::string bytes;
    Sheets sheets;
  } kCases[] = {
      {"nothing", "", {}},
      {"one hard copy", "AB\r\n \r\n  C\r\n\f\r\n", {{U"AB", U"", U"  C"}}},
      {"two copies", "A\r\n\f\r\nB\r\n\f\r\n", {{U"A"}, {U"B"}}},
      {"a blank sheet between", "A\r\n\f\r\n\f\r\nB\r\n\f\r\n", {{U"A"}, {}, {U"B"}}},
      {"a copy cut short", "A\r\n\f\r\nB\r\nC", {{U"A"}, {U"B", U"C"}}},
      {"blank lines after the last form feed", "A\r\n\f\r\n \r\n\r\n", {{U"A"}}},
      {"a form feed without its line end", "A\fB\r\n", {{U"A"}, {U"B"}}},
      {"bare line feeds", "A\nB\n", {{U"A", U"B"}}},
      {"a form feed first", "\f\r\nA\r\n", {{}, {U"A"}}},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Lines(LayOutSheets(c.bytes)), c.sheets) << c.name;
  }
}

TEST(PrinterSheets, CharactersTakeColumnsAsOnThePrinter) {
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::u32string> lines;
  } kCases[] = {
      {"code page 437", "CAF\x90 \x82t\xC9\xCD\xBB\xB3\r\n", {U"CAFÉ ét╔═╗│"}},
      {"code 127", "\x7F\r\n", {U"\u2302"}},
      {"trailing blanks dropped", "A   \r\n", {U"A"}},
      {"control codes take no column", "A\x01\x07\tB\r\n", {U"AB"}},
      {"carriage return overprints", "ABCD\rxy\r\n", {U"xyCD"}},
      {"eighty columns fill a line", std::string(80, 'X') + "\r\n", {std::u32string(80, U'X')}},
      {"the 81st character starts the next line",
       std::string(80, 'X') + "YZ\r\n",
       {std::u32string(80, U'X'), U"YZ"}},
  };
  for (const auto& c : kCases) {
    const std::vector<PrinterSheet> sheets = LayOutSheets(c.bytes);
    ASSERT_EQ(sheets.size(), 1u) << c.name;
    EXPECT_EQ(sheets[0].lines, c.lines) << c.name;
  }
}

std::string NumberedLines(int from, int to) {
  std::string bytes;
  for (int i = from; i <= to; ++i) bytes += std::to_string(i) + "\r\n";
  return bytes;
}

TEST(PrinterSheets, ALongPageRunsOnToTheNextSheetAsOnContinuousPaper) {
  const std::vector<PrinterSheet> sheets = LayOutSheets(NumberedLines(1, 150) + "\f\r\n");
  ASSERT_EQ(sheets.size(), 3u);
  EXPECT_EQ(sheets[0].lines.size(), 66u);
  EXPECT_EQ(sheets[0].lines.front(), U"1");
  EXPECT_EQ(sheets[0].lines.back(), U"66");
  EXPECT_EQ(sheets[1].lines.front(), U"67");
  EXPECT_EQ(sheets[1].lines.size(), 66u);
  EXPECT_EQ(sheets[2].lines.front(), U"133");
  EXPECT_EQ(sheets[2].lines.back(), U"150");
}

TEST(PrinterSheets, AFullSheetEndedByAFormFeedLeavesNoBlankSheet) {
  EXPECT_EQ(LayOutSheets(NumberedLines(1, 66) + "\f\r\nNEXT\r\n\f\r\n").size(), 2u);
  EXPECT_EQ(LayOutSheets(NumberedLines(1, 66)).size(), 1u);
  // Blank lines that run past the bottom still move the next line on to the next sheet.
  const std::vector<PrinterSheet> sheets =
      LayOutSheets(NumberedLines(1, 65) + "\r\n\r\n\r\nLATE\r\n");
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[1].lines, (std::vector<std::u32string>{U"", U"", U"LATE"}));
}

}  // namespace
}  // namespace tallymore
