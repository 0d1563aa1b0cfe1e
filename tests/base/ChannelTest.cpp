// The column rules shared by the screen and the printer: fit rule, TabTo, NextZone, line
// ends, and the screen's scrolling of rows 1 to 24.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "console/Console.h"
#include "console/Screen.h"
#include "printer/PrinterChannel.h"
#include "support/RecordingPrinter.h"

namespace tallymore {
namespace {

// Positions the screen cursor at a column of row 1 by writing blanks.
void MoveTo(ScreenChannel& channel, int column) {
  while (channel.Column() < column) channel.PutChar(' ');
}

// Columns 70 to 80 leave room for 11 characters, so the 20 are not split: a line end goes first
// and they fill columns 1 to 20 of row 2.
TEST(ChannelFit, TwentyCharactersAtColumn70StartOnTheNextLine) {
  Screen screen;
  ScreenChannel channel(screen);
  MoveTo(channel, 70);
  channel.WriteText("ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(screen.row(), 2);
  EXPECT_EQ(screen.TrimmedRow(2), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(screen.column(), 21);
}

// An exact fit, since columns 61 to 80 hold 20 characters. The explicit line end counts from row
// 2, where the cursor already stands, so that row stays empty.
TEST(ChannelFit, TwentyCharactersAtColumn61EndInColumn80AndTheLineEndLeavesAnEmptyRow) {
  Screen screen;
  ScreenChannel channel(screen);
  MoveTo(channel, 61);
  channel.WriteText("ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(screen.Row(1).substr(60), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(screen.row(), 2);  // moved by itself after column 80
  channel.EndLine();
  EXPECT_EQ(screen.row(), 3);
  EXPECT_EQ(screen.TrimmedRow(2), "");
}

// A text longer than a whole line would not fit on the next one either; a line end first would
// only leave row 1 empty.
TEST(ChannelFit, ALongTextAtColumnOneWrapsWithoutALineEndFirst) {
  Screen screen;
  ScreenChannel channel(screen);
  channel.WriteText(std::string(90, 'X'));
  EXPECT_EQ(screen.TrimmedRow(1), std::string(80, 'X'));
  EXPECT_EQ(screen.TrimmedRow(2), std::string(10, 'X'));
}

TEST(ChannelFit, NumbersCountTheirTrailingBlank) {
  Screen screen;
  ScreenChannel channel(screen);
  MoveTo(channel, 78);
  channel.WriteNumber(5, NumberKind::Single);  // " 5 " needs 3 columns, 3 are left
  EXPECT_EQ(screen.Row(1).substr(77), " 5 ");
  MoveTo(channel, 79);  // now on row 2 at column 1: move again
  // " 42 " needs 4 columns and only 79 and 80 are left, so it moves to row 3 whole.
  channel.WriteNumber(42, NumberKind::Single);
  EXPECT_EQ(screen.row(), 3);
  EXPECT_EQ(screen.TrimmedRow(3), " 42");
}

struct ColumnMove {
  int start;
  int target;  // TabTo argument, or 0 for NextZone
  // Column of the cursor after the move, on whichever row it ends.
  int expectedColumn;
  bool expectLineEnd;
};

// Names each case by its move, so that test names stay the same from build to build.
void PrintTo(const ColumnMove& m, std::ostream* out) {
  *out << "from " << m.start << (m.target == 0 ? " NextZone" : " TabTo ");
  if (m.target != 0) *out << m.target;
}

class ChannelMoves : public ::testing::TestWithParam<ColumnMove> {};

TEST_P(ChannelMoves, MoveLandsInTheExpectedColumn) {
  const ColumnMove& m = GetParam();
  Screen screen;
  ScreenChannel channel(screen);
  MoveTo(channel, m.start);
  if (m.target == 0) {
    channel.NextZone();
  } else {
    channel.TabTo(m.target);
  }
  EXPECT_EQ(screen.column(), m.expectedColumn);
  EXPECT_EQ(screen.row(), m.expectLineEnd ? 2 : 1);
}

// Zones start at columns 1, 15, 29, 43 and 57, and a move from 57 or beyond ends the line. A move
// from a zone's first column goes on to the next zone, while TabTo to the current column stays
// put. A target below 1 counts as column 1, and one beyond 80 wraps within the line: 85 gives 5.
INSTANTIATE_TEST_SUITE_P(
    TabAndZone, ChannelMoves,
    ::testing::Values(ColumnMove{1, 8, 8, false},    // 7 blanks on a fresh line
                      ColumnMove{40, 28, 28, true},  // past it: line end and 27 blanks
                      ColumnMove{28, 28, 28, false}, ColumnMove{5, 0, 15, false},
                      ColumnMove{1, -3, 1, false}, ColumnMove{1, 85, 5, false},
                      ColumnMove{1, 0, 15, false}, ColumnMove{14, 0, 15, false},
                      ColumnMove{15, 0, 29, false}, ColumnMove{28, 0, 29, false},
                      ColumnMove{43, 0, 57, false}, ColumnMove{56, 0, 57, false},
                      ColumnMove{57, 0, 1, true}, ColumnMove{70, 0, 1, true}));

// The next zone is counted from where the text ended: "AB" ends with the cursor in 17, so 29
// follows; 20 more characters reach 49, past the zone at 43, so 57 follows.
TEST(ChannelZones, AfterTextsTheZoneMoveSkipsAsTheRulesSay) {
  Screen screen;
  ScreenChannel channel(screen);
  MoveTo(channel, 15);
  channel.WriteText("AB");
  channel.NextZone();
  EXPECT_EQ(screen.column(), 29);
  channel.WriteText(std::string(20, 'N'));
  channel.NextZone();
  EXPECT_EQ(screen.column(), 57);
}

TEST(ScreenModel, LineEndOnRow24ScrollsRowsTwoTo24AndKeepsRow25Blank) {
  Screen screen;
  ScreenChannel channel(screen);
  for (int i = 1; i <= 30; ++i) channel.Line("LINE " + std::to_string(i));
  EXPECT_EQ(screen.row(), 24);
  EXPECT_EQ(screen.column(), 1);
  EXPECT_EQ(screen.TrimmedRow(1), "LINE 8");
  EXPECT_EQ(screen.TrimmedRow(23), "LINE 30");
  EXPECT_EQ(screen.TrimmedRow(24), "");
  EXPECT_EQ(screen.TrimmedRow(25), "");
  EXPECT_EQ(screen.scrollCount(), 7u);
}

TEST(ScreenModel, NulCharactersShowAsBlanksAndMoveTheCursor) {
  Screen screen;
  ScreenChannel channel(screen);
  // The length is given because a plain literal would end at its first NUL.
  channel.WriteText(std::string("A\0\0B", 4));
  EXPECT_EQ(screen.TrimmedRow(1), "A  B");
  EXPECT_EQ(screen.column(), 5);
}

TEST(ScreenModel, ClearBlanksEverythingAndHomesTheCursor) {
  Screen screen;
  ScreenChannel channel(screen);
  // Leaves the cursor on row 2, so that homing it shows.
  channel.Line("HELLO");
  screen.Clear();
  EXPECT_EQ(screen.Text(), std::string(25, '\n'));
  EXPECT_EQ(screen.row(), 1);
  EXPECT_EQ(screen.column(), 1);
}

TEST(PrinterColumns, ThePrinterKeepsItsOwnColumnApartFromTheScreen) {
  RecordingPrinter sink;
  PrinterChannel printer(sink);
  printer.TabTo(8);
  printer.WriteText("DATE");
  printer.NextZone();
  printer.WriteText("X");
  printer.EndLine();
  printer.WriteText(std::string(3, '\0'));  // NULs do not move the column
  // Two blanks reach column 3 from column 1; had the NULs counted, the column would be 4 and a
  // line end would come first.
  printer.TabTo(3);
  printer.EndLine();
  EXPECT_EQ(sink.bytes(), std::string("       DATE   X\r\n") + std::string(3, '\0') + "  \r\n");
}

}  // namespace
}  // namespace tallymore
