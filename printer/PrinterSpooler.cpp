#include "printer/PrinterSpooler.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "base/RunEnded.h"
#include "printer/DeviceWait.h"

extern char** environ;

namespace tallymore {

namespace {

using std::chrono::milliseconds;

// How long a command that stopped reading gets to end by itself, so that its exit status can
// say why; and how long a command sent SIGTERM gets before SIGKILL.
constexpr milliseconds kOwnEndTime{500};
constexpr milliseconds kTermTime{1000};
// A wait status for a command whose end could not be seen.
constexpr int kEndUnseen = -1;

// Spawn settings that give the command a clean start: default SIGPIPE (the program ignores
// it, and an ignored signal would stay ignored across exec), no blocked signals, and a
// process group of its own.
class SpawnSettings {
 public:
  explicit SpawnSettings(int input) {
    posix_spawn_file_actions_init(&actions_);
    posix_spawn_file_actions_adddup2(&actions_, input, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions_, STDOUT_FILENO, STDERR_FILENO);
    posix_spawnattr_init(&attributes_);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes_, &signals);
    for (int s : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGXFSZ})
      sigaddset(&signals, s);
    posix_spawnattr_setsigdefault(&attributes_, &signals);
    posix_spawnattr_setpgroup(&attributes_, 0);
    posix_spawnattr_setflags(
        &attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  }
  ~SpawnSettings() {
    posix_spawnattr_destroy(&attributes_);
    posix_spawn_file_actions_destroy(&actions_);
  }
  SpawnSettings(const SpawnSettings&) = delete;
  SpawnSettings& operator=(const SpawnSettings&) = delete;

  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attributes() const { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

bool Succeeded(int status) {
  return status != kEndUnseen && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// How a command ended that had not finished its job.
std::string EndText(int status) {
  if (status == kEndUnseen) return "its end could not be seen";
  if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
  const int signal = WTERMSIG(status);
  return "ended by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
}

// Why `path` cannot be run, or "".
std::string NotRunnable(const std::string& path) {
  struct stat status;
  if (::stat(path.c_str(), &status) != 0) return std::strerror(errno);
  if (!S_ISREG(status.st_mode)) return std::strerror(EACCES);
  if (::faccessat(AT_FDCWD, path.c_str(), X_OK, AT_EACCESS) != 0) return std::strerror(errno);
  return "";
}

}  // namespace

PrinterSpoolerSink::PrinterSpoolerSink(std::string destination, milliseconds timeout)
    : destination_(std::move(destination)),
      command_(SplitCommand(
          std::string_view(destination_).substr(destination_.starts_with('|') ? 1 : 0))),
      timeout_(timeout) {
  IgnoreBrokenPipes();
}

PrinterSpoolerSink::~PrinterSpoolerSink() {
  int status = 0;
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
    const std::string why = NotRunnable(name);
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
    const std::string why = NotRunnable(candidate);
    if (why.empty()) return "";
    if (access(candidate.c_str(), F_OK) == 0 && refusal.empty()) refusal = why;
    if (end == places.size()) break;
    start = end + 1;
  }
  if (!refusal.empty()) return "cannot run " + name + ": " + refusal;
  return "command " + name + " not found";
}

void PrinterSpoolerSink::Start() {
  if (command_.empty()) ThrowPrinterFault(kDeviceUnavailable, destination_, "no command after |");
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) < 0) {
    ThrowPrinterFault(kDeviceUnavailable, destination_, std::strerror(errno));
  }
  std::vector<char*> argv;
  for (std::string& word : command_) argv.push_back(word.data());
  argv.push_back(nullptr);

  pid_t pid = -1;
  int error;
  {
    SpawnSettings settings(ends[0]);
    // glibc's posix_spawnp waits for the exec and returns its error, so a command that
    // does not exist or may not be run is seen here.
    error = ::posix_spawnp(&pid, argv[0], settings.actions(), settings.attributes(), argv.data(),
                           environ);
  }
  ::close(ends[0]);
  if (error != 0) {
    ::close(ends[1]);
    ThrowPrinterFault(kDeviceUnavailable, destination_,
                      "cannot run " + command_[0] + ": " + std::strerror(error));
  }
  // The write end does not block, so a stalled spooler is noticed by the time limit.
  ::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) | O_NONBLOCK);
  pipe_ = ends[1];
  child_ = pid;
}

