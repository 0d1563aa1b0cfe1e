#include "console/CursesTerminal.h"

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
#include "console/CursesLibrary.h"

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
  const char* value = Curses().tigetstr(name);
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

  const CursesLibrary& curses = Curses();
  curses_ = curses.newterm(type, output_, input_);
  if (curses_ == nullptr) {
    // The terminal check before start-up names the reason; this is the last word.
    std::fputs("tallymore: the terminal cannot be used\n", stderr);
    std::exit(2);
  }
  curses.set_term(curses_);
  cursesActive = 1;
  active_ = true;
  WINDOW* const window = *curses.stdscr;
  curses.raw();  // Ctrl-C arrives as a key, and no Ctrl-S / Ctrl-Q flow control
  curses.noecho();
  curses.nonl();
  curses.keypad(window, TRUE);
  curses.intrflush(window, FALSE);
  curses.set_escdelay(25);
  // NO_COLOR set and not empty asks for no colours (no-color.org): the terminal's own.
  const char* noColour = std::getenv("NO_COLOR");
  if ((noColour == nullptr || *noColour == '\0') && curses.has_colors()) {
    curses.start_color();
    colours_ = curses.init_pair(kColourPair, COLOR_BLACK, COLOR_CYAN) == OK;
  }
  keys_.Prepare();

  // The window title: the description's own sequence, else the one of xterm, screen and
  // tmux where the description says it is one of theirs.
  titleStart_ = StringCapability("TS");
  if (titleStart_.empty() && curses.tigetflag("hs") > 0) titleStart_ = StringCapability("tsl");
  titleEnd_ = titleStart_.empty() ? std::string() : StringCapability("fsl");
  const bool xterm = curses.tigetflag("XT") > 0;
  const std::string name = type != nullptr ? type : "";
  if (titleStart_.empty() && (xterm || name.starts_with("screen") || name.starts_with("tmux"))) {
    titleStart_ = "\033]2;";
  }
  if (!titleStart_.empty() && titleEnd_.empty()) titleEnd_ = "\007";
  titleStack_ = xterm;
  if (titleStack_) WriteOut(kPushTitle);
}

CursesTerminal::~CursesTerminal() { Restore(); }

const std::string& CursesTerminal::LibraryProblem() { return LoadCurses(); }

void CursesTerminal::EmergencyRestore() {
  if (cursesActive) {
    cursesActive = 0;
    Curses().endwin();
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
  Curses().endwin();
  Curses().delscreen(curses_);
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
  const CursesLibrary& curses = Curses();
  WINDOW* const window = *curses.stdscr;
  std::vector<Typed> typed;
  bool broken = false;
  curses.wtimeout(window, 0);
  for (Typed t{}; (t.status = curses.wget_wch(window, &t.ch)) != ERR;) {
    const TerminalInput input = keys_.Translate(t.status, static_cast<unsigned int>(t.ch), true);
    if (input.kind == TerminalInput::Kind::Key && input.key.type == Key::Type::Break) {
      broken = true;
    }
    typed.push_back(t);
  }
  curses.wtimeout(window, kPollMilliseconds);
  for (auto t = typed.rbegin(); t != typed.rend(); ++t) {
    if (t->status == KEY_CODE_YES) {
      curses.ungetch(static_cast<int>(t->ch));
    } else {
      curses.unget_wch(static_cast<wchar_t>(t->ch));
    }
  }
  return broken;
}

void CursesTerminal::Show(const Screen& screen) {
  screen.CopyCells(live_);
  if (std::chrono::steady_clock::now() - lastDraw_ >= kShowInterval) Draw(screen);
}

bool CursesTerminal::DrawTooSmall() {
  const CursesLibrary& curses = Curses();
  WINDOW* const window = *curses.stdscr;
  const int rows = curses.getmaxy(window);
  const int cols = curses.getmaxx(window);
  if (rows >= Screen::kRows && cols >= Screen::kColumns) {
    if (tooSmall_) {
      curses.werase(window);
      drawnValid_ = false;
      tooSmall_ = false;
    }
    return false;
  }
  // The request to enlarge, wrapped to the width there is.
  curses.werase(window);
  const std::string message = kTooSmallMessage;
  const int width = cols > 0 ? cols : 1;
  for (std::size_t at = 0, row = 0; at < message.size() && static_cast<int>(row) < rows;
       at += width, ++row) {
    if (curses.wmove(window, static_cast<int>(row), 0) != ERR)
      curses.waddnstr(window, message.c_str() + at, width);
  }
  curses.wrefresh(window);
  tooSmall_ = true;
  drawnValid_ = false;
  return true;
}

void CursesTerminal::Draw(const Screen& screen) {
  const CursesLibrary& curses = Curses();
  WINDOW* const window = *curses.stdscr;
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
        curses.setcchar(&cell, text, attributes, pair, nullptr);
        // The bottom right cell of an 80 x 25 terminal reports an error but is drawn.
        if (curses.wmove(window, r, c) != ERR) curses.wadd_wch(window, &cell);
      }
    }
    drawn_ = view;
    drawnValid_ = true;
    drawnLookBack_ = lookBack_.active();
    if (lookBack_.active()) {
      curses.curs_set(0);
    } else {
      curses.wmove(window, screen.row() - 1, screen.column() - 1);
      curses.curs_set(1);
    }
    curses.wrefresh(window);
  }
  if (titlePending_ && !titleStart_.empty())
    WriteOut(titleStart_ + (capitals_ ? kTitleCapitals : kTitleAsTyped) + titleEnd_);
  titlePending_ = false;
  if (beepPending_) curses.beep();
  beepPending_ = false;
}

bool CursesTerminal::InputGone() const {
  pollfd input{inputFd_, POLLIN, 0};
  return poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

Key CursesTerminal::ReadKey(const Screen& screen) {
  using Kind = TerminalInput::Kind;
  const CursesLibrary& curses = Curses();
  WINDOW* const window = *curses.stdscr;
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
    curses.wtimeout(window, shown ? kPollMilliseconds : 0);
    wint_t ch = 0;
    const int status = curses.wget_wch(window, &ch);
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
        curses.werase(window);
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
