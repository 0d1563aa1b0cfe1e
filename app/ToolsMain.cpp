/*
 * Looks up a command's first word in one table and passes the remaining words to the function
 * found there, so the test for a tool command and the running of one cannot disagree. The
 * argc/argv entry turns the arguments into strings, makes the standard streams and goes through
 * the overload that takes words, where a caller can supply its own streams and file operations.
 * The status a tool returns goes back unchanged; an empty or unknown command gives 2.
 */
#include "app/ToolsMain.h"

#include <cstring>
#include <string_view>

#include "check/CheckCommand.h"
#include "check/History.h"
#include "close/CloseCommand.h"
#include "close/Sample.h"
#include "export/ExportCommand.h"
#include "export/PdfCommand.h"
#include "storage/DescriptorStream.h"

namespace tallymore {

const char* const kToolsUsage =
    "       tallymore export --format hledger|beancount|csv [--output FILE]\n"
    "                        [--currency CODE] [--undated-as-previous] FILE_NUMBER\n"
    "       tallymore sample DIR\n"
    "       tallymore history FILE_NUMBER\n"
    "       tallymore pdf [--output FILE] [--paper letter|a4] PRINTER_FILE\n"
    "       tallymore close OLD NEW [--date DATE] [--capital NUMBER]\n"
    "       tallymore check FILE_NUMBER\n"
    "       tallymore report|export|sample|history|pdf|close|check --help\n";

namespace {

using ToolFunction = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&,
                             FileOps&);

struct Tool {
  const char* name;
  ToolFunction run;
};

using Args = std::vector<std::string>;
using Out = std::ostream;

// Every tool command, by the word that names it. Those that read or write ledger files take
// the file operations they are given; pdf leaves the files to its converter program.
const Tool kTools[] = {
    {"export", [](const Args& a, Out& o, Out& e, FileOps& f) { return RunExport(a, o, e, f); }},
    {"sample", [](const Args& a, Out& o, Out& e, FileOps& f) { return RunSample(a, o, e, f); }},
    {"history", [](const Args& a, Out& o, Out& e, FileOps& f) { return RunHistory(a, o, e, f); }},
    {"pdf", [](const Args& a, Out& o, Out& e, FileOps&) { return RunPdf(a, o, e); }},
    {"close", [](const Args& a, Out& o, Out& e, FileOps& f) { return RunClose(a, o, e, f); }},
    {"check", [](const Args& a, Out& o, Out& e, FileOps&) { return RunCheck(a, o, e); }},
};

// The match is exact, case included. The pointer leads into kTools, which lasts for the whole run,
// so callers may keep it.
const Tool* FindTool(std::string_view name) {
  for (const Tool& tool : kTools) {
    if (name == tool.name) return &tool;
  }
  return nullptr;
}

}  // namespace

bool IsToolCommand(const char* firstArg) {
  // The null test must come first, because a string_view cannot be built from a null pointer.
  return firstArg != nullptr && FindTool(firstArg) != nullptr;
}

int RunTool(const std::vector<std::string>& words, std::ostream& out, std::ostream& err,
            FileOps& ops) {
  if (words.empty()) return 2;
  // The tool does not see its own name: "check 12" reaches RunCheck as the single argument "12".
  const std::vector<std::string> args(words.begin() + 1, words.end());
  if (const Tool* tool = FindTool(words[0])) return tool->run(args, out, err, ops);
  err << "tallymore: unknown command " << words[0] << "\n";
  return 2;
}

int RunTool(int argc, char** argv) {
  std::vector<std::string> words;
  // Starts at 1 to leave out the program name; with no arguments the list stays empty and the
  // status is 2.
  for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
  StandardStreams streams;
  const int status = RunTool(words, streams.out, streams.err);
  streams.Flush();
  return status;
}

}  // namespace tallymore
