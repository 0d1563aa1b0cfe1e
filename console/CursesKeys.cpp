/*
 * Translates what curses delivers, a key code or a character, into TerminalInput values. Prepare
 * must run first, after curses has started: it learns the terminal's code for Ctrl-End and binds
 * the sequences of kFallbacks that ncurses does not know to codes of their own. Translate then
 * sends key codes through OfKeyCode, which finds those codes again by their place in the table,
 * and sorts characters itself.
 */
#include "console/CursesKeys.h"

#include <iterator>

#include "base/CodePage437.h"
#include "console/CursesLibrary.h"
#include "console/LookBack.h"

namespace tallymore {

namespace {

using Type = Key::Type;
using Kind = TerminalInput::Kind;

// Control keys of the terminal.
constexpr unsigned int kCtrlC = 3;
// A control letter arrives as its place in the alphabet, so Ctrl-K is 11. Tab, line feed and
// return are therefore the same characters as Ctrl-I, Ctrl-J and Ctrl-M.
constexpr unsigned int kCtrlD = 4;
constexpr unsigned int kCtrlH = 8;
constexpr unsigned int kTab = 9;
constexpr unsigned int kLineFeed = 10;
constexpr unsigned int kCtrlK = 11;
constexpr unsigned int kReturn = 13;
constexpr unsigned int kCtrlO = 15;
constexpr unsigned int kEscape = 27;
constexpr unsigned int kRubout = 127;

// What a sequence that ncurses did not know stands for.
enum class Meaning {
  CtrlEnd,
  Delete,
  Insert,
  End,
  Left,
  Right,
  Enter,
  PageBack,
  PageForward,
  Capitals,
  // For keys that are recognised but do nothing. Their sequences must still be bound: otherwise
  // Escape, the bracket and the letter would arrive one by one, and the last two would pass as
  // typed characters.
  NoFunction
};

struct Fallback {
  const char* sequence;
  Meaning meaning;
};

// The sequences of xterm, the Linux console, screen, tmux and the VT100/VT220 family for the
// keys above, in cursor-key and keypad modes.
constexpr Fallback kFallbacks[] = {
    {"\033[1;5F", Meaning::CtrlEnd},    {"\033[4;5~", Meaning::CtrlEnd},
    {"\033[8^", Meaning::CtrlEnd},      {"\033[3~", Meaning::Delete},
    {"\033[2~", Meaning::Insert},       {"\033[4~", Meaning::End},
    {"\033[8~", Meaning::End},          {"\033[F", Meaning::End},
    {"\033OF", Meaning::End},           {"\033[D", Meaning::Left},
    {"\033OD", Meaning::Left},          {"\033[C", Meaning::Right},
    {"\033OC", Meaning::Right},         {"\033OM", Meaning::Enter},
    {"\033[5~", Meaning::PageBack},     {"\033[5;2~", Meaning::PageBack},
    {"\033[6~", Meaning::PageForward},  {"\033[6;2~", Meaning::PageForward},
    {"\033OQ", Meaning::Capitals},      {"\033[12~", Meaning::Capitals},
    {"\033[[B", Meaning::Capitals},     {"\033[A", Meaning::NoFunction},
    {"\033OA", Meaning::NoFunction},    {"\033[B", Meaning::NoFunction},
    {"\033OB", Meaning::NoFunction},    {"\033[H", Meaning::NoFunction},
    {"\033OH", Meaning::NoFunction},    {"\033[1~", Meaning::NoFunction},
    {"\033[7~", Meaning::NoFunction},   {"\033[1;5H", Meaning::NoFunction},
    {"\033[1;5C", Meaning::NoFunction}, {"\033[1;5D", Meaning::NoFunction},
    {"\033[1;5A", Meaning::NoFunction}, {"\033[1;5B", Meaning::NoFunction},
    {"\033OP", Meaning::NoFunction},    {"\033OR", Meaning::NoFunction},
    {"\033OS", Meaning::NoFunction},    {"\033[11~", Meaning::NoFunction},
    {"\033[13~", Meaning::NoFunction},  {"\033[14~", Meaning::NoFunction},
    {"\033[15~", Meaning::NoFunction},  {"\033[17~", Meaning::NoFunction},
    {"\033[18~", Meaning::NoFunction},  {"\033[19~", Meaning::NoFunction},
    {"\033[20~", Meaning::NoFunction},  {"\033[21~", Meaning::NoFunction},
    {"\033[23~", Meaning::NoFunction},  {"\033[24~", Meaning::NoFunction},
    {"\033[[A", Meaning::NoFunction},   {"\033[[C", Meaning::NoFunction},
    {"\033[[D", Meaning::NoFunction},   {"\033[[E", Meaning::NoFunction},
};

// Key codes of our own for those sequences, well above the codes ncurses hands out.
constexpr int kOwnCodes = KEY_MAX + 0x400;
// Row i has the code kOwnCodes + i: the sequence \033[3~ is row 3, so kOwnCodes + 3 leads back to
// Meaning::Delete. Prepare and OfKeyCode both count on this. Rows may be added or moved, because
// the codes are bound anew by each Prepare.
constexpr int kOwnCodeCount = static_cast<int>(std::size(kFallbacks));

TerminalInput OfKey(Key key) { return TerminalInput{Kind::Key, key, 0}; }
TerminalInput OfType(Type type) { return OfKey(Key::Of(type)); }
TerminalInput Move(Kind kind, std::size_t rows) { return TerminalInput{kind, Key{}, rows}; }

TerminalInput OfMeaning(Meaning meaning) {
  switch (meaning) {
    case Meaning::CtrlEnd:
      return OfType(Type::CtrlEnd);
    case Meaning::Delete:
      return OfType(Type::Delete);
    case Meaning::Insert:
      return OfType(Type::Insert);
    case Meaning::End:
      return OfType(Type::End);
    case Meaning::Left:
      return OfType(Type::Left);
    case Meaning::Right:
      return OfType(Type::Right);
    case Meaning::Enter:
      return OfType(Type::Enter);
    case Meaning::PageBack:
      return Move(Kind::Earlier, LookBack::kPageRows);
    case Meaning::PageForward:
      return Move(Kind::Later, LookBack::kPageRows);
    case Meaning::Capitals:
      return TerminalInput{Kind::SwitchCapitals, Key{}, 0};
    case Meaning::NoFunction:
      break;
  }
  return OfType(Type::NoFunction);
}

// The wheel moves the view; every other mouse event is of no use.
TerminalInput OfMouse() {
  MEVENT event{};
  if (Curses().getmouse(&event) != OK) return TerminalInput{};
  if (event.bstate & BUTTON4_PRESSED) return Move(Kind::Earlier, LookBack::kWheelRows);
  if (event.bstate & BUTTON5_PRESSED) return Move(Kind::Later, LookBack::kWheelRows);
  return TerminalInput{};
}

TerminalInput OfKeyCode(int code, int ctrlEndCode) {
  // Asked before the switch, because this code is found at run time and cannot be a case label.
  if (code == ctrlEndCode) return OfType(Type::CtrlEnd);
  if (code >= kOwnCodes && code < kOwnCodes + kOwnCodeCount)
    return OfMeaning(kFallbacks[code - kOwnCodes].meaning);
  switch (code) {
    case KEY_BACKSPACE:
      return OfType(Type::Backspace);
    case KEY_DC:
      return OfType(Type::Delete);
    case KEY_LEFT:
      return OfType(Type::Left);
    case KEY_RIGHT:
      return OfType(Type::Right);
    case KEY_END:
      return OfType(Type::End);
    case KEY_IC:
      return OfType(Type::Insert);
    case KEY_ENTER:
      return OfType(Type::Enter);
    case KEY_F(2):
      return TerminalInput{Kind::SwitchCapitals, Key{}, 0};
    case KEY_PPAGE:
    case KEY_SPREVIOUS:
      return Move(Kind::Earlier, LookBack::kPageRows);
    case KEY_NPAGE:
    case KEY_SNEXT:
      return Move(Kind::Later, LookBack::kPageRows);
    case KEY_MOUSE:
      return OfMouse();
    // Not a key press: ncurses delivers this code when the window has changed size.
    case KEY_RESIZE:
      return TerminalInput{Kind::Resize, Key{}, 0};
    default:
      return OfType(Type::NoFunction);
  }
}

}  // namespace

void CursesKeys::Prepare() {
  const CursesLibrary& curses = Curses();
  char* sequence = curses.tigetstr("kEND5");
  // tigetstr gives null for a capability the terminal lacks and -1 for a name that is no string
  // capability; neither may go on to key_defined.
  if (sequence != nullptr && sequence != reinterpret_cast<char*>(-1)) {
    const int code = curses.key_defined(sequence);
    if (code > 0) ctrlEndCode_ = code;
  }
  for (int i = 0; i < kOwnCodeCount; ++i) {
    // Only a sequence with no key yet is bound. key_defined gives a code when ncurses knows the
    // sequence and -1 when it conflicts with a longer one, and both are left alone.
    if (curses.key_defined(kFallbacks[i].sequence) == 0)
      curses.define_key(kFallbacks[i].sequence, kOwnCodes + i);
  }
  // Only the wheel; a click of no use is dropped. No wait for double clicks.
  curses.mousemask(BUTTON4_PRESSED | BUTTON5_PRESSED, nullptr);
  curses.mouseinterval(0);
}

TerminalInput CursesKeys::Translate(int status, unsigned int ch, bool capitals) const {
  // The status must be asked first, since a key code and a wide character can have the same
  // number: KEY_LEFT is 260, which is also the character U+0104.
  if (status == KEY_CODE_YES) return OfKeyCode(static_cast<int>(ch), ctrlEndCode_);
  switch (ch) {
    case kCtrlC:
      return OfType(Type::Break);
    case kCtrlD:
      return OfType(Type::Delete);
    case kCtrlH:
    // Terminals differ in which of the two their Backspace key sends.
    case kRubout:
      return OfType(Type::Backspace);
    case kTab:
      return OfType(Type::Tab);
    case kLineFeed:
    case kReturn:
      return OfType(Type::Enter);
    case kCtrlK:
      return OfType(Type::CtrlEnd);
    case kCtrlO:
      return OfType(Type::Insert);
    case kEscape:
      return OfType(Type::Escape);
    default:
      break;
  }
  if (ch < 0x20) return OfType(Type::NoFunction);
  // Only a to z are raised: q (113) becomes 113 - 97 + 65 = 81, Q. Accented letters keep their
  // case.
  if (ch >= 'a' && ch <= 'z' && capitals)
    return OfKey(Key::Char(static_cast<unsigned char>(ch - 'a' + 'A')));
  if (ch < 0x7F) return OfKey(Key::Char(static_cast<unsigned char>(ch)));
  // Characters beyond ASCII are looked up: U+00E9, an e with an acute accent, gives 0x82. One that
  // the code page lacks ends as NoFunction.
  if (auto code = UnicodeToCp437(static_cast<char32_t>(ch))) return OfKey(Key::Char(*code));
  return OfType(Type::NoFunction);
}

}  // namespace tallymore
