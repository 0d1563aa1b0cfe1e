// CommandLine reads the program's own options, the words of a command line whose first word
// names no command. None is needed for ordinary use. They are read by getopt_long as every
// command reads its words (books/CommandOptions.h): "--printer DEST" or "--printer=DEST",
// -h for --help, -V for --version.
#pragma once

#include <string>
#include <vector>

namespace tallymore {

struct CommandLine {
  bool help = false;
  bool version = false;
  // a file, "|COMMAND ARGS" for a spooler, or "pdf:DIR" for a PDF document of each copy
  std::string printer = "PRINTER.PRN";
};

// The program's own usage lines after "usage: "; the commands' usage lines follow them
// (app/CommandTable.h), then kOptionsHelp.
inline constexpr const char* kUsage =
    "tallymore [--printer DEST]\n"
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
    "                   to a spooler command such as '|lpr' (run directly, no shell),\n"
    "                   or pdf:DIR to file each hard copy as a PDF document in DIR;\n"
    "                   checked before sign-on, exit status 2 when it cannot work\n"
    "  --help, -h       this text\n"
    "  --version, -V    the program's release number\n";

// Fills `out` from `words`, those after the program's name; false with `error` (a phrase
// naming the word at fault) on a wrong call.
bool ParseCommandLine(const std::vector<std::string>& words, CommandLine& out, std::string& error);

// Whether `words` call for a run of the ledger program, filling `options`: the first word is
// an option or there is none, every option is right, and neither --help nor --version is
// given. Every other command line is RunCommandLine's (app/CommandTable.h).
bool IsLedgerRun(const std::vector<std::string>& words, CommandLine& options);

}  // namespace tallymore
