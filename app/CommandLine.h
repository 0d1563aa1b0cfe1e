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
    "       tallymore --help | --version\n"
    "       tallymore report journal|activity|summary|statements|chart FILE_NUMBER\n"
    "                        [--date DATE] [--account NUMBER] [--format text|csv]\n";

inline constexpr const char* kOptionsHelp =
    "\n"
    "Runs the general ledger in this terminal; the ledger files of a file number are kept\n"
    "in the current folder.\n"
    "\n"
    "  --printer DEST   where hard copies go: a file (appended to; default PRINTER.PRN\n"
    "                   in the current folder), or '|COMMAND ARGS' to hand each hard copy\n"
    "                   to a spooler command such as '|lpr' (run directly, no shell)\n"
    "  --help           this text\n"
    "  --version        the program's version\n"
    "\n"
    "report shows a report of the menu on standard output; export writes the ledger for\n"
    "hledger, ledger, beancount or a spreadsheet; sample writes a small sample ledger;\n"
    "history lists the audit log of overwritten records; close starts the next year's\n"
    "ledger from a ledger's balances; check lists what the reports would take silently.\n"
    "Each of them explains itself with --help.\n";

// Fills `out`; on a wrong option returns false with `error` saying why.
bool ParseCommandLine(int argc, char** argv, CommandLine& out, std::string& error);

}  // namespace tallymore
