#include "console/TerminalCheck.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>

#include "console/CursesLibrary.h"
#include "console/Screen.h"
#include "console/TerminfoLibrary.h"

namespace tallymore {

namespace {

constexpr const char* kOtherType =
    "; run it with TERM set to the terminal's type (such as xterm-256color), or in line mode "
    "with standard input from a file or pipe";
constexpr const char* kLargerTerminal =
    "; run it in a terminal of at least 80 x 25, or in line mode with standard input from a "
    "file or pipe";

// What the description of `type` says: whether it is known, can place the cursor, and its size.
struct Description {
  bool known = false;
  bool placesCursor = false;
  int height = 0;
  int width = 0;
};

Description Describe(const char* type) {
  Description d;
  // Read from a descriptor that is no terminal, so that the size is the description's (or
  // that of LINES and COLUMNS); the description is let go again before ncurses starts.
  const int fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const CursesLibrary& curses = Curses();
  const TerminfoLibrary& terminfo = Terminfo();
  TERMINAL* const previous = *terminfo.cur_term;
  int error = 0;
  if (terminfo.setupterm(type, fd, &error) == OK) {
    const char* cup = curses.tigetstr("cup");
    d.known = true;
    d.placesCursor = cup != nullptr && cup != reinterpret_cast<const char*>(-1);
    d.height = curses.tigetnum("lines");
    d.width = curses.tigetnum("cols");
    terminfo.del_curterm(*terminfo.cur_term);
  }
  terminfo.set_curterm(previous);
  if (fd >= 0) close(fd);
  return d;
}

}  // namespace

std::optional<std::string> TerminalProblem(const char* type, int height, int width) {
  if (type == nullptr || *type == '\0')
    return std::string("TERM is not set, so the screen cannot be drawn") + kOtherType;
  const std::string name = std::string("TERM=") + type;
  const Description d = Describe(type);
  if (!d.known) return "the terminal type " + name + " is not known here" + kOtherType;
  if (!d.placesCursor)
    return "a terminal of type " + name + " cannot place the cursor" + kOtherType;
  if (height > 0 && width > 0) return std::nullopt;  // a window: it can be enlarged
  if (d.height < Screen::kRows || d.width < Screen::kColumns) {
    return "a terminal of type " + name + " shows " + std::to_string(d.width) + " x " +
           std::to_string(d.height) + ", less than the 80 x 25 screen" + kLargerTerminal;
  }
  return std::nullopt;
}

std::optional<std::string> StandardTerminalProblem() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) size = winsize{};
  return TerminalProblem(std::getenv("TERM"), size.ws_row, size.ws_col);
}

}  // namespace tallymore
