// PrinterSpoolerSink hands every hard copy to a spooler command (such as lpr) as one job: the
// command is started on the first byte of a job with the bytes arriving on its standard
// input, and EndJob waits until it has read them all, closes that input and waits for the
// command to finish. The command is run directly, never through a shell; its standard output
// and error go to /dev/null so nothing it says disturbs the screen. It runs in a process group
// of its own, so a break typed at the terminal ends the ledger run in order (finishing the
// job) instead of killing the spooler halfway through a copy.
//
// A job is printed only when the command has read every byte and ended with status 0. A
// command that is given up (it failed, stalled past the time limit, or the operator broke the
// run while it stalled) is ended with its process group, never left running. The bytes go
// into the pipe, and the command is looked for, through the FileOps seam.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "printer/PrinterSink.h"
#include "storage/ChildProcess.h"
#include "storage/FileOps.h"

namespace tallymore {

class PrinterSpoolerSink : public PrinterSink {
 public:
  static constexpr std::chrono::milliseconds kDefaultTimeout{30000};

  // `destination` is "|" and the command line. `timeout` is how long the command may take no
  // byte (and, at EndJob, how long it may take to finish) before "Device Timeout". Ignores
  // SIGPIPE for the whole process, so that a command that goes away shows as a write error
  // rather than ending the program.
  explicit PrinterSpoolerSink(std::string destination,
                              std::chrono::milliseconds timeout = kDefaultTimeout,
                              FileOps& ops = RealFileOps());
  // Gives up a job still open (main always ends it first) and ends its command.
  ~PrinterSpoolerSink() override;
  PrinterSpoolerSink(const PrinterSpoolerSink&) = delete;
  PrinterSpoolerSink& operator=(const PrinterSpoolerSink&) = delete;

  // Splits a command line into words at blanks and tabs; there are no quotes or escapes.
  static std::vector<std::string> SplitCommand(std::string_view line);

  // Faults end the run, the second line naming the destination and the reason: a command
  // that cannot be started, "Device Unavailable"; one that stops reading, ends before it has
  // read the whole job, or ends with a status other than 0, "Device Fault"; one that takes no
  // byte in time, or does not finish in time after its job, "Device Timeout".
  using PrinterSink::Send;
  void Send(std::string_view bytes, std::size_t& taken) override;
  void EndJob() override;
  // The command must be found (on PATH when it holds no slash) and be executable.
  std::string Unusable() const override;
  std::string Destination() const override { return destination_; }

  const std::vector<std::string>& command() const { return command_; }

 private:
  void Start();
  // The bytes in the pipe that the command has not read yet.
  int Unread() const;
  // Closes the pipe and sees that the command ends: it gets `ownTime` to end by itself, then
  // its process group is sent SIGTERM, and SIGKILL after a moment. True when it ended by
  // itself, with how it ended in `status`.
  bool EndCommand(std::chrono::milliseconds ownTime, ExitStatus& status);
  // Ends the command at once and ends the run with the fault, or as a break.
  [[noreturn]] void GiveUp(const char* fault, const std::string& reason);
  [[noreturn]] void GiveUpOnBreak();
  // The fault for a command that has ended with `status` before its job was done.
  [[noreturn]] void EndedEarly(const ExitStatus& status, int unread);

  std::string destination_;
  std::vector<std::string> command_;
  std::chrono::milliseconds timeout_;
  FileOps& ops_;
  ChildProcess child_;  // the command of the job in hand, its input the pipe
};

}  // namespace tallymore
