/*
 * Hands the export, sample and history commands to their functions and passes the exit status
 * back. IsToolCommand tells whether the first word belongs here, and the overload taking argc and
 * argv turns the words into strings and uses the standard streams.
 */
#include "tools/ToolsMain.h"

#include <cstring>
#include <iostream>

#include "tools/ExportCommand.h"
#include "tools/History.h"
#include "tools/Sample.h"

namespace tallymore {

const char* const kToolsUsage =
    "       tallymore export --format hledger|beancount|csv [--output FILE]\n"
    "                        [--currency CODE] [--undated-as-previous] FILE_NUMBER\n"
    "       tallymore sample DIR\n"
    "       tallymore history FILE_NUMBER\n"
    "       tallymore export|sample|history --help\n";

// A null argument is allowed, as argv holds one after its last word. A command added here needs
// its branch in RunTool too.
bool IsToolCommand(const char* firstArg) {
  return firstArg != nullptr &&
         (std::strcmp(firstArg, "export") == 0 || std::strcmp(firstArg, "sample") == 0 ||
          std::strcmp(firstArg, "history") == 0);
}

int RunTool(const std::vector<std::string>& words, std::ostream& out, std::ostream& err,
            FileOps& ops) {
  if (words.empty()) return 2;
  // The command's function gets only the words after its name.
  const std::vector<std::string> args(words.begin() + 1, words.end());
  if (words[0] == "export") return RunExport(args, out, err, ops);
  if (words[0] == "sample") return RunSample(args, out, err, ops);
  if (words[0] == "history") return RunHistory(args, out, err, ops);
  err << "tallymore: unknown command " << words[0] << "\n";
  return 2;
}

int RunTool(int argc, char** argv) {
  std::vector<std::string> words;
  // Starts at 1, since argv[0] is the program's name.
  for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
  const int status = RunTool(words, std::cout, std::cerr);
  std::cout.flush();
  return status;
}

}  // namespace tallymore
