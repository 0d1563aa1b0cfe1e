// TerminfoLibrary is the part of ncurses that <term.h> declares, as console/TerminalCheck calls
// it: the functions that read a terminal's description without taking the terminal, each of
// the type its declaration gives it, found and loaded with the rest (console/CursesLibrary.h).
// <term.h> defines a macro for every capability name (lines, columns, tab and some 500 more),
// so only the files that need these include this header, after every other.
#pragma once

// As console/CursesLibrary.h includes <curses.h>, which <term.h> goes by.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>

namespace tallymore {

#define TALLYMORE_TERMINFO_FUNCTIONS(X) \
  X(del_curterm)                        \
  X(set_curterm)                        \
  X(setupterm)

struct TerminfoLibrary {
#define TALLYMORE_TERMINFO_ENTRY(name) decltype(&::name) name = nullptr;
  TALLYMORE_TERMINFO_FUNCTIONS(TALLYMORE_TERMINFO_ENTRY)
#undef TALLYMORE_TERMINFO_ENTRY
  // The library's cur_term: *cur_term is the description setupterm read last.
  decltype(&::cur_term) cur_term = nullptr;
};

// As Curses(), for these.
const TerminfoLibrary& Terminfo();

}  // namespace tallymore
