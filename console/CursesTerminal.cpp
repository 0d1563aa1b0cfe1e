#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif

#include "console/CursesTerminal.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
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
constexpr const char* kTitleCapitals = "TALLYMORE  CAPITALS  (F2: LETTERS AS TYPED)";
constexpr const char* kTitleAsTyped = "TALLYMORE  LETTERS AS TYPED  (F2: CAPITALS)";
constexpr const char* kTitleAtEnd = "TALLYMORE";
// xterm's window operations: keep the title on a stack, and take it back.
constexpr const char* kPushTitle = "\033[22;2t";
constexpr const char* kPopTitle = "\033[23;2t";

volatile std::sig_atomic_t cursesActive = 0;

// Whether the character set of the locale is UTF-8, so that ncurses can show the glyphs.
bool LocaleIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

std::string StringCapability(const char* name) {
  const char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

}  // namespace

CursesTerminal::CursesTerminal()
    : inputFd_(STDIN_FILENO), outputFd_(STDOUT_FILENO), input_(stdin), output_(stdout) {
  Start(std::getenv("TERM"));
}

CursesTerminal::CursesTerminal(int inputFd, int outputFd, const char* type)
    : inputFd_(inputFd), outputFd_(outputFd), ownFiles_(true) {
  input_ = fdopen(dup(inputFd), "r");
  output_ = fdopen(dup(outputFd), "w");
  Start(type);
}

void CursesTerminal::Start(const char* type) {
  // Only the character type: numbers must keep the C locale's decimal point.
  std::setlocale(LC_CTYPE, "");
  if (!LocaleIsUtf8()) std::setlocale(LC_CTYPE, "C.UTF-8");
  unicode_ = LocaleIsUtf8();

  curses_ = newterm(type, output_, input_);
  if (curses_ == nullptr) {
    // The terminal check before start-up names the reason; this is the last word.
    std::fputs("tallymore: the terminal cannot be used\n", stderr);
    std::exit(2);
  }
  set_term(curses_);
  cursesActive = 1;
  active_ = true;
  raw();  // Ctrl-C arrives as a key, and no Ctrl-S / Ctrl-Q flow control
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  set_escdelay(25);
  // NO_COLOR set and not empty asks for no colours (no-color.org): the terminal's own.
  const char* noColour = std::getenv("NO_COLOR");
  if ((noColour == nullptr || *noColour == '\0') && has_colors()) {
    start_color();
    colours_ = init_pair(kColourPair, COLOR_BLACK, COLOR_CYAN) == OK;
  }
  keys_.Prepare();

  // The window title: the description's own sequence, else the one of xterm, screen and
  // tmux where the description says it is one of theirs.
  titleStart_ = StringCapability("TS");
  if (titleStart_.empty() && tigetflag(const_cast<char*>("hs")) > 0)
    titleStart_ = StringCapability("tsl");
  titleEnd_ = titleStart_.empty() ? std::string() : StringCapability("fsl");
  const bool xterm = tigetflag(const_cast<char*>("XT")) > 0;
  const std::string name = type != nullptr ? type : "";
  if (titleStart_.empty() && (xterm || name.starts_with("screen") || name.starts_with("tmux"))) {
    titleStart_ = "\033]2;";
  }
  if (!titleStart_.empty() && titleEnd_.empty()) titleEnd_ = "\007";
  titleStack_ = xterm;
  if (titleStack_) WriteOut(kPushTitle);
}

CursesTerminal::~CursesTerminal() { Restore(); }

void CursesTerminal::EmergencyRestore() {
  if (cursesActive) {
    cursesActive = 0;
    endwin();
  }
}

void CursesTerminal::WriteOut(const std::string& bytes) const {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(outputFd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a terminal that has gone takes nothing more
    done += static_cast<std::size_t>(n);
  }
}

void CursesTerminal::Restore() {
  if (!active_) return;
  active_ = false;
  cursesActive = 0;
  endwin();
  delscreen(curses_);
  curses_ = nullptr;
  if (ownFiles_) {
    std::fclose(input_);
    std::fclose(output_);
  }
  if (!titleStart_.empty()) WriteOut(titleStart_ + kTitleAtEnd + titleEnd_);
  if (titleStack_) WriteOut(kPopTitle);

  // The last screen, as lines of text without trailing blanks, and no empty lines after it.
  std::string text;
  std::size_t kept = 0;
  for (const Screen::RowCells& row : live_) {
    std::size_t length = row.size();
    while (length > 0 && row[length - 1] == ' ') --length;
    for (std::size_t c = 0; c < length; ++c) AppendUtf8(text, Cp437ToUnicode(row[c]));
    text.push_back('\n');
    if (length > 0) kept = text.size();
  }
  text.resize(kept);
  WriteOut(text);
}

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
    const TerminalInput input = keys_.Translate(t.status, static_cast<unsigned int>(t.ch), true);
    if (input.kind == TerminalInput::Kind::Key && input.key.type == Key::Type::Break) {
      broken = true;
    }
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
  screen.CopyCells(live_);
  if (std::chrono::steady_clock::now() - lastDraw_ >= kShowInterval) Draw(screen);
}

