// CommandLine reads the program's few options. None is needed for ordinary use.
#pragma once

#include <string>

namespace tallymore {

struct CommandLine {
  bool help = false;
  bool version = false;
  // a file, "|COMMAND ARGS" for a spooler, or "pdf:DIR" for a PDF document of each copy
  std::string printer = "PRINTER.PRN";
};

// The usage lines; the other commands' usage lines follow them, then kOptionsHelp.
inline constexpr const char* kUsage =
    "usage: tallymore [--printer DEST]\n"
    "       tallymore --help | --version\n"
    "       tallymore report journal|activity|summary|statements|chart FILE_NUMBER\n"
    "                        [--date DATE] [--account NUMBER] [--format text|csv]\n";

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
    "  --help           this text\n"
    "  --version        the program's release number\n"
    "\n"
    "report shows a report of the menu on standard output; export writes the ledger for\n"
    "hledger, ledger, beancount or a spreadsheet; sample writes a small sample ledger;\n"
    "history lists the audit log of overwritten records; pdf turns a printer file into a\n"
    "PDF document; close starts the next year's ledger from a ledger's balances; check\n"
    "lists what the reports would take silently. Each of them explains itself with --help.\n";

// Fills `out`; on a wrong option returns false with `error` saying why.
bool ParseCommandLine(int argc, char** argv, CommandLine& out, std::string& error);

}  // namespace tallymore
