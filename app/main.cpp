// tallymore: a complete general ledger in a text terminal.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/LedgerRun.h"
#include "app/Release.h"
#include "app/ReportCommand.h"
#include "app/ToolsMain.h"
#include "app/TranscriptPlaces.h"
#include "base/FastPaths.h"
#include "base/RunEnded.h"
#include "console/Console.h"
#include "console/CursesTerminal.h"
#include "console/LineTerminal.h"
#include "console/TerminalCheck.h"
#include "printer/Printer.h"
#include "storage/DescriptorStream.h"
#include "storage/LedgerFiles.h"

namespace {

using namespace tallymore;

void OnBreakSignal(int) { Console::RequestBreak(); }

void OnCrashSignal(int signal) {
  CursesTerminal::EmergencyRestore();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnBreakSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a waiting key read returns and sees the break
  // Every signal that would end the run ends it as a break: files closed, terminal restored.
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
                SIGXCPU, SIGPOLL, SIGPWR}) {
    sigaction(s, &action, nullptr);
  }
  std::signal(SIGPIPE, SIG_IGN);
  // A write past a file size limit then fails like any other, and is reported and undone.
  std::signal(SIGXFSZ, SIG_IGN);
  for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(s, OnCrashSignal);
}

// Makes the printer sink and the terminal, refusing those that cannot work, then runs the
// ledger program on them.
int RunLedger(const CommandLine& options) {
  JobLabel jobLabel;  // filled by the menu cycle, read by a sink that names documents
  std::unique_ptr<PrinterSink> sink = MakePrinterSink(options.printer, &jobLabel);
  // A printer that cannot work is refused before the operator starts, not at the first copy.
  if (const std::string reason = sink->Unusable(); !reason.empty()) {
    std::fprintf(stderr, "tallymore: cannot print to %s: %s\n", options.printer.c_str(),
                 reason.c_str());
    return 2;
  }
  std::unique_ptr<Terminal> terminal;
  const bool interactive = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
  if (interactive) {
    if (std::optional<std::string> problem = StandardTerminalProblem()) {
      std::fprintf(stderr, "tallymore: %s\n", problem->c_str());
      return 2;
    }
    terminal = std::make_unique<CursesTerminal>();
  } else {
    terminal = std::make_unique<LineTerminal>();
  }
  InstallSignalHandlers();
  // A break by signal or typed at the terminal ends a wait for a stalled printer at once.
  sink->SetBreakCheck(
      [&terminal] { return Console::BreakRequested() || (terminal && terminal->BreakTyped()); });

  LedgerFiles files;
  // The plain build hands each printer line over as it ends, for the benchmark to compare.
  const int status =
      RunLedgerOn(*terminal, *sink, jobLabel, files, kPath == Path::Fast ? kHeldPrinterBytes : 0);
  terminal.reset();  // restores the terminal and leaves the last screen visible
  return status;
}

// Runs "report" with the arguments after it; a report whose option asks what the command does
// not answer ends here like a run does.
int RunReportCommand(int argc, char** argv) {
  const std::vector<std::string> args(argv + 2, argv + argc);
  StandardStreams streams;
  int status = 0;
  try {
    status = RunReport(args, streams.out, streams.err, isatty(STDOUT_FILENO));
  } catch (const RunEnded& ended) {
    streams.err << "tallymore report: " << ended.what() << "\n";
    status = ended.exitStatus();
  }
  streams.Flush();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && IsToolCommand(argv[1])) return RunTool(argc, argv);
  if (argc > 1 && std::strcmp(argv[1], "report") == 0) return RunReportCommand(argc, argv);
  CommandLine options;
  std::string error;
  if (!ParseCommandLine(argc, argv, options, error)) {
    std::fprintf(stderr, "tallymore: %s\n%s%s", error.c_str(), kUsage, kToolsUsage);
    return 2;
  }
  if (options.help) {
    std::fputs(kUsage, stdout);
    std::fputs(kToolsUsage, stdout);
    std::fputs(kOptionsHelp, stdout);
    return 0;
  }
  if (options.version) {
    std::printf("tallymore %s\n", kReleaseNumber);
    return 0;
  }
  return RunLedger(options);
}
