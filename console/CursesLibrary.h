// CursesLibrary is ncurses as the full-screen front end calls it (console/CursesTerminal,
// console/CursesKeys, console/TerminalCheck): a table of the functions and variables it uses,
// each of the type its declaration in <curses.h> gives it (console/TerminfoLibrary.h adds those
// of <term.h>), called as Curses().wrefresh(window) in place of wrefresh(window).
//
// A program linked against the shared C library (the packaged program, the tests) is not linked
// against ncurses: the first LoadCurses() opens the shared ncursesw library by the soname the
// build found for it (tinfo comes with it) and finds every name there, so that a run in line
// mode, which never draws a screen, never maps or relocates the two libraries. A statically
// linked program has them linked in, and the table holds their addresses. Either way every name
// is found at the load, so a crash signal's handler that gives the terminal back never looks a
// symbol up.
#pragma once

// The wide-character functions, and functions only: none of the macros of <curses.h> that call
// ncurses themselves, around the table.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#define NCURSES_NOMACROS 1
#include <curses.h>

#include <string>

namespace tallymore {

// The functions of <curses.h> that the front end calls.
#define TALLYMORE_CURSES_FUNCTIONS(X) \
  X(beep)                             \
  X(curs_set)                         \
  X(define_key)                       \
  X(delscreen)                        \
  X(endwin)                           \
  X(getmaxx)                          \
  X(getmaxy)                          \
  X(getmouse)                         \
  X(has_colors)                       \
  X(init_pair)                        \
  X(intrflush)                        \
  X(key_defined)                      \
  X(keypad)                           \
  X(mouseinterval)                    \
  X(mousemask)                        \
  X(newterm)                          \
  X(noecho)                           \
  X(nonl)                             \
  X(raw)                              \
  X(set_escdelay)                     \
  X(set_term)                         \
  X(setcchar)                         \
  X(start_color)                      \
  X(tigetflag)                        \
  X(tigetnum)                         \
  X(tigetstr)                         \
  X(unget_wch)                        \
  X(ungetch)                          \
  X(wadd_wch)                         \
  X(waddnstr)                         \
  X(werase)                           \
  X(wget_wch)                         \
  X(wmove)                            \
  X(wrefresh)                         \
  X(wtimeout)

struct CursesLibrary {
#define TALLYMORE_CURSES_ENTRY(name) decltype(&::name) name = nullptr;
  TALLYMORE_CURSES_FUNCTIONS(TALLYMORE_CURSES_ENTRY)
#undef TALLYMORE_CURSES_ENTRY
  // The library's stdscr: *stdscr is the window of the current screen.
  decltype(&::stdscr) stdscr = nullptr;
};

// Opens the library and finds every name in it, at the first call; later calls give the first
// one's answer. "" when it can be used, otherwise the line that says why not and what to do.
const std::string& LoadCurses();

// The library, loaded first if no call has loaded it. One that cannot be loaded ends the
// program with exit status 1 and LoadCurses()'s line on standard error.
const CursesLibrary& Curses();

}  // namespace tallymore
