// The table of the program's commands beside the menu: each command's name, its synopsis, the
// function that runs it, what it does in a few words and its help. main, the program's
// --help and each command's --help read it, and so do the tests of the manual page and of
// the bash completion (through --help). A new command is one row here and one file of its
// own.
//
// The runner is the one place a command's run is finished: a RunEnded from the command ends
// it with its message and status, and standard output is flushed and checked, so that an
// output that cannot be written (a full disk, a closed descriptor) is reported by every
// command alike, "tallymore check: cannot write standard output", with status kFailed. The
// output of a paged command goes through the pager on a terminal; a pager that fails is
// said on standard error ("tallymore report: the pager "false" failed: exited with status
// 1") and fails the command, and the output is not put on the terminal after it.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "books/CommandCall.h"
#include "storage/FileOps.h"

namespace tallymore {

struct Command {
  const char* name;  // "close"
  // What follows "tallymore close " in the usage; each line feed begins a line of its own,
  // set below the first word after the name.
  const char* synopsis;
  int (*run)(CommandCall& call);
  const char* summary;  // what it does, in the program's --help: "writes a small sample ledger"
  const char* help;     // what its --help shows below the usage lines
  // Whether its standard output is read a screen at a time: on a terminal the runner hands
  // what the command wrote to the pager (app/Pager.h) once the command is done.
  bool paged = false;
};

// Every command, in the order the help lists them.
std::span<const Command> Commands();

// The command of that name, or nullptr.
const Command* FindCommand(std::string_view name);

// What "tallymore NAME --help" shows: the usage lines, a blank line, the help.
std::string CommandHelp(const Command& command);

// What "tallymore --help" shows: the program's usage and every command's, the program's
// options, the commands and the exit statuses.
std::string ProgramHelp();

// Runs a command line that is no run of the ledger program (app/CommandLine.h says which are):
// a command with its words, the program's --help or --version, or a wrong call ("tallymore
// bogus" is an unknown command). `words` are those after the program's name. Returns the exit
// status.
int RunCommandLine(const std::vector<std::string>& words, std::ostream& out, std::ostream& err,
                   FileOps& ops = RealFileOps(), bool outputIsTerminal = false);

}  // namespace tallymore
