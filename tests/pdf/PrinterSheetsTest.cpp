// Printer bytes laid out on sheets as the printer prints them: form feeds, the form-feed
// line's own line end, sheets that run over, carriage returns, long lines, control codes;
// and a stream taken in pieces, with each sheet handed out as soon as the stream moves on.
#include "pdf/PrinterSheets.h"

#include <gtest/gtest.h>

#include <optional>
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

// Every sheet the layout hands out now, in order.
Sheets Taken(PrinterSheets& printer) {
  Sheets lines;
  while (std::optional<PrinterSheet> sheet = printer.TakeSheet()) lines.push_back(sheet->lines);
  return lines;
}

TEST(PrinterSheets, AStreamCutAnywhereGivesTheSameSheets) {
  for (const std::string& bytes :
       {std::string("A\r\n\f\r\n\f\r\nB\r\nC"), std::string("\f\r\nAB\rxy\r\n\f\r\n"),
        std::string(80, 'X') + "YZ\r\n\f\r\n", NumberedLines(1, 66) + "\f\r\nNEXT\r\n",
        NumberedLines(1, 65) + "\r\n\r\n\r\nLATE\r\n"}) {
    const Sheets whole = Lines(LayOutSheets(bytes));
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
      PrinterSheets printer;
      printer.Print(std::string_view(bytes).substr(0, cut));
      Sheets sheets = Taken(printer);
      printer.Print(std::string_view(bytes).substr(cut));
      printer.End();
      for (std::vector<std::u32string>& sheet : Taken(printer)) sheets.push_back(std::move(sheet));
      ASSERT_EQ(sheets, whole) << "cut after byte " << cut << " of " << bytes.size();
    }
  }
}

TEST(PrinterSheets, EachSheetIsHandedOutAsSoonAsTheStreamMovesOnFromIt) {
  PrinterSheets printer;
  printer.Print("FIRST\r\n\f");
  EXPECT_EQ(Taken(printer), (Sheets{{U"FIRST"}}));
  printer.Print("\r\nSECOND\r\n");
  EXPECT_EQ(Taken(printer), Sheets{});  // the second sheet may still take lines
  // A full sheet waits for what comes next: a form feed after it adds no blank sheet.
  printer.Print("\f\r\n" + NumberedLines(1, 66));
  EXPECT_EQ(Taken(printer), (Sheets{{U"SECOND"}}));
  printer.Print("67");
  EXPECT_EQ(Taken(printer).size(), 1u);
  printer.End();
  EXPECT_EQ(Taken(printer), (Sheets{{U"67"}}));
  printer.Print("AFTER THE END\r\n\f\r\n");
  printer.End();
  EXPECT_EQ(Taken(printer), Sheets{});
}

}  // namespace
}  // namespace tallymore
