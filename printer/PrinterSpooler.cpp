#include "printer/PrinterSpooler.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <thread>

#include "base/RunEnded.h"

extern char** environ;

namespace tallymore {

namespace {

using Clock = std::chrono::steady_clock;

void IgnoreSigpipe() {
  static const bool done = [] {
    std::signal(SIGPIPE, SIG_IGN);
    return true;
  }();
  (void)done;
}

// Milliseconds from now to `deadline`, at least 0, for poll.
int MillisecondsLeft(Clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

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
    sigaddset(&signals, SIGPIPE);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    posix_spawnattr_setsigdefault(&attributes_, &signals);
    posix_spawnattr_setpgroup(&attributes_, 0);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                               POSIX_SPAWN_SETPGROUP);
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

}  // namespace

PrinterSpoolerSink::PrinterSpoolerSink(std::vector<std::string> command,
                                       std::chrono::milliseconds timeout)
    : command_(std::move(command)), timeout_(timeout) {
  IgnoreSigpipe();
}

PrinterSpoolerSink::~PrinterSpoolerSink() {
  // A run that ends without EndJob still hands the command every byte, as far as it goes.
  try {
    Flush();
  } catch (const RunEnded&) {
    // Send has given the job up already.
  }
  Abandon();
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

void PrinterSpoolerSink::Start() {
  if (command_.empty()) throw RunEnded(kDeviceUnavailable);
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) < 0) throw RunEnded(kDeviceUnavailable);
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
    throw RunEnded(kDeviceUnavailable);
  }
  // The write end does not block, so a stalled spooler is noticed by poll's time limit.
  ::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) | O_NONBLOCK);
  pipe_ = ends[1];
  child_ = pid;
  held_ = &queued_;
  firstLine_ = true;
}

void PrinterSpoolerSink::Queue(std::string_view bytes) {
  if (bytes.empty()) return;
  if (child_ < 0) Start();
  queued_ += bytes;
  // The first line of a job goes to the command as soon as it ends, so that one that takes
  // nothing stops the run where it would without the queue.
  const bool firstLineEnded = firstLine_ && bytes.find('\n') != std::string_view::npos;
  if (firstLineEnded || queued_.size() >= kQueueSize) {
    firstLine_ = false;
    Flush();
  }
}

void PrinterSpoolerSink::Flush() {
  if (queued_.empty()) return;
  std::string bytes;
  bytes.swap(queued_);
  Send(bytes);
  bytes.clear();
  queued_.swap(bytes);  // keeps the storage for the next bytes
}

void PrinterSpoolerSink::Send(std::string_view bytes) {
  if (bytes.empty()) return;
  if (child_ < 0) Start();
  Flush();
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  Clock::time_point deadline = Clock::now() + timeout_;
  while (left > 0) {
    const ssize_t n = ::write(pipe_, data, left);
    if (n > 0) {
      data += n;
      left -= static_cast<std::size_t>(n);
      deadline = Clock::now() + timeout_;  // the time limit counts from the last byte taken
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      Abandon();
      throw RunEnded(kDeviceFault);  // EPIPE: the command no longer reads
    }
    pollfd waiting{pipe_, POLLOUT, 0};
    const int ready = ::poll(&waiting, 1, MillisecondsLeft(deadline));
    if (ready < 0 && errno != EINTR) {
      Abandon();
      throw RunEnded(kDeviceFault);
    }
    if (ready == 0) {
      Abandon();
      throw RunEnded(kDeviceTimeout);
    }
    // Ready, interrupted, or hung up: the next write tells which.
  }
}

void PrinterSpoolerSink::EndJob() {
  if (child_ < 0) return;
  Flush();
  held_ = nullptr;
  ::close(pipe_);
  pipe_ = -1;
  const Clock::time_point deadline = Clock::now() + timeout_;
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(child_, &status, WNOHANG);
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) {
      child_ = -1;
      throw RunEnded(kDeviceFault);
    }
    if (done == child_) {
      child_ = -1;
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw RunEnded(kDeviceFault);
      return;
    }
    if (Clock::now() >= deadline) {
      child_ = -1;  // left to finish on its own; the run ends here
      throw RunEnded(kDeviceTimeout);
    }
    std::this_thread::sleep_for(pause);
    if (pause < std::chrono::milliseconds(20)) pause *= 2;
  }
}

void PrinterSpoolerSink::Abandon() {
  held_ = nullptr;
  queued_.clear();
  if (pipe_ >= 0) ::close(pipe_);
  pipe_ = -1;
  if (child_ >= 0) ::waitpid(child_, nullptr, WNOHANG);
  child_ = -1;
}

}  // namespace tallymore
