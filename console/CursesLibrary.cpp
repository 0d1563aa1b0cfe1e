/*
 * Fills one table of ncurses and terminfo addresses, either by symbol lookup in a shared library
 * or directly from linked-in symbols, as the build chooses. The first accessor call runs the load,
 * and its result is kept for the whole run. LoadCurses() hands back the problem text for the
 * caller to act on, while Curses() and Terminfo() end the program when there is one.
 */
#include "console/CursesLibrary.h"

#include <cstdio>
#include <cstdlib>
#include <type_traits>

#ifdef TALLYMORE_CURSES_LIBRARY
#include <dlfcn.h>
#endif

#include "console/TerminfoLibrary.h"

namespace tallymore {

namespace {

struct Loaded {
  CursesLibrary curses;
  TerminfoLibrary terminfo;
  std::string problem;  // "" when both tables are whole
};

#ifdef TALLYMORE_CURSES_LIBRARY

// Every name of both tables, from the shared library of the soname the build found
// (CMakeLists.txt), each given the type of its declaration.
Loaded Load() {
  Loaded loaded;
  // RTLD_NOW binds the library's own functions here, not at their first call. On success the
  // handle stays open, because the tables point into the library.
  void* const handle = dlopen(TALLYMORE_CURSES_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  const char* failure = handle == nullptr ? dlerror() : nullptr;
  auto find = [&](auto& entry, const char* name) {
    // The first failure stops all later lookups, so its message is the one reported and a null
    // handle never reaches dlsym.
    if (failure != nullptr) return;
    void* const address = dlsym(handle, name);
    if (address == nullptr) failure = dlerror();
    entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(address);
  };
#define TALLYMORE_FIND(table, name) find(loaded.table.name, #name);
#define TALLYMORE_FIND_CURSES(name) TALLYMORE_FIND(curses, name)
#define TALLYMORE_FIND_TERMINFO(name) TALLYMORE_FIND(terminfo, name)
  TALLYMORE_CURSES_FUNCTIONS(TALLYMORE_FIND_CURSES)
  TALLYMORE_FIND_CURSES(stdscr)
  TALLYMORE_TERMINFO_FUNCTIONS(TALLYMORE_FIND_TERMINFO)
  TALLYMORE_FIND_TERMINFO(cur_term)
#undef TALLYMORE_FIND_TERMINFO
#undef TALLYMORE_FIND_CURSES
#undef TALLYMORE_FIND
  if (failure != nullptr) {
    // The text is copied before dlclose, since a later dl call may overwrite dlerror's buffer.
    loaded.problem = std::string("the screen cannot be drawn without the ncurses library (") +
                     failure +
                     "); install it, or run in line mode with standard input from a file or pipe";
    if (handle != nullptr) dlclose(handle);
  }
  return loaded;
}

#else

// Linked in: their own addresses.
Loaded Load() {
  Loaded loaded;
#define TALLYMORE_TAKE_CURSES(name) loaded.curses.name = &::name;
#define TALLYMORE_TAKE_TERMINFO(name) loaded.terminfo.name = &::name;
  TALLYMORE_CURSES_FUNCTIONS(TALLYMORE_TAKE_CURSES)
  TALLYMORE_TAKE_CURSES(stdscr)
  TALLYMORE_TERMINFO_FUNCTIONS(TALLYMORE_TAKE_TERMINFO)
  TALLYMORE_TAKE_TERMINFO(cur_term)
#undef TALLYMORE_TAKE_TERMINFO
#undef TALLYMORE_TAKE_CURSES
  return loaded;
}

#endif

const Loaded& Tables() {
  // A failed load is kept too, and is not tried again.
  static const Loaded loaded = Load();
  return loaded;
}

const Loaded& Usable() {
  const Loaded& loaded = Tables();
  if (!loaded.problem.empty()) {
    std::fprintf(stderr, "tallymore: %s\n", loaded.problem.c_str());
    std::exit(1);
  }
  return loaded;
}

}  // namespace

const std::string& LoadCurses() { return Tables().problem; }

const CursesLibrary& Curses() { return Usable().curses; }

const TerminfoLibrary& Terminfo() { return Usable().terminfo; }

}  // namespace tallymore
