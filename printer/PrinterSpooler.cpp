#include "printer/PrinterSpooler.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "base/RunEnded.h"
#include "printer/DeviceWait.h"

namespace tallymore {

namespace {

using std::chrono::milliseconds;

// How long a command that stopped reading gets to end by itself, so that its exit status can
// say why; and how long a command sent SIGTERM gets before SIGKILL.
constexpr milliseconds kOwnEndTime{500};
constexpr milliseconds kTermTime{1000};

// Why `path` cannot be run, or "".
std::string NotRunnable(FileOps& ops, const std::string& path) {
  struct stat status;
  if (ops.Stat(path, status) != 0) return std::strerror(errno);
  if (!S_ISREG(status.st_mode)) return std::strerror(EACCES);
  if (ops.Access(path, X_OK) != 0) return std::strerror(errno);
  return "";
}

}  // namespace

PrinterSpoolerSink::PrinterSpoolerSink(std::string destination, milliseconds timeout, FileOps& ops)
    : destination_(std::move(destination)),
      command_(SplitCommand(
          std::string_view(destination_).substr(destination_.starts_with('|') ? 1 : 0))),
      timeout_(timeout),
      ops_(ops) {
  IgnoreBrokenPipes();
}

PrinterSpoolerSink::~PrinterSpoolerSink() {
  ExitStatus status = ExitStatus::Unseen();
  EndCommand(kOwnEndTime, status);
}

std::vector<std::string> PrinterSpoolerSink::SplitCommand(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.emplace_back(line.substr(start, i - start));
  }
  return words;
}

std::string PrinterSpoolerSink::Unusable() const {
  if (command_.empty()) return "no command after |";
  const std::string& name = command_[0];
  if (name.find('/') != std::string::npos) {
    const std::string why = NotRunnable(ops_, name);
    return why.empty() ? "" : "cannot run " + name + ": " + why;
  }
  // The places posix_spawnp looks, in its order; an empty entry is the current folder.
  const char* path = std::getenv("PATH");
  const std::string places = path != nullptr ? path : "/bin:/usr/bin";
  std::string refusal;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(places.find(':', start), places.size());
    const std::string folder = places.substr(start, end - start);
    const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
    const std::string why = NotRunnable(ops_, candidate);
    if (why.empty()) return "";
    if (ops_.Access(candidate, F_OK) == 0 && refusal.empty()) refusal = why;
    if (end == places.size()) break;
    start = end + 1;
  }
  if (!refusal.empty()) return "cannot run " + name + ": " + refusal;
  return "command " + name + " not found";
}

void PrinterSpoolerSink::Start() {
  if (command_.empty()) ThrowPrinterFault(kDeviceUnavailable, destination_, "no command after |");
  ChildCommand command;
  command.words = command_;
  command.searchPath = true;
  command.input = ChildStream::Pipe();
  command.output = ChildStream::Null();
  command.errors = ChildStream::Null();
  command.ownProcessGroup = true;
  if (const int error = child_.Start(command); error != 0) {
    ThrowPrinterFault(kDeviceUnavailable, destination_,
                      "cannot run " + command_[0] + ": " + std::strerror(error));
  }
  // The write end does not block, so a stalled spooler is noticed by the time limit.
  ::fcntl(child_.input(), F_SETFL, ::fcntl(child_.input(), F_GETFL) | O_NONBLOCK);
}

