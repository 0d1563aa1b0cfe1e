// CommandLine reads the program's few options. None is needed for ordinary use.
#pragma once

#include <string>

namespace tallymore {

struct CommandLine {
  bool help = false;
  bool version = false;
  std::string printer = "PRINTER.PRN";  // a file, or "|COMMAND ARGS" for a spooler
};

// The usage lines; the other commands' usage lines follow them, then kOptionsHelp.
inline constexpr const char* kUsage =
    "usage: tallymore [--printer DEST]\n"
    "       tallymore --help | --version\n";

inline constexpr const char* kOptionsHelp =
    "\n"
    "Runs the general ledger in this terminal; the ledger files of a file number are kept\n"
    "in the current folder.\n"
    "\n"
    "In the terminal, letters arrive as capitals, typed with Shift or without; F2 switches to\n"
    "letters as typed and back (the window title says which is on). While the program waits,\n"
    "PgUp and PgDn (also with Shift, or the mouse wheel) page back through the rows that have\n"
    "left the screen; any other key returns to the screen. Ctrl-C ends the run.\n"
    "\n"
    "  --printer DEST   where hard copies go: a file (appended to; default PRINTER.PRN\n"
    "                   in the current folder), or '|COMMAND ARGS' to hand each hard copy\n"
    "                   to a spooler command such as '|lpr' (run directly, no shell)\n"
    "  --help           this text\n"
    "  --version        the program's version\n"
    "\n"
    "export writes the ledger for hledger, ledger, beancount or a spreadsheet; sample writes\n"
    "a small sample ledger; history lists the audit log of overwritten records. Each of\n"
    "them explains itself with --help.\n";

// Fills `out`; on a wrong option returns false with `error` saying why.
bool ParseCommandLine(int argc, char** argv, CommandLine& out, std::string& error);

}  // namespace tallymore
