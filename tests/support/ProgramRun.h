// ProgramRun starts the built program in the current folder with its standard input and
// output on pipes, so that a test can feed it replies a few at a time, read the line-mode
// transcript it writes, and stop it with SIGKILL at any moment.
#pragma once

#include <sys/types.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tallymore::testing {

class ProgramRun {
 public:
  // Starts `binary` with no arguments; standard error goes nowhere.
  explicit ProgramRun(const std::string& binary) : ProgramRun(std::vector<std::string>{binary}) {}
  // Starts the program `words[0]` (a path) with the other words as its arguments.
  explicit ProgramRun(const std::vector<std::string>& words);
  // Kills the program if it still runs and waits for it.
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  // Writes text to the program's input; false once the program no longer reads it.
  bool Feed(const std::string& text);
  // Ends the program's input (the program takes it as a break).
  void CloseInput();
  // Sends SIGKILL to the program.
  void Kill();
  // Waits until the program has ended and its transcript is complete; false when it did not
  // end within `seconds` (it is then killed). The wait status is in status().
  bool Wait(double seconds);

  int status() const { return status_; }
  // Waits until the transcript has not grown for `quietMs` milliseconds (the program waits for
  // input, most likely), at most `seconds`.
  void WaitForQuiet(int quietMs, double seconds);
  // Everything the program wrote to standard output so far.
  std::string transcript();

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  int status_ = 0;
  bool reaped_ = false;
  std::thread reader_;
  std::mutex mutex_;
  std::string transcript_;
};

}  // namespace tallymore::testing