void PrinterSpoolerSink::Send(std::string_view bytes, std::size_t& taken) {
  if (bytes.empty()) return;
  if (!child_.running()) Start();
  std::optional<DeviceWait> wait;
  while (!bytes.empty()) {
    const ssize_t n = ops_.Write(child_.input(), bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      taken += static_cast<std::size_t>(n);
      if (wait) wait->Progress();  // the time limit counts from the last byte taken
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EPIPE) {
      // The command no longer reads: when it ends by itself its status may say why.
      ExitStatus status = ExitStatus::Unseen();
      if (EndCommand(kOwnEndTime, status) && !status.Succeeded()) EndedEarly(status, 0);
      ThrowPrinterFault(kDeviceFault, destination_, "stopped reading before the end of the job");
    }
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      GiveUp(kDeviceFault, std::strerror(errno));
    }
    if (!wait) wait.emplace(timeout_, breakCheck());
    switch (wait->UntilWritable(child_.input())) {
      case DeviceWait::Outcome::Ready:
        break;  // ready, or hung up: the next write tells which
      case DeviceWait::Outcome::TimedOut:
        GiveUp(kDeviceTimeout, "took no byte for " + DurationText(timeout_));
      case DeviceWait::Outcome::Break:
        GiveUpOnBreak();
    }
  }
}

void PrinterSpoolerSink::EndJob() {
  if (!child_.running()) return;
  DeviceWait wait(timeout_, breakCheck());
  ExitStatus status = ExitStatus::Unseen();
  // The job is done only when the command has read every byte of it.
  for (int unread = Unread(); unread > 0;) {
    if (child_.Ended(status)) {
      // It may have read the last bytes just before it ended.
      const int left = Unread();
      if (left > 0 || !status.Succeeded()) EndedEarly(status, left);
      child_.CloseInput();
      return;
    }
    switch (wait.Nap()) {
      case DeviceWait::Outcome::Ready:
        break;
      case DeviceWait::Outcome::TimedOut:
        GiveUp(kDeviceTimeout, "took no byte for " + DurationText(timeout_));
      case DeviceWait::Outcome::Break:
        GiveUpOnBreak();
    }
    const int now = Unread();
    if (now < unread) wait.Progress();
    unread = now;
  }
  child_.CloseInput();
  while (!child_.Ended(status)) {
    switch (wait.Nap()) {
      case DeviceWait::Outcome::Ready:
        break;
      case DeviceWait::Outcome::TimedOut:
        GiveUp(kDeviceTimeout, "did not finish within " + DurationText(timeout_));
      case DeviceWait::Outcome::Break:
        GiveUpOnBreak();
    }
  }
  if (!status.Succeeded()) EndedEarly(status, 0);
}

int PrinterSpoolerSink::Unread() const {
  int count = 0;
  if (child_.input() < 0 || ::ioctl(child_.input(), FIONREAD, &count) != 0) return 0;
  return count;
}

bool PrinterSpoolerSink::EndCommand(milliseconds ownTime, ExitStatus& status) {
  child_.CloseInput();
  if (!child_.running()) return false;
  auto endsWithin = [&](milliseconds limit) {
    DeviceWait wait(limit, nullptr);
    while (!child_.Ended(status)) {
      if (wait.Nap() == DeviceWait::Outcome::TimedOut) return child_.Ended(status);
    }
    return true;
  };
  if (endsWithin(ownTime)) return true;
  // The command runs in a process group of its own; whatever it started goes with it.
  child_.Signal(SIGTERM);
  if (endsWithin(kTermTime)) return false;
  child_.Signal(SIGKILL);
  child_.Wait();
  return false;
}

void PrinterSpoolerSink::GiveUp(const char* fault, const std::string& reason) {
  ExitStatus status = ExitStatus::Unseen();
  EndCommand(milliseconds(0), status);
  ThrowPrinterFault(fault, destination_, reason);
}

void PrinterSpoolerSink::GiveUpOnBreak() {
  ExitStatus status = ExitStatus::Unseen();
  EndCommand(milliseconds(0), status);
  throw RunEnded(kBreakMessage);
}

void PrinterSpoolerSink::EndedEarly(const ExitStatus& status, int unread) {
  child_.CloseInput();
  if (!status.Succeeded()) ThrowPrinterFault(kDeviceFault, destination_, status.Text());
  ThrowPrinterFault(kDeviceFault, destination_,
                    unread > 0 ? "ended with " + std::to_string(unread) + " bytes of the job unread"
                               : "ended before reading the whole job");
}

}  // namespace tallymore
