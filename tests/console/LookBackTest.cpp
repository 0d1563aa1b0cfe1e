// The rows that leave the screen, kept for looking back, and the view that pages through them:
// the live screen stays exactly as it would be without them.
#include "console/LookBack.h"

#include <gtest/gtest.h>

#include <string>

#include "console/Screen.h"

namespace tallymore {
namespace {

// Writes lines "LINE 1", "LINE 2", ... from `first` to `last`, each with a line end.
void WriteLines(Screen& screen, int first, int last) {
  for (int n = first; n <= last; ++n) {
    screen.PutText("LINE " + std::to_string(n));
    screen.LineEnd();
  }
}

std::string Trimmed(std::string_view row) {
  std::string s(row);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

std::string ViewRow(const Screen::Cells& view, int r) {
  const Screen::RowCells& row = view[r - 1];
  return Trimmed(std::string_view(reinterpret_cast<const char*>(row.data()), row.size()));
}

TEST(ScreenHistory, RowsThatScrollOffTheTopAreKeptInOrderAndTheScreenIsUnchanged) {
  Screen kept;
  kept.KeepHistory(100);
  Screen plain;
  WriteLines(kept, 1, 40);
  WriteLines(plain, 1, 40);
  EXPECT_EQ(kept.Text(), plain.Text());
  EXPECT_EQ(kept.row(), plain.row());
  EXPECT_EQ(plain.history().size(), 0u);
  // 40 line ends from row 1: rows 1 to 24 hold lines 18 to 40 and the empty last row.
  ASSERT_EQ(kept.history().size(), 17u);
  for (std::size_t i = 0; i < 17; ++i) {
    EXPECT_EQ(Trimmed(kept.history().Row(i)), "LINE " + std::to_string(i + 1));
  }
  EXPECT_EQ(kept.TrimmedRow(1), "LINE 18");
}

TEST(ScreenHistory, AFullHistoryDropsItsOldestRows) {
  Screen screen;
  screen.KeepHistory(5);
  WriteLines(screen, 1, 40);
  ASSERT_EQ(screen.history().size(), 5u);
  EXPECT_EQ(Trimmed(screen.history().Row(0)), "LINE 13");
  EXPECT_EQ(Trimmed(screen.history().Row(4)), "LINE 17");
}

TEST(ScreenHistory, AClearKeepsTheRowsDownToTheLastThatHoldsAnything) {
  Screen screen;
  screen.KeepHistory(100);
  screen.Clear();
  EXPECT_EQ(screen.history().size(), 0u);  // nothing on the screen, nothing kept
  screen.PlaceCursor(3, 10);
  screen.PutText("MENU");
  screen.PlaceCursor(6, 1);
  screen.PutText("? 7");
  screen.Clear();
  ASSERT_EQ(screen.history().size(), 6u);
  EXPECT_EQ(Trimmed(screen.history().Row(0)), "");
  EXPECT_EQ(Trimmed(screen.history().Row(2)), "         MENU");
  EXPECT_EQ(Trimmed(screen.history().Row(5)), "? 7");
  EXPECT_EQ(screen.Text(), std::string(25, '\n'));
}

TEST(LookBack, PagesThroughTheKeptRowsAndTheLiveRowsAsOneList) {
  Screen screen;
  screen.KeepHistory(100);
  WriteLines(screen, 1, 60);  // 37 rows kept; lines 38 to 60 on rows 1 to 23
  screen.PutText("PRESS ENTER");
  LookBack view;
  Screen::Cells cells;

  view.Compose(screen, cells);  // not active: the live screen, row 25 blank
  for (int r = 1; r <= Screen::kRows; ++r) EXPECT_EQ(ViewRow(cells, r), screen.TrimmedRow(r));

  EXPECT_FALSE(view.Later(LookBack::kPageRows));  // already live
  EXPECT_TRUE(view.Earlier(screen, LookBack::kPageRows));
  view.Compose(screen, cells);
  EXPECT_EQ(ViewRow(cells, 1), "LINE 15");
  EXPECT_EQ(ViewRow(cells, 23), "LINE 37");
  EXPECT_EQ(ViewRow(cells, 24), "LINE 38");  // the live screen's top row, still in sight
  EXPECT_EQ(ViewRow(cells, 25),
            "LOOKING BACK 23 ROWS    PGUP, PGDN: PAGE    ANY OTHER KEY RETURNS");

  // The next page stops at the oldest row kept; one more has nowhere to go.
  EXPECT_TRUE(view.Earlier(screen, LookBack::kPageRows));
  EXPECT_EQ(view.back(), 37u);
  view.Compose(screen, cells);
  EXPECT_EQ(ViewRow(cells, 1), "LINE 1");
  EXPECT_EQ(ViewRow(cells, 24), "LINE 24");
  EXPECT_FALSE(view.Earlier(screen, LookBack::kPageRows));

  EXPECT_TRUE(view.Later(LookBack::kWheelRows));
  view.Compose(screen, cells);
  EXPECT_EQ(ViewRow(cells, 1), "LINE 4");
  EXPECT_TRUE(view.Later(100));
  EXPECT_FALSE(view.active());
  view.Compose(screen, cells);
  EXPECT_EQ(ViewRow(cells, 24), "PRESS ENTER");
  EXPECT_EQ(ViewRow(cells, 25), "");
}

TEST(LookBack, NothingKeptLeavesNothingToPageTo) {
  Screen screen;  // the front ends of line mode and tests keep no rows
  WriteLines(screen, 1, 60);
  LookBack view;
  EXPECT_FALSE(view.Earlier(screen, LookBack::kPageRows));
  EXPECT_FALSE(view.active());
}

}  // namespace
}  // namespace tallymore
