/*
 * Moves a view over the screen's history and builds the rows it shows. back_ is the only state:
 * Earlier raises it up to the history's size, Later lowers it to 0, and Compose reads it.
 */
#include "console/LookBack.h"

#include <algorithm>

namespace tallymore {

bool LookBack::Earlier(const Screen& screen, std::size_t rows) {
  const std::size_t oldest = screen.history().size();
  if (back_ >= oldest) return false;
  back_ = std::min(back_ + rows, oldest);
  return true;
}

bool LookBack::Later(std::size_t rows) {
  if (back_ == 0) return false;
  back_ -= std::min(back_, rows);
  return true;
}

void LookBack::Compose(const Screen& screen, Screen::Cells& out) const {
  screen.CopyCells(out);
  if (back_ == 0) return;
  // The history and the live rows 1 to 24 as one list of rows; the view ends `back_` rows
  // above its last.
  const ScreenHistory& history = screen.history();
  const std::size_t kept = history.size();
  // With 100 rows kept and back_ 3, first is 97: history rows 97 to 99 fill the top three rows and
  // live rows 0 to 20 follow. back_ must not exceed kept, or this wraps around.
  const std::size_t first = kept - back_;
  // A copy is needed because the loop overwrites `out` while live rows move down in it.
  Screen::Cells live = out;
  for (std::size_t r = 0; r < static_cast<std::size_t>(Screen::kScrollRows); ++r) {
    const std::size_t at = first + r;
    if (at < kept) {
      const std::string_view row = history.Row(at);
      std::copy(row.begin(), row.end(), out[r].begin());
    } else {
      out[r] = live[at - kept];
    }
  }
  const std::string status = StatusLine();
  Screen::RowCells& last = out[Screen::kRows - 1];
  last.fill(' ');
  std::copy_n(status.begin(), std::min(status.size(), last.size()), last.begin());
}

std::string LookBack::StatusLine() const {
  return "LOOKING BACK " + std::to_string(back_) + (back_ == 1 ? " ROW" : " ROWS") +
         "    PGUP, PGDN: PAGE    ANY OTHER KEY RETURNS";
}

}  // namespace tallymore
