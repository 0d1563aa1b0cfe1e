// tallymore: a complete general ledger in a text terminal.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/CommandTable.h"
#include "app/LedgerRun.h"
#include "app/TranscriptPlaces.h"
#include "base/FastPaths.h"
#include "base/ShownControls.h"
#include "console/Console.h"
#include "console/CursesTerminal.h"
#include "console/LineTerminal.h"
#include "console/TerminalCheck.h"
#include "printer/DeviceWait.h"
#include "printer/PrinterDestination.h"
#include "printer/PrinterSink.h"
#include "storage/DescriptorStream.h"
#include "storage/FileSizeSignal.h"
#include "storage/LedgerFiles.h"

namespace {

using namespace tallymore;

void OnBreakSignal(int) { Console::RequestBreak(); }

void OnCrashSignal(int signal) {
  CursesTerminal::EmergencyRestore();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void InstallSignalHandlers(bool fullScreen) {
  struct sigaction action {};
  action.sa_handler = OnBreakSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a waiting key read returns and sees the break
  // Every signal that would end the run ends it as a break: files closed, terminal restored.
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
                SIGXCPU, SIGPOLL, SIGPWR}) {
    sigaction(s, &action, nullptr);
  }
  IgnoreBrokenPipes();  // once for the run, the printer sinks ask for it too
  // A write past a file size limit then fails like any other, and is reported and undone.
  IgnoreFileSizeSignal();
  // A crash gives the terminal back first; in line mode there is nothing to give back, and
  // the signals keep their default action.
  if (fullScreen) {
    for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(s, OnCrashSignal);
  }
}

// Makes the printer sink and the terminal, refusing those that cannot work, then runs the
// ledger program on them.
int RunLedger(const CommandLine& options) {
  JobLabel jobLabel;  // filled by the menu cycle, read by a sink that names documents
  std::unique_ptr<PrinterSink> sink = MakePrinterSink(options.printer, &jobLabel);
  // A printer that cannot work is refused before the operator starts, not at the first copy.
  if (const std::string reason = sink->Unusable(); !reason.empty()) {
    std::fprintf(stderr, "tallymore: cannot print to %s: %s\n",
                 ShownControls(options.printer).c_str(), ShownControls(reason).c_str());
    return 2;
  }
  std::unique_ptr<Terminal> terminal;
  const bool interactive = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
  if (interactive) {
    // The full screen needs ncurses, which the packaged program opens only now.
    if (const std::string& problem = CursesTerminal::LibraryProblem(); !problem.empty()) {
      std::fprintf(stderr, "tallymore: %s\n", ShownControls(problem).c_str());
      return 1;
    }
    if (std::optional<std::string> problem = StandardTerminalProblem()) {
      std::fprintf(stderr, "tallymore: %s\n", ShownControls(*problem).c_str());
      return 2;
    }
    terminal = std::make_unique<CursesTerminal>();
  } else {
    terminal = std::make_unique<LineTerminal>();
  }
  InstallSignalHandlers(interactive);
  // A break by signal or typed at the terminal ends a wait for a stalled printer at once.
  sink->SetBreakCheck(
      [&terminal] { return Console::BreakRequested() || (terminal && terminal->BreakTyped()); });

  LedgerFiles files;
  // The plain build hands each printer line over as it ends, for the benchmark to compare.
  const int status = RunLedgerOn(*terminal, *sink, jobLabel, files,
                                 kHeldPrinterLinesPath == Path::Fast ? kHeldPrinterBytes : 0);
  terminal.reset();  // restores the terminal and leaves the last screen visible
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  CommandLine options;
  if (IsLedgerRun(words, options)) return RunLedger(options);
  // A command, the program's --help or --version, or a wrong call: only these paths build
  // the standard streams.
  StandardStreams streams;
  // A write past a file size limit then fails like a full disk: reported, its temporary
  // files removed, exit status 1.
  IgnoreFileSizeSignal();
  const int status =
      RunCommandLine(words, streams.out, streams.err, RealFileOps(), isatty(STDOUT_FILENO));
  streams.Flush();
  return status;
}
