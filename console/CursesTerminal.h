// CursesTerminal is the front end for a real terminal: it draws the 80 x 25 screen model at
// the terminal's top left in black on cyan (in the terminal's own colours when NO_COLOR is set
// to anything but an empty value, or the terminal has none) and turns the keyboard into keys,
// through ncurses (console/CursesKeys.h says which keys do what), which the packaged program
// opens only when the first one is made (console/CursesLibrary.h).
//
// While the program waits for a key:
//   - input that is already waiting is taken before anything is drawn, and only the cells
//     that changed are drawn, so a paste or fast typing costs one drawing when it is all in;
//     refused keys of such a burst give one beep;
//   - F2 switches between letters as capitals (the start) and letters as typed; the window
//     title, where the terminal has one, says which is on;
//   - PgUp, PgDn and the wheel page through the rows that have left the screen (the screen
//     keeps the last kLookBackRows); row 25 then says so. The next other key first returns
//     to the live screen and then counts as always;
//   - a terminal that has gone away (the read fails, the line hung up) gives a break;
//   - Ctrl-C is the break; a SIGINT (through Console::RequestBreak) breaks a waiting read too.
// A terminal smaller than 80 x 25 shows a request to enlarge it, and keys other than the break
// are ignored until it is large enough.
//
// When it is restored (Restore() or the destructor), the terminal is given back and the last
// screen is written to its output as plain UTF-8 lines, so it stays in the scrollback.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>

#include "console/CursesKeys.h"
#include "console/LookBack.h"
#include "console/Screen.h"
#include "console/Terminal.h"

struct screen;  // ncurses' SCREEN

namespace tallymore {

class CursesTerminal : public Terminal {
 public:
  static constexpr std::size_t kLookBackRows = 10000;

  // Takes over the terminal of standard input and output, of the type TERM names.
  CursesTerminal();
  // Takes over the terminal open on the two descriptors, of the given type.
  CursesTerminal(int inputFd, int outputFd, const char* type);
  ~CursesTerminal() override;

  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  Key ReadKey(const Screen& screen) override;
  // Draws the model, but at most every few milliseconds, so that long reports run at full
  // speed; ReadKey always draws before it waits.
  void Show(const Screen& screen) override;
  bool showsBetweenKeys() const override { return true; }
  void Beep() override { beepPending_ = true; }
  bool BreakTyped() override;
  std::size_t lookBackRows() const override { return kLookBackRows; }

  bool capitals() const { return capitals_; }

  // Gives the terminal back and writes the last screen as text; later calls do nothing.
  void Restore();
  // Gives the terminal back and nothing more: for a handler of a crash signal.
  static void EmergencyRestore();
  // Why no terminal can be taken over at all: "" when the ncurses library is there, otherwise
  // the line that says what to do (console/CursesLibrary.h). A terminal may be made only when
  // it is "".
  static const std::string& LibraryProblem();

 private:
  void Start(const char* type);
  void Draw(const Screen& screen);
  bool DrawTooSmall();
  // Whether the input side of the terminal has gone (hung up, closed, in error).
  bool InputGone() const;
  void WriteOut(const std::string& bytes) const;

  int inputFd_;
  int outputFd_;
  std::FILE* input_ = nullptr;  // ncurses reads and writes through these
  std::FILE* output_ = nullptr;
  bool ownFiles_ = false;
  ::screen* curses_ = nullptr;

  CursesKeys keys_;
  LookBack lookBack_;
  Screen::Cells live_{};   // the model's cells as last handed over
  Screen::Cells drawn_{};  // what the terminal shows
  bool drawnValid_ = false;
  bool drawnLookBack_ = false;
  bool active_ = false;
  bool tooSmall_ = false;
  bool colours_ = false;
  bool unicode_ = false;
  bool capitals_ = true;
  bool beepPending_ = false;
  bool titlePending_ = true;
  std::string titleStart_;  // the terminal's sequences around a window title; empty: none
  std::string titleEnd_;
  bool titleStack_ = false;  // the terminal keeps the title it had, to give it back at the end
  std::chrono::steady_clock::time_point lastDraw_{};
};

}  // namespace tallymore