bool CursesTerminal::DrawTooSmall() {
  int rows = 0;
  int cols = 0;
  getmaxyx(stdscr, rows, cols);
  if (rows >= Screen::kRows && cols >= Screen::kColumns) {
    if (tooSmall_) {
      werase(stdscr);
      drawnValid_ = false;
      tooSmall_ = false;
    }
    return false;
  }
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
  drawnValid_ = false;
  return true;
}

void CursesTerminal::Draw(const Screen& screen) {
  lastDraw_ = std::chrono::steady_clock::now();
  if (!DrawTooSmall()) {
    Screen::Cells view;
    lookBack_.Compose(screen, view);
    const short pair = colours_ ? kColourPair : 0;
    for (int r = 0; r < Screen::kRows; ++r) {
      // Row 25 of the look-back view stands out, so it is never taken for the screen's.
      const bool status = r == Screen::kRows - 1 && lookBack_.active();
      const bool wasStatus = r == Screen::kRows - 1 && drawnLookBack_;
      const bool wholeRow = !drawnValid_ || status != wasStatus;
      const attr_t attributes = status ? A_REVERSE : A_NORMAL;
      for (int c = 0; c < Screen::kColumns; ++c) {
        const unsigned char code = view[r][c];
        if (!wholeRow && drawn_[r][c] == code) continue;
        char32_t ch = Cp437ToUnicode(code);
        if (!unicode_ && ch >= 0x80) ch = U'?';
        wchar_t text[2] = {static_cast<wchar_t>(ch), L'\0'};
        cchar_t cell;
        setcchar(&cell, text, attributes, pair, nullptr);
        // The bottom right cell of an 80 x 25 terminal reports an error but is drawn.
        mvwadd_wch(stdscr, r, c, &cell);
      }
    }
    drawn_ = view;
    drawnValid_ = true;
    drawnLookBack_ = lookBack_.active();
    if (lookBack_.active()) {
      curs_set(0);
    } else {
      wmove(stdscr, screen.row() - 1, screen.column() - 1);
      curs_set(1);
    }
    wrefresh(stdscr);
  }
  if (titlePending_ && !titleStart_.empty())
    WriteOut(titleStart_ + (capitals_ ? kTitleCapitals : kTitleAsTyped) + titleEnd_);
  titlePending_ = false;
  if (beepPending_) beep();
  beepPending_ = false;
}

bool CursesTerminal::InputGone() const {
  pollfd input{inputFd_, POLLIN, 0};
  return poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

Key CursesTerminal::ReadKey(const Screen& screen) {
  using Kind = TerminalInput::Kind;
  screen.CopyCells(live_);
  bool shown = false;  // whether the terminal shows what is current
  // Whatever the key, the program goes on with the live screen.
  auto give = [this](Key key) {
    lookBack_.ReturnToLive();
    return key;
  };
  for (;;) {
    if (Console::BreakRequested()) return give(Key::Of(Key::Type::Break));
    // Input that is already waiting is taken first; the screen is drawn once there is none.
    wtimeout(stdscr, shown ? kPollMilliseconds : 0);
    wint_t ch = 0;
    const int status = wget_wch(stdscr, &ch);
    if (status == ERR) {
      // No key within the wait, an interrupted read, or a terminal that is gone (its reads
      // fail at once, so it must not be read again).
      if (InputGone()) return give(Key::Of(Key::Type::Break));
      if (!shown) Draw(screen);
      shown = true;
      continue;
    }
    const TerminalInput input = keys_.Translate(status, static_cast<unsigned int>(ch), capitals_);
    switch (input.kind) {
      case Kind::Nothing:
        continue;
      case Kind::Resize:
        werase(stdscr);
        drawnValid_ = false;
        shown = false;
        continue;
      case Kind::SwitchCapitals:
        lookBack_.ReturnToLive();
        capitals_ = !capitals_;
        titlePending_ = true;
        shown = false;
        continue;
      case Kind::Earlier:
      case Kind::Later: {
        const bool moved =
            !tooSmall_ && (input.kind == Kind::Earlier ? lookBack_.Earlier(screen, input.rows)
                                                       : lookBack_.Later(input.rows));
        if (!moved) beepPending_ = true;
        shown = false;
        continue;
      }
      case Kind::Key:
        break;
    }
    if (input.key.type != Key::Type::Break && tooSmall_) continue;
    return give(input.key);
  }
}

}  // namespace tallymore
