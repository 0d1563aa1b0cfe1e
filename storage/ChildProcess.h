// ChildProcess is the one way the programs of the project run another program: the printer
// spooler, the PDF converter (from the printer and from the pdf command) and the pager. It
// starts the program directly with posix_spawn, never through a shell (a caller that wants
// one runs /bin/sh -c itself), and sees it end.
//
// What it promises:
// - A program that cannot be started is seen at Start, with the reason, and nothing runs:
//   glibc's posix_spawn waits until the exec has happened and returns its error.
// - The child starts clean: no signal blocked, and SIGPIPE and SIGXFSZ back to their default
//   (the programs ignore both, and an ignored signal would stay ignored across exec). Caught
//   signals go back to their default by the exec itself.
// - Its standard input, output and error are each this program's own, a descriptor of ours,
//   /dev/null, or (standard input only) a pipe whose writing end this object holds. No other
//   descriptor of ours reaches it unless it lacks close-on-exec.
// - It may run in a process group of its own, so that a break typed at the terminal reaches
//   this program only; it is then signalled as a group, with whatever it started.
// - A child is waited for exactly once: an object that goes while its child runs closes the
//   pipe first (so a child that reads to the end of its input ends) and waits for it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace tallymore {

// How a child ended, from its wait status.
class ExitStatus {
 public:
  // A child whose end could not be seen (the wait itself failed).
  static ExitStatus Unseen() { return ExitStatus(); }
  explicit ExitStatus(int waitStatus) : seen_(true), waitStatus_(waitStatus) {}

  bool seen() const { return seen_; }
  bool Exited() const;  // ended by itself, with an exit status
  int code() const;     // that status; only when Exited()
  bool Signalled() const;
  int signal() const;  // the signal that ended it; only when Signalled()
  // Exited with status 0.
  bool Succeeded() const { return Exited() && code() == 0; }
  // How it ended, for a message: "exited with status 1", "ended by signal 9 (Killed)", "its
  // end could not be seen".
  std::string Text() const;

 private:
  ExitStatus() = default;
  bool seen_ = false;
  int waitStatus_ = 0;
};

// Where a standard stream of the child comes from or goes to.
struct ChildStream {
  enum class Kind { Ours, Descriptor, Null, Pipe };
  Kind kind = Kind::Ours;
  int fd = -1;  // for Descriptor

  static ChildStream Ours() { return {}; }
  static ChildStream Descriptor(int fd) { return {Kind::Descriptor, fd}; }
  static ChildStream Null() { return {Kind::Null, -1}; }
  // Standard input only: a pipe this object writes into (ChildProcess::input).
  static ChildStream Pipe() { return {Kind::Pipe, -1}; }
};

struct ChildCommand {
  std::vector<std::string> words;  // the program, then its arguments
  // A program name without a slash is looked for on PATH (as posix_spawnp does); otherwise
  // the name is the path.
  bool searchPath = false;
  ChildStream input, output, errors;
  bool ownProcessGroup = false;
  // NAME=VALUE entries put into the child's environment when ours has no NAME.
  std::vector<std::string> environmentDefaults;
};

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts the command. 0, or the error number when it cannot be started (an empty command is
  // ENOENT); nothing then runs. A child this object started before must have ended.
  int Start(const ChildCommand& command);

  // Started and not yet seen to end.
  bool running() const { return pid_ > 0; }
  // The writing end of the pipe to the child's standard input (close-on-exec), or -1.
  int input() const { return input_; }
  // Closes that end: the child reads the end of its input.
  void CloseInput();

  // Waits until the child ends (waits interrupted by a signal are made again) and says how it
  // ended; with no child running, how the last one ended.
  ExitStatus Wait();
  // Whether the child has ended, without waiting; how it ended goes to `status`. True with
  // no child running.
  bool Ended(ExitStatus& status);
  // Sends `signal` to the child, or to its process group when it has one of its own.
  void Signal(int signal);

 private:
  // Records the end of the child.
  void Reaped(ExitStatus status);

  pid_t pid_ = -1;
  bool ownGroup_ = false;
  int input_ = -1;
  ExitStatus last_ = ExitStatus::Unseen();
};

}  // namespace tallymore
