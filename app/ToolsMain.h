// The command-line tools that run beside the ledger program: "export", "sample", "history",
// "pdf", "close" and "check". main hands a command line to RunTool when its first word is one of
// them; the interactive program and its menu are not involved.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "storage/FileOps.h"

namespace tallymore {

// Lines for the program's own --help, naming the tool commands.
extern const char* const kToolsUsage;

// Whether the first argument is the name of a tool command.
bool IsToolCommand(const char* firstArg);

// Runs the command argv[1] with the arguments after it, writing to standard output and
// standard error. Returns the exit status.
int RunTool(int argc, char** argv);

// The same with the words (the command first), the streams and the file operations given.
int RunTool(const std::vector<std::string>& words, std::ostream& out, std::ostream& err,
            FileOps& ops = RealFileOps());

}  // namespace tallymore
