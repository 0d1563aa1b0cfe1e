// LookBack is the view the operator pages through to read rows that have left the screen,
// while the program waits for a key. It shows 24 rows of the screen's history followed by the
// live rows 1 to 24, standing `back` rows above the live screen, and on row 25 a line that
// says how far back it stands and which keys page. Only the view moves: the live screen and
// the dialogue are never changed by it.
#pragma once

#include <cstddef>
#include <string>

#include "console/Screen.h"

namespace tallymore {

class LookBack {
 public:
  // A page keeps one row of the view it leaves in sight; a step of the wheel moves 3 rows.
  static constexpr std::size_t kPageRows = Screen::kScrollRows - 1;
  static constexpr std::size_t kWheelRows = 3;

  bool active() const { return back_ > 0; }
  std::size_t back() const { return back_; }

  // Moves the view `rows` rows towards earlier rows, at most to the oldest row kept; false
  // when it already stands there (or nothing is kept).
  bool Earlier(const Screen& screen, std::size_t rows);
  // Moves the view `rows` rows towards the live screen, at most onto it; false when it already
  // shows the live screen.
  bool Later(std::size_t rows);
  void ReturnToLive() { back_ = 0; }

  // The 25 rows the view shows (the live screen's rows when it is not active).
  void Compose(const Screen& screen, Screen::Cells& out) const;
  // The text of row 25 while the view is active.
  std::string StatusLine() const;

 private:
  std::size_t back_ = 0;
};

}  // namespace tallymore
