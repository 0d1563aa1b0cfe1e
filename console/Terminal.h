// Terminal is the seam between the console rules and whatever shows the screen and reads
// the keyboard: ncurses in a real terminal, plain lines in line mode, a script in tests.
// It is the only code that touches a tty or standard input and output.
#pragma once

#include <cstddef>

#include "console/Screen.h"

namespace tallymore {

// One key press, already translated from the platform's key codes.
struct Key {
  enum class Type {
    Character,  // `code` holds the 8-bit character (code page 437)
    Enter,
    Backspace,
    Delete,
    Left,
    Right,
    End,
    CtrlEnd,
    Escape,
    Insert,
    Tab,
    Break,      // Ctrl-C, SIGINT, or the end of input
    NoFunction  // Up, Down, Home, Ctrl-Home, Ctrl-Left, Ctrl-Right, Ctrl-Enter, F-keys...
  };
  Type type = Type::NoFunction;
  unsigned char code = 0;

  static Key Char(unsigned char c) { return Key{Type::Character, c}; }
  static Key Of(Type t) { return Key{t, 0}; }
};

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Shows the screen model, cursor included, and waits for the next key.
  virtual Key ReadKey(const Screen& screen) = 0;
  // Shows the screen model without waiting (long reports call it now and then).
  virtual void Show(const Screen& /*screen*/) {}
  // Whether Show draws anything: a terminal that shows the screen only when it reads a key
  // says no, and is not asked to.
  virtual bool showsBetweenKeys() const { return false; }
  virtual void Beep() = 0;
  // Whether a break has been typed that no read has taken yet, without waiting; the other
  // keys typed ahead stay for later reads. Asked while the printer waits for a stalled device.
  // A terminal whose break arrives as a signal has nothing to look at here.
  virtual bool BreakTyped() { return false; }
  // Line mode takes each input line as one reply as it stands, without editing keys.
  virtual bool lineMode() const { return false; }
  // The transcript writer of line mode; others have none.
  virtual ScreenObserver* observer() { return nullptr; }
  // How many rows that leave the screen the model should keep for looking back (none unless
  // the front end lets the operator page through them).
  virtual std::size_t lookBackRows() const { return 0; }
};

}  // namespace tallymore