void PrinterSpoolerSink::Send(std::string_view bytes, std::size_t& taken) {
  if (bytes.empty()) return;
  if (child_ < 0) Start();
  std::optional<DeviceWait> wait;
  while (!bytes.empty()) {
    const ssize_t n = ::write(pipe_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      taken += static_cast<std::size_t>(n);
      if (wait) wait->Progress();  // the time limit counts from the last byte taken
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EPIPE) {
      // The command no longer reads: when it ends by itself its status may say why.
      int status = 0;
      if (EndCommand(kOwnEndTime, status) && !Succeeded(status)) EndedEarly(status, 0);
      ThrowPrinterFault(kDeviceFault, destination_, "stopped reading before the end of the job");
    }
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      GiveUp(kDeviceFault, std::strerror(errno));
    }
    if (!wait) wait.emplace(timeout_, breakCheck());
    switch (wait->UntilWritable(pipe_)) {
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
  if (child_ < 0) return;
  DeviceWait wait(timeout_, breakCheck());
  int status = 0;
  // The job is done only when the command has read every byte of it.
  for (int unread = Unread(); unread > 0;) {
    if (Ended(status)) {
      // It may have read the last bytes just before it ended.
      const int left = Unread();
      if (left > 0 || !Succeeded(status)) EndedEarly(status, left);
      ::close(pipe_);
      pipe_ = -1;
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
  ::close(pipe_);
  pipe_ = -1;
  while (!Ended(status)) {
    switch (wait.Nap()) {
      case DeviceWait::Outcome::Ready:
        break;
      case DeviceWait::Outcome::TimedOut:
        GiveUp(kDeviceTimeout, "did not finish within " + DurationText(timeout_));
      case DeviceWait::Outcome::Break:
        GiveUpOnBreak();
    }
  }
  if (!Succeeded(status)) EndedEarly(status, 0);
}

int PrinterSpoolerSink::Unread() const {
  int count = 0;
  if (pipe_ < 0 || ::ioctl(pipe_, FIONREAD, &count) != 0) return 0;
  return count;
}

bool PrinterSpoolerSink::Ended(int& status) {
  if (child_ < 0) return true;
  for (;;) {
    const pid_t done = ::waitpid(child_, &status, WNOHANG);
    if (done == 0) return false;
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) status = kEndUnseen;
    child_ = -1;
    return true;
  }
}

bool PrinterSpoolerSink::EndCommand(milliseconds ownTime, int& status) {
  if (pipe_ >= 0) ::close(pipe_);
  pipe_ = -1;
  if (child_ < 0) return false;
  auto endsWithin = [&](milliseconds limit) {
    DeviceWait wait(limit, nullptr);
    while (!Ended(status)) {
      if (wait.Nap() == DeviceWait::Outcome::TimedOut) return Ended(status);
    }
    return true;
  };
  if (endsWithin(ownTime)) return true;
  // The command runs in a process group of its own; whatever it started goes with it.
  ::kill(-child_, SIGTERM);
  if (endsWithin(kTermTime)) return false;
  ::kill(-child_, SIGKILL);
  while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
  }
  child_ = -1;
  return false;
}

void PrinterSpoolerSink::GiveUp(const char* fault, const std::string& reason) {
  int status = 0;
  EndCommand(milliseconds(0), status);
  ThrowPrinterFault(fault, destination_, reason);
}

void PrinterSpoolerSink::GiveUpOnBreak() {
  int status = 0;
  EndCommand(milliseconds(0), status);
  throw RunEnded(kBreakMessage);
}

void PrinterSpoolerSink::EndedEarly(int status, int unread) {
  if (pipe_ >= 0) ::close(pipe_);
  pipe_ = -1;
  child_ = -1;
  if (!Succeeded(status)) ThrowPrinterFault(kDeviceFault, destination_, EndText(status));
  ThrowPrinterFault(kDeviceFault, destination_,
                    unread > 0 ? "ended with " + std::to_string(unread) + " bytes of the job unread"
                               : "ended before reading the whole job");
}

}  // namespace tallymore
