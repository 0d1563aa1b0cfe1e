#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif

#include "console/CursesTerminal.h"

#include <curses.h>
#include <langinfo.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/CodePage437.h"
#include "console/Console.h"

namespace tallymore {

namespace {

constexpr short kColourPair = 1;
constexpr int kPollMilliseconds = 50;  // how often a waiting read looks for a break
constexpr auto kShowInterval = std::chrono::milliseconds(10);
constexpr const char* kTooSmallMessage = "PLEASE MAKE THE TERMINAL AT LEAST 80 COLUMNS BY 25 ROWS";

// Control keys of the terminal.
constexpr unsigned int kCtrlC = 3;
constexpr unsigned int kCtrlD = 4;
constexpr unsigned int kCtrlH = 8;
constexpr unsigned int kTab = 9;
constexpr unsigned int kLineFeed = 10;
constexpr unsigned int kCtrlK = 11;
constexpr unsigned int kReturn = 13;
constexpr unsigned int kCtrlO = 15;
constexpr unsigned int kEscape = 27;
constexpr unsigned int kRubout = 127;

// The sequences terminals commonly send for Ctrl-End, for terminal descriptions that lack it.
constexpr const char* kCtrlEndSequences[] = {"\033[1;5F", "\033[4;5~", "\033[8^"};
// A key code of our own for those sequences, well above the codes ncurses hands out.
constexpr int kOwnCtrlEndCode = KEY_MAX + 0x400;

volatile std::sig_atomic_t cursesActive = 0;

// Whether the character set of the locale is UTF-8, so that ncurses can show the glyphs.
bool LocaleIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// The key code ncurses gives Ctrl-End, teaching it the common sequences when the terminal
// description does not name the key.
int FindCtrlEndCode() {
  char* sequence = tigetstr(const_cast<char*>("kEND5"));
  if (sequence != nullptr && sequence != reinterpret_cast<char*>(-1)) {
    const int code = key_defined(sequence);
    if (code > 0) return code;
  }
  for (const char* s : kCtrlEndSequences) {
    if (key_defined(s) == 0) define_key(s, kOwnCtrlEndCode);
  }
  return kOwnCtrlEndCode;
}

}  // namespace

CursesTerminal::CursesTerminal() {
  // Only the character type: numbers must keep the C locale's decimal point.
  std::setlocale(LC_CTYPE, "");
  if (!LocaleIsUtf8()) std::setlocale(LC_CTYPE, "C.UTF-8");
  unicode_ = LocaleIsUtf8();

  initscr();
  cursesActive = 1;
  active_ = true;
  raw();  // Ctrl-C arrives as a key, and no Ctrl-S / Ctrl-Q flow control
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  set_escdelay(25);
  wtimeout(stdscr, kPollMilliseconds);
  if (has_colors()) {
    start_color();
    colours_ = init_pair(kColourPair, COLOR_BLACK, COLOR_CYAN) == OK;
  }
  ctrlEndCode_ = FindCtrlEndCode();
}

CursesTerminal::~CursesTerminal() { Restore(); }

void CursesTerminal::EmergencyRestore() {
  if (cursesActive) {
    cursesActive = 0;
    endwin();
  }
}

void CursesTerminal::Restore() {
  if (!active_) return;
  active_ = false;
  cursesActive = 0;
  endwin();

  // The last screen, as lines of text without trailing blanks, and no empty lines after it.
  std::string text;
  std::size_t kept = 0;
  for (int r = 1; r <= Screen::kRows; ++r) {
    const std::string row = last_.TrimmedRow(r);
    for (unsigned char c : row) AppendUtf8(text, Cp437ToUnicode(c));
    text.push_back('\n');
    if (!row.empty()) kept = text.size();
  }
  text.resize(kept);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void CursesTerminal::Beep() { beep(); }

bool CursesTerminal::BreakTyped() {
  if (!active_) return false;
  // Takes every key typed so far, then hands them back in their order for later reads.
  struct Typed {
    int status;
    wint_t ch;
  };
  std::vector<Typed> typed;
  bool broken = false;
  wtimeout(stdscr, 0);
  for (Typed t{}; (t.status = wget_wch(stdscr, &t.ch)) != ERR;) {
    if (t.status == OK && t.ch == kCtrlC) broken = true;
    typed.push_back(t);
  }
  wtimeout(stdscr, kPollMilliseconds);
  for (auto t = typed.rbegin(); t != typed.rend(); ++t) {
    if (t->status == KEY_CODE_YES) {
      ungetch(static_cast<int>(t->ch));
    } else {
      unget_wch(static_cast<wchar_t>(t->ch));
    }
  }
  return broken;
}

void CursesTerminal::Show(const Screen& screen) {
  last_ = screen;
  if (std::chrono::steady_clock::now() - lastDraw_ >= kShowInterval) Draw();
}

void CursesTerminal::Draw() {
  lastDraw_ = std::chrono::steady_clock::now();
  int rows = 0;
  int cols = 0;
  getmaxyx(stdscr, rows, cols);
  if (rows < Screen::kRows || cols < Screen::kColumns) {
    // The request to enlarge, wrapped to the width there is.
    werase(stdscr);
    const std::string message = kTooSmallMessage;
    const int width = cols > 0 ? cols : 1;
    for (std::size_t at = 0, row = 0; at < message.size() && static_cast<int>(row) < rows;
         at += width, ++row) {
      mvwaddnstr(stdscr, static_cast<int>(row), 0, message.c_str() + at, width);
    }
    wrefresh(stdscr);
    tooSmall_ = true;
    return;
  }
  if (tooSmall_) {
    werase(stdscr);
    tooSmall_ = false;
  }

  const attr_t attributes = A_NORMAL;
  const short pair = colours_ ? kColourPair : 0;
  for (int r = 1; r <= Screen::kRows; ++r) {
    for (int c = 1; c <= Screen::kColumns; ++c) {
      char32_t ch = Cp437ToUnicode(last_.Cell(r, c));
      if (!unicode_ && ch >= 0x80) ch = U'?';
      wchar_t text[2] = {static_cast<wchar_t>(ch), L'\0'};
      cchar_t cell;
      setcchar(&cell, text, attributes, pair, nullptr);
      // The bottom right cell of an 80 x 25 terminal reports an error but is drawn.
      mvwadd_wch(stdscr, r - 1, c - 1, &cell);
    }
  }
  wmove(stdscr, last_.row() - 1, last_.column() - 1);
  curs_set(1);
  wrefresh(stdscr);
}

Key CursesTerminal::ReadKey(const Screen& screen) {
  last_ = screen;
  Draw();
  for (;;) {
    if (Console::BreakRequested()) return Key::Of(Key::Type::Break);
    wint_t ch = 0;
    const int status = wget_wch(stdscr, &ch);
    if (status == ERR) continue;  // no key within the poll time (or an interrupted read)
    if (status == KEY_CODE_YES && ch == KEY_RESIZE) {
      werase(stdscr);
      Draw();
      continue;
    }
    const Key key = Translate(status, static_cast<unsigned int>(ch));
    if (key.type == Key::Type::Break) return key;
    if (tooSmall_) continue;
    return key;
  }
}

Key CursesTerminal::Translate(int status, unsigned int ch) const {
  using Type = Key::Type;
  if (status == KEY_CODE_YES) {
    const int code = static_cast<int>(ch);
    if (code == ctrlEndCode_ || code == kOwnCtrlEndCode) return Key::Of(Type::CtrlEnd);
    switch (code) {
      case KEY_BACKSPACE:
        return Key::Of(Type::Backspace);
      case KEY_DC:
        return Key::Of(Type::Delete);
      case KEY_LEFT:
        return Key::Of(Type::Left);
      case KEY_RIGHT:
        return Key::Of(Type::Right);
      case KEY_END:
        return Key::Of(Type::End);
      case KEY_IC:
        return Key::Of(Type::Insert);
      case KEY_ENTER:
        return Key::Of(Type::Enter);
      default:
        return Key::Of(Type::NoFunction);
    }
  }
  switch (ch) {
    case kCtrlC:
      return Key::Of(Type::Break);
    case kCtrlD:
      return Key::Of(Type::Delete);
    case kCtrlH:
    case kRubout:
      return Key::Of(Type::Backspace);
    case kTab:
      return Key::Of(Type::Tab);
    case kLineFeed:
    case kReturn:
      return Key::Of(Type::Enter);
    case kCtrlK:
      return Key::Of(Type::CtrlEnd);
    case kCtrlO:
      return Key::Of(Type::Insert);
    case kEscape:
      return Key::Of(Type::Escape);
    default:
      break;
  }
  if (ch < 0x20) return Key::Of(Type::NoFunction);
  // Caps Lock is on: an unshifted letter is a capital, a shifted one small.
  if (ch >= 'a' && ch <= 'z') return Key::Char(static_cast<unsigned char>(ch - 'a' + 'A'));
  if (ch >= 'A' && ch <= 'Z') return Key::Char(static_cast<unsigned char>(ch - 'A' + 'a'));
  if (ch < 0x7F) return Key::Char(static_cast<unsigned char>(ch));
  if (auto code = UnicodeToCp437(static_cast<char32_t>(ch))) return Key::Char(*code);
  return Key::Of(Type::NoFunction);
}

}  // namespace tallymore
