// PseudoTerminal is a pty pair for tests of the real terminal front end: the program side
// (the slave) is handed to the front end, and the test types on the terminal side (the
// master) and collects everything the front end writes there.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tallymore::testing {

class PseudoTerminal {
 public:
  // A terminal window of 25 rows by 80 columns.
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  int programSide() const { return slave_; }

  // Types bytes as the terminal sends them for keys.
  void Type(std::string_view bytes);
  // Everything written to the terminal so far.
  std::string Output();
  // Waits until the output holds `text` (at most 60 seconds); false if it never does.
  bool WaitForOutput(std::string_view text);
  // Types `bytes` from another thread as soon as the output holds `text`, for a front end that
  // waits for a key meanwhile. Each call waits on its own.
  void TypeWhenShown(std::string text, std::string bytes);
  // Waits until everything the program side has written so far is in Output().
  void Drain();
  // Closes the terminal side, as when the window or connection goes away.
  void HangUp();

 private:
  void StopReading();
  void JoinTypists();

  int master_ = -1;
  int slave_ = -1;
  std::atomic<bool> stop_{false};
  std::thread reader_;
  std::vector<std::thread> typists_;
  std::mutex mutex_;
  std::string output_;
};

}  // namespace tallymore::testing
