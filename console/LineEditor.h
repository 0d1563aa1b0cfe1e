// LineEditor turns key presses into a reply: it keeps the reply text, the cursor within it
// and insert or overwrite mode, and draws the reply onto the screen model after the prompt.
#pragma once

#include <cstdint>
#include <string>

#include "console/Screen.h"
#include "console/Terminal.h"

namespace tallymore {

class LineEditor {
 public:
  enum class Result {
    Continue,  // the key was taken; keep reading
    Beep,      // the key was refused (no function, or the reply is full); nothing changed
    Done,      // Enter: the reply is complete; the cursor stands after its last character
    Break      // Ctrl-C: the run must end
  };

  explicit LineEditor(Screen& screen) : screen_(screen) {}

  // Starts a new, empty reply at the screen's cursor, in overwrite mode.
  void Begin();
  Result Press(const Key& key);

  const std::string& reply() const { return reply_; }
  std::size_t cursor() const { return cursor_; }
  bool insertMode() const { return insert_; }

 private:
  Screen& screen_;
  std::string reply_;
  std::size_t cursor_ = 0;
  bool insert_ = false;
  int startRow_ = 1;
  int startColumn_ = 1;
  std::uint64_t startScrolls_ = 0;
  std::size_t drawnLength_ = 0;
};

}  // namespace tallymore
