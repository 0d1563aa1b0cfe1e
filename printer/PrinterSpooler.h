// PrinterSpoolerSink hands every hard copy to a spooler command (such as lpr) as one job: the
// command is started on the first byte of a job with the bytes arriving on its standard
// input, and EndJob closes that input and waits for the command to finish. The command is
// run directly, never through a shell; its standard output and error go to /dev/null so
// nothing it says disturbs the screen. It runs in a process group of its own, so a break
// typed at the terminal ends the ledger run in order (finishing the job) instead of killing
// the spooler halfway through a copy.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "printer/Printer.h"

namespace tallymore {

class PrinterSpoolerSink : public PrinterSink {
 public:
  static constexpr std::chrono::milliseconds kDefaultTimeout{30000};

  // `command` is the program and its arguments. `timeout` is how long the command may take
  // no byte (and, at EndJob, how long it may take to finish) before "Device Timeout".
  // Ignores SIGPIPE for the whole process, so that a command that goes away shows as a
  // write error rather than ending the program.
  explicit PrinterSpoolerSink(std::vector<std::string> command,
                              std::chrono::milliseconds timeout = kDefaultTimeout);
  ~PrinterSpoolerSink() override;
  PrinterSpoolerSink(const PrinterSpoolerSink&) = delete;
  PrinterSpoolerSink& operator=(const PrinterSpoolerSink&) = delete;

  // Splits a command line into words at blanks and tabs; there are no quotes or escapes.
  static std::vector<std::string> SplitCommand(std::string_view line);

  // Faults end the run: a command that cannot be started, "Device Unavailable"; one that
  // stops taking its input, or ends with a non-zero status, "Device Fault"; one that takes
  // no byte in time, "Device Timeout". After a fault the job is given up: the next byte
  // starts a new one.
  void Send(std::string_view bytes) override;
  // Starts the command at once (so "Device Unavailable" shows on the first byte) and holds
  // the bytes back until kQueueSize of them are queued (the first line of a job goes when it
  // ends); Send, Flush and EndJob write them, in order, with the same faults.
  void Queue(std::string_view bytes) override;
  void Flush() override;
  // Queued bytes only fail when the queue is written, and a fault drops the whole queue.
  bool TakesRunsWhole() const override { return true; }
  void EndJob() override;

  const std::vector<std::string>& command() const { return command_; }

 private:
  void Start();
  // Closes the pipe and reaps the command if it has already ended, without waiting.
  void Abandon();

  std::vector<std::string> command_;
  std::chrono::milliseconds timeout_;
  int pipe_ = -1;
  pid_t child_ = -1;
  std::string queued_;
  bool firstLine_ = false;  // no line of this job handed over yet
};

}  // namespace tallymore
