// The printer channel: its column and line ends, and how it hands the sink one whole line at
// a time, so that the screen never runs more than the line being written ahead of the printer,
// or holds ended lines and says in which of them the sink failed.
#include "printer/PrinterChannel.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "base/RunEnded.h"
#include "support/FaultOf.h"
#include "support/RecordingPrinter.h"

namespace tallymore {
namespace {

using testing::FaultOf;

TEST(PrinterLine, ControlCharactersPassUnchangedAndDoNotMoveTheColumn) {
  RecordingPrinter sink;
  PrinterChannel printer(sink);
  const std::string text = std::string("A\0B", 3) + "\t\x1b\x1f" + " \x7f\xe9";
  printer.WriteRaw(text);
  printer.Flush();
  EXPECT_EQ(sink.bytes(), text);
  EXPECT_EQ(printer.Column(), 6);  // A, B, blank, DEL and 0xE9 are printable
}

TEST(PrinterLine, The80thPrintableCharacterEndsTheLineAtOnce) {
  struct Case {
    std::string text;
    std::string bytes;
    int column;
  };
  const std::string x79(79, 'X');
  const Case cases[] = {
      {x79, x79, 80},
      {x79 + "Y", x79 + "Y\r\n", 1},
      {x79 + "\a\bY", x79 + "\a\bY\r\n", 1},  // control characters do not count
      {x79 + "YZ" + '\0', x79 + "Y\r\nZ" + '\0', 2},
      {std::string(165, 'X'),
       std::string(80, 'X') + "\r\n" + std::string(80, 'X') + "\r\n" + "XXXXX", 6},
  };
  for (const Case& c : cases) {
    RecordingPrinter sink;
    PrinterChannel printer(sink);
    printer.WriteRaw(c.text);
    printer.Flush();
    EXPECT_EQ(sink.bytes(), c.bytes) << c.text.size();
    EXPECT_EQ(printer.Column(), c.column) << c.text.size();
  }
}

// PutText moves a whole run at once; the bytes and the column must be those of the characters
// put one by one.
TEST(PrinterLine, RunsAndSingleCharactersGiveTheSameBytesAndColumn) {
  const std::string texts[] = {
      std::string(79, 'X') + "\aYZ",
      std::string("\0\0AB\r\n", 6) + std::string(200, '-'),
      std::string(80, ' ') + "\f",
  };
  for (const std::string& text : texts) {
    RecordingPrinter whole;
    PrinterChannel inRuns(whole);
    RecordingPrinter single;
    PrinterChannel oneByOne(single);
    for (PrinterChannel* printer : {&inRuns, &oneByOne}) printer->WriteText("AB");
    inRuns.WriteRaw(text);
    for (unsigned char c : text) oneByOne.PutChar(c);
    for (PrinterChannel* printer : {&inRuns, &oneByOne}) printer->TabTo(70);
    inRuns.WriteRaw(text);
    for (unsigned char c : text) oneByOne.PutChar(c);
    inRuns.Flush();
    oneByOne.Flush();
    EXPECT_EQ(whole.bytes(), single.bytes()) << text.size();
    EXPECT_EQ(inRuns.Column(), oneByOne.Column()) << text.size();
  }
}

// The same over many generated runs from many columns: printable characters, blanks, control
// characters and NULs, long and short.
// A run, or a whole line (PutLine), against the same characters one by one and a line end.
TEST(PrinterLine, GeneratedRunsAndLinesGiveTheSameBytesAndColumnAsSingleCharacters) {
  std::mt19937 random(20261230);
  const std::string alphabet = std::string("AZ09 -.*\xe9\x7f\r\n\f\a\t", 15) + '\0';
  for (int round = 0; round < 20000; ++round) {
    const std::size_t start = random() % 90;
    std::string text(random() % 100, 'X');
    // Most runs are printable only, like the reports' own; some mix in control characters.
    const std::size_t kinds = random() % 4 == 0 ? alphabet.size() : 8;
    for (char& c : text) c = alphabet[random() % kinds];
    RecordingPrinter whole;
    PrinterChannel inRuns(whole);
    RecordingPrinter single;
    PrinterChannel oneByOne(single);
    for (PrinterChannel* printer : {&inRuns, &oneByOne}) printer->WriteRaw(std::string(start, 'S'));
    const bool wholeLine = random() % 2 == 0;
    if (wholeLine) {
      inRuns.PutLine(text);
    } else {
      inRuns.PutText(text);
    }
    for (unsigned char c : text) oneByOne.PutChar(c);
    if (wholeLine) oneByOne.EndLine();
    inRuns.Flush();
    oneByOne.Flush();
    ASSERT_EQ(whole.bytes(), single.bytes()) << "round " << round;
    ASSERT_EQ(inRuns.Column(), oneByOne.Column()) << "round " << round;
  }
}

TEST(PrinterLine, AFullLineThenALineEndGivesTheLineAndAnEmptyLine) {
  RecordingPrinter sink;
  PrinterChannel printer(sink);
  printer.Line(std::string(80, '-'));
  EXPECT_EQ(sink.bytes(), std::string(80, '-') + "\r\n\r\n");
  EXPECT_EQ(printer.Column(), 1);
}

TEST(PrinterLine, TheFormFeedLineIsTheBytes12And13And10) {
  RecordingPrinter sink;
  PrinterChannel printer(sink);
  printer.SendFormFeed();
  printer.WriteRaw("AB");
  printer.SendFormFeed();
  EXPECT_EQ(sink.bytes(), "\f\r\nAB\f\r\n");
  EXPECT_EQ(printer.Column(), 1);
}

TEST(PrinterHandOver, TheSinkGetsEachLineWholeAtItsEndAndThePartLineAtFlush) {
  RecordingPrinter sink;
  PrinterChannel printer(sink);
  printer.WriteText("TITLE");
  printer.TabTo(20);
  printer.WriteNumber(12.5, NumberKind::Double);
  EXPECT_EQ(sink.sends(), 0);  // the line is still being written
  printer.EndLine();
  EXPECT_EQ(sink.sends(), 1);
  EXPECT_EQ(sink.bytes(), "TITLE" + std::string(14, ' ') + " 12.5 \r\n");

  printer.WriteRaw(std::string(85, '='));  // the automatic line end hands over the 80
  EXPECT_EQ(sink.sends(), 2);
  printer.Flush();  // and Flush the five after it
  EXPECT_EQ(sink.sends(), 3);
  printer.Flush();  // nothing more to hand over
  printer.EndJob();
  EXPECT_EQ(sink.sends(), 3);
  EXPECT_EQ(sink.jobs(), 1);
  EXPECT_EQ(sink.bytes().substr(27), std::string(80, '=') + "\r\n=====");
  EXPECT_EQ(printer.Column(), 6);
}

TEST(PrinterHandOver, AFaultShowsAtTheEndOfTheLineWithTheBytesTheSinkTook) {
  RecordingPrinter sink;
  sink.FailAfter(3, kOutOfPaper);
  PrinterChannel printer(sink);
  EXPECT_EQ(FaultOf([&] { printer.WriteRaw("ABCDE"); }), "");
  EXPECT_EQ(sink.bytes(), "");
  EXPECT_EQ(FaultOf([&] { printer.EndLine(); }), kOutOfPaper);
  EXPECT_EQ(sink.bytes(), "ABC");
  // The failed line is gone: the channel holds nothing more for the sink.
  EXPECT_EQ(FaultOf([&] { printer.Flush(); }), "");
}

// Hears what a channel that holds lines says of them.
class RecordingWatcher : public HeldLineWatcher {
 public:
  void LineHeld() override { heard += "L"; }
  void LinesHandedOver() override { heard += "H"; }
  void BackTo(std::size_t index) override { heard += "B" + std::to_string(index); }
  std::string heard;
};

TEST(PrinterHeldLines, EndedLinesGoToTheSinkTogetherOnceTheyMakeTheLimitAndAtFlush) {
  RecordingPrinter sink;
  RecordingWatcher watcher;
  PrinterChannel printer(sink);
  printer.HoldLines(10, &watcher);
  printer.Line("ABC");  // 5 bytes with the CR LF
  EXPECT_EQ(sink.sends(), 0);
  printer.Line("DEF");  // 10: the limit
  EXPECT_EQ(sink.sends(), 1);
  EXPECT_EQ(sink.bytes(), "ABC\r\nDEF\r\n");
  printer.Line("G");
  printer.WriteRaw("HI");
  EXPECT_EQ(sink.sends(), 1);
  printer.Flush();  // the held line and the part of the next
  EXPECT_EQ(sink.sends(), 2);
  EXPECT_EQ(sink.bytes(), "ABC\r\nDEF\r\nG\r\nHI");
  EXPECT_EQ(watcher.heard, "LLHLH");
  printer.HoldLines(0, &watcher);  // from now on each line as it ends
  printer.Line("J");
  EXPECT_EQ(sink.sends(), 3);
  EXPECT_EQ(watcher.heard, "LLHLH");
}

// The lines "A", "BB" and "CCC" held, then "DD" written but not ended, then Flush: a sink that
// takes `taken` bytes and fails puts the screen back to the line it failed in.
TEST(PrinterHeldLines, AFaultPutsTheScreenBackToTheHeldLineItCameIn) {
  // The bytes: A CR LF (0-2), B B CR LF (3-6), C C C CR LF (7-11), D D (12-13).
  const struct {
    std::size_t taken;
    std::string heard;
  } cases[] = {
      {0, "LLLB0"}, {2, "LLLB0"},  {3, "LLLB1"}, {6, "LLLB1"},
      {7, "LLLB2"}, {11, "LLLB2"}, {12, "LLLH"}, {13, "LLLH"},
  };
  for (const auto& c : cases) {
    RecordingPrinter sink;
    sink.FailAfter(c.taken, kOutOfPaper);
    RecordingWatcher watcher;
    PrinterChannel printer(sink);
    printer.HoldLines(1000, &watcher);
    for (const char* line : {"A", "BB", "CCC"}) printer.Line(line);
    printer.WriteRaw("DD");
    EXPECT_EQ(FaultOf([&] { printer.Flush(); }), kOutOfPaper) << c.taken;
    EXPECT_EQ(watcher.heard, c.heard) << c.taken;
    EXPECT_EQ(sink.bytes(), std::string("A\r\nBB\r\nCCC\r\nDD").substr(0, c.taken));
    // Nothing is held after the fault.
    EXPECT_EQ(FaultOf([&] { printer.Flush(); }), "") << c.taken;
    EXPECT_EQ(sink.sends(), 1) << c.taken;
  }
}

TEST(PrinterFault, TheMessageIsTheFaultThenTheDestinationAndTheReason) {
  EXPECT_EQ(FaultOf([] { ThrowPrinterFault(kDeviceFault, "PRINTER.PRN", "Permission denied"); }),
            "Device Fault\nPRINTER.PRN: Permission denied");
  try {
    ThrowPrinterFault(kOutOfPaper, "|lpr", "x");
  } catch (const RunEnded& ended) {
    EXPECT_EQ(ended.exitStatus(), 1);
  }
}

}  // namespace
}  // namespace tallymore
