/*
 * Starts one child program with posix_spawn, holds the writing end of its input pipe and collects
 * its wait status. Start gathers the redirections, signal settings and environment, and sets the
 * object's fields only once the spawn has succeeded. From then on pid_ says whether a child is
 * running: Wait and Ended both finish through Reaped, which stores the status and clears pid_.
 * Later calls answer from that stored status, so a child is not waited for again.
 */
#include "storage/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

extern char** environ;

namespace tallymore {

namespace {

// The settings of one posix_spawn call, released however the start goes.
class SpawnSettings {
 public:
  SpawnSettings() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attributes_);
  }
  ~SpawnSettings() {
    posix_spawnattr_destroy(&attributes_);
    posix_spawn_file_actions_destroy(&actions_);
  }
  // A copy would make both destructors destroy the same settings.
  SpawnSettings(const SpawnSettings&) = delete;
  SpawnSettings& operator=(const SpawnSettings&) = delete;

  // Makes `target` of the child `stream`; `pipeEnd` is the reading end for a pipe.
  void Redirect(int target, const ChildStream& stream, int pipeEnd) {
    switch (stream.kind) {
      case ChildStream::Kind::Ours:
        break;
      case ChildStream::Kind::Descriptor:
        // glibc clears close-on-exec when a descriptor is put onto itself.
        posix_spawn_file_actions_adddup2(&actions_, stream.fd, target);
        break;
      case ChildStream::Kind::Null:
        posix_spawn_file_actions_addopen(&actions_, target, "/dev/null",
                                         target == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
        break;
      case ChildStream::Kind::Pipe:
        // The pipe's own descriptors are close-on-exec; the copy that dup2 makes on `target` is
        // not, so it is the one the child keeps.
        posix_spawn_file_actions_adddup2(&actions_, pipeEnd, target);
        break;
    }
  }

  void CleanStart(bool ownProcessGroup) {
    sigset_t signals;
    sigemptyset(&signals);
    // The set is still empty here, so the child starts with no signal blocked. The call copies it,
    // which lets the same variable be filled next for the signals to reset.
    posix_spawnattr_setsigmask(&attributes_, &signals);
    sigaddset(&signals, SIGPIPE);
    sigaddset(&signals, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attributes_, &signals);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (ownProcessGroup) {
      // Group 0 means a new group numbered after the child's own pid, which is why Signal can
      // reach it as -pid_.
      posix_spawnattr_setpgroup(&attributes_, 0);
      flags |= POSIX_SPAWN_SETPGROUP;
    }
    // The mask, default signals and group set above have no effect unless their flags are set
    // here.
    posix_spawnattr_setflags(&attributes_, flags);
  }

  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attributes() const { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

// Our environment with each default whose name it lacks.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& defaults) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) entries.emplace_back(*entry);
  for (const std::string& entry : defaults) {
    // The name keeps its '=', so a default for AB is not taken as set because ABC=1 exists.
    // Defaults already added are in `entries` too, so the first of two with the same name wins.
    const std::string name = entry.substr(0, entry.find('=') + 1);
    bool set = false;
    for (const std::string& ours : entries) set = set || ours.starts_with(name);
    if (!set) entries.push_back(entry);
  }
  return entries;
}

// The null-terminated pointer array exec takes; it points into `words`.
std::vector<char*> PointersTo(std::vector<std::string>& words) {
  // The pointers hold only while `words` and its strings stay unchanged, so Start keeps the
  // vectors behind argv and envp alive until the spawn returns.
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

bool ExitStatus::Exited() const { return seen_ && WIFEXITED(waitStatus_); }
int ExitStatus::code() const { return WEXITSTATUS(waitStatus_); }
bool ExitStatus::Signalled() const { return seen_ && WIFSIGNALED(waitStatus_); }
int ExitStatus::signal() const { return WTERMSIG(waitStatus_); }

std::string ExitStatus::Text() const {
  if (Exited()) return "exited with status " + std::to_string(code());
  if (Signalled()) {
    return "ended by signal " + std::to_string(signal()) + " (" + strsignal(signal()) + ")";
  }
  return "its end could not be seen";
}

ChildProcess::~ChildProcess() {
  CloseInput();
  if (running()) Wait();
}

int ChildProcess::Start(const ChildCommand& command) {
  if (command.words.empty() || command.words[0].empty()) return ENOENT;
  int ends[2] = {-1, -1};
  // Without close-on-exec the child would inherit the writing end as well, and would never read
  // the end of its own input.
  if (command.input.kind == ChildStream::Kind::Pipe && ::pipe2(ends, O_CLOEXEC) != 0) {
    return errno;
  }
  std::vector<std::string> words = command.words;
  std::vector<char*> argv = PointersTo(words);
  std::vector<std::string> environment;
  std::vector<char*> envp;
  if (!command.environmentDefaults.empty()) {
    environment = EnvironmentWith(command.environmentDefaults);
    envp = PointersTo(environment);
  }
  pid_t pid = -1;
  int error;
  {
    SpawnSettings settings;
    settings.Redirect(STDIN_FILENO, command.input, ends[0]);
    settings.Redirect(STDOUT_FILENO, command.output, -1);
    settings.Redirect(STDERR_FILENO, command.errors, -1);
    settings.CleanStart(command.ownProcessGroup);
    char* const* env = envp.empty() ? environ : envp.data();
    error = command.searchPath ? ::posix_spawnp(&pid, argv[0], settings.actions(),
                                                settings.attributes(), argv.data(), env)
                               : ::posix_spawn(&pid, argv[0], settings.actions(),
                                               settings.attributes(), argv.data(), env);
  }
  // Only the child reads from the pipe. If this end stayed open here, writing after the child has
  // gone would fill the pipe and block instead of failing with EPIPE.
  if (ends[0] >= 0) ::close(ends[0]);
  if (error != 0) {
    if (ends[1] >= 0) ::close(ends[1]);
    return error;
  }
  pid_ = pid;
  ownGroup_ = command.ownProcessGroup;
  input_ = ends[1];
  return 0;
}

void ChildProcess::CloseInput() {
  if (input_ >= 0) ::close(input_);
  input_ = -1;
}

// pid_ is cleared as soon as the child is collected, because the system may then give its number
// to another process that Signal must not hit.
void ChildProcess::Reaped(ExitStatus status) {
  last_ = status;
  pid_ = -1;
}

ExitStatus ChildProcess::Wait() {
  if (!running()) return last_;
  int status = 0;
  for (;;) {
    if (::waitpid(pid_, &status, 0) == pid_) {
      Reaped(ExitStatus(status));
      break;
    }
    if (errno != EINTR) {
      // Another error, such as ECHILD, would come back on each try. Recording an unseen end stops
      // the loop and leaves the object with no running child.
      Reaped(ExitStatus::Unseen());
      break;
    }
  }
  return last_;
}

// Once the child is collected the loop goes round again and returns through the running() test, so
// each true result takes its status from last_. A waitpid result of 0 means the child still runs.
bool ChildProcess::Ended(ExitStatus& status) {
  for (;;) {
    if (!running()) {
      status = last_;
      return true;
    }
    int waitStatus = 0;
    const pid_t done = ::waitpid(pid_, &waitStatus, WNOHANG);
    if (done == 0) return false;
    if (done == pid_) {
      Reaped(ExitStatus(waitStatus));
    } else if (errno != EINTR) {
      Reaped(ExitStatus::Unseen());
    }
  }
}

void ChildProcess::Signal(int signal) {
  // The running() test matters: with pid_ at -1, kill would signal every process this one may
  // signal, or process 1 when negated for a group.
  if (running()) ::kill(ownGroup_ ? -pid_ : pid_, signal);
}

}  // namespace tallymore
