// CursesKeys turns what ncurses reads from the terminal into the keys of the dialogue and the
// few keys the front end keeps for itself.
//
// Keys the dialogue gets, beyond the ones named on the keyboard:
//   - a letter arrives as a capital, typed with or without Shift, while capitals are on (the
//     start); with capitals off it arrives as typed;
//   - Backspace is the Backspace key code, Ctrl-H (8) or Rubout (127), whichever the terminal
//     sends; Return and line feed are Enter;
//   - Ctrl-K is Ctrl-End, Ctrl-O is Ins and Ctrl-D is Del, for keyboards and terminals that
//     lack those keys or do not send them; Ctrl-C is the break;
//   - a typed character that code page 437 lacks, the other control keys, Up, Down, Home, the
//     function keys but F2 and the Ctrl-arrows have no function (the reply editor beeps).
// Keys the front end keeps: F2 switches capitals on and off; PgUp and PgDn (also with Shift)
// and the mouse wheel move the look-back view.
//
// The sequences that terminals commonly send for these keys are taught to ncurses when the
// terminal's description lacks them, so that a key never arrives as Esc and loose characters.
#pragma once

#include <cstddef>

#include "console/Terminal.h"

namespace tallymore {

struct TerminalInput {
  enum class Kind {
    Key,             // `key` goes to the dialogue
    SwitchCapitals,  // F2
    Earlier,         // the look-back view moves `rows` rows back
    Later,           // ... or forward
    Resize,          // the terminal changed its size
    Nothing          // a mouse event or key code of no use
  };
  Kind kind = Kind::Nothing;
  Key key;
  std::size_t rows = 0;
};

class CursesKeys {
 public:
  // Prepares the current ncurses screen: the missing sequences, and reports of the wheel.
  void Prepare();
  // `status` and `ch` as wget_wch gave them.
  TerminalInput Translate(int status, unsigned int ch, bool capitals) const;

 private:
  int ctrlEndCode_ = -1;  // the code ncurses gives the terminal's own Ctrl-End, if any
};

}  // namespace tallymore
