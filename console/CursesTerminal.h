// CursesTerminal is the front end for a real terminal: it draws the 80 x 25 screen model at
// the terminal's top left in black on cyan and turns the keyboard into keys, through ncurses.
//
// Keys, beyond the ones named on the keyboard:
//   - letters arrive with their case swapped, the way they do with Caps Lock on: a letter
//     typed without Shift is a capital (a terminal does not tell whether Shift was held);
//   - Ctrl-K is Ctrl-End, Ctrl-O is Ins and Ctrl-D is Del, for keyboards and terminals that
//     lack those keys or do not send them;
//   - Ctrl-C is the break; a SIGINT (through Console::RequestBreak) breaks a waiting read too;
//   - a typed character that code page 437 lacks, the other control keys, Up, Down, Home, the
//     function keys and the Ctrl-arrows have no function (the reply editor beeps).
// A terminal smaller than 80 x 25 shows a request to enlarge it, and keys other than the break
// are ignored until it is large enough.
//
// When it is restored (Restore() or the destructor), the terminal is given back and the last
// screen is written to standard output as plain UTF-8 lines, so it stays in the scrollback.
#pragma once

#include <chrono>

#include "console/Screen.h"
#include "console/Terminal.h"

namespace tallymore {

class CursesTerminal : public Terminal {
 public:
  // Takes over the terminal of standard input and output.
  CursesTerminal();
  ~CursesTerminal() override;

  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  Key ReadKey(const Screen& screen) override;
  // Draws the model, but at most every few milliseconds, so that long reports run at full
  // speed; ReadKey always draws.
  void Show(const Screen& screen) override;
  void Beep() override;
  bool BreakTyped() override;

  // Gives the terminal back and writes the last screen as text; later calls do nothing.
  void Restore();
  // Gives the terminal back and nothing more: for a handler of a crash signal.
  static void EmergencyRestore();

 private:
  void Draw();
  Key Translate(int status, unsigned int ch) const;

  Screen last_;  // the model as last shown
  bool active_ = false;
  bool tooSmall_ = false;
  bool colours_ = false;
  bool unicode_ = false;
  int ctrlEndCode_ = -1;
  std::chrono::steady_clock::time_point lastDraw_{};
};

}  // namespace tallymore
