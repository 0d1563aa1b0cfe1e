// DeviceWait is how a printer sink waits for a device that takes no bytes: a FIFO that no
// program reads yet, a pipe or FIFO that is full, a spooler command that has not finished.
// One DeviceWait covers one stall. The time limit counts from the start of the stall or from
// the last byte the device took; a wait ends when the device is ready, when the time limit has
// passed, or when the operator breaks the run. A break asked for during the stall ends the
// wait at once; one that was already asked for when the stall began (the run is ending on a
// break and hands over its last job) leaves the device a short grace to finish first.
#pragma once

#include <chrono>
#include <string>

#include "printer/PrinterSink.h"

namespace tallymore {

class DeviceWait {
 public:
  using Clock = std::chrono::steady_clock;
  enum class Outcome { Ready, TimedOut, Break };

  // How long a device may finish after a break that came before the stall.
  static constexpr std::chrono::milliseconds kBreakGrace{500};

  DeviceWait(std::chrono::milliseconds limit, PrinterSink::BreakCheck breakCheck);

  // The device took bytes: the time limit counts again from now.
  void Progress();
  // Waits until `fd` can take bytes (or has hung up, which the next write shows); Ready then.
  Outcome UntilWritable(int fd);
  // Waits a little (longer each time, a few milliseconds at first), for a device that cannot
  // be waited on directly; Ready when the caller should look again.
  Outcome Nap();

 private:
  Outcome Wait(int fd, std::chrono::milliseconds most);
  bool BreakNow() const;

  std::chrono::milliseconds limit_;
  PrinterSink::BreakCheck breakCheck_;
  Clock::time_point start_;
  Clock::time_point deadline_;
  bool breakBefore_;
  std::chrono::milliseconds nap_{1};
};

// A time limit as the fault reasons say it: "30 seconds", "200 milliseconds".
std::string DurationText(std::chrono::milliseconds limit);

// Makes writing to a pipe or FIFO whose reader has gone fail with EPIPE instead of ending the
// program with SIGPIPE (for the whole process; main ignores it too).
void IgnoreBrokenPipes();

}  // namespace tallymore
