/*
 * Opens both sides of a pty and keeps a reader thread that collects what reaches the master side,
 * under the mutex. Typist threads watch that collected output and write their keys to the master.
 * Typists are joined before the reader stops, because they wait for output that it alone supplies,
 * and the master is closed after both.
 */
#include "support/PseudoTerminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace tallymore::testing {

PseudoTerminal::PseudoTerminal() {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
    throw std::runtime_error("no pseudo-terminal");
  slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave_ < 0) throw std::runtime_error("cannot open the pseudo-terminal");
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  ioctl(master_, TIOCSWINSZ, &size);
  reader_ = std::thread([this] {
    char chunk[4096];
    while (!stop_) {
      pollfd ready{master_, POLLIN, 0};
      // The limit of 20 milliseconds brings the loop back to stop_ when nothing arrives, so
      // StopReading is not held up by a blocking read.
      if (poll(&ready, 1, 20) <= 0) continue;
      const ssize_t n = read(master_, chunk, sizeof chunk);
      if (n <= 0) break;
      std::lock_guard<std::mutex> lock(mutex_);
      output_.append(chunk, static_cast<std::size_t>(n));
    }
  });
}

PseudoTerminal::~PseudoTerminal() {
  JoinTypists();
  StopReading();
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
}

void PseudoTerminal::JoinTypists() {
  // A typist whose text never shows holds this up until its 60 seconds are over, and then types
  // its bytes all the same.
  for (std::thread& typist : typists_) typist.join();
  typists_.clear();
}

void PseudoTerminal::StopReading() {
  stop_ = true;
  if (reader_.joinable()) reader_.join();
}

void PseudoTerminal::Type(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

std::string PseudoTerminal::Output() {
  std::lock_guard<std::mutex> lock(mutex_);
  return output_;
}

bool PseudoTerminal::WaitForOutput(std::string_view text) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    if (Output().find(text) != std::string::npos) return true;
    usleep(1000);
  }
  return false;
}

void PseudoTerminal::Drain() {
  // The terminal keeps the order of what is written to it: once a mark written last is
  // through, so is everything before it.
  static constexpr char kMark[] = "\x1b[0m<drained>";
  if (write(slave_, kMark, sizeof kMark - 1) > 0) WaitForOutput(kMark);
}

void PseudoTerminal::TypeWhenShown(std::string text, std::string bytes) {
  typists_.emplace_back([this, text = std::move(text), bytes = std::move(bytes)] {
    WaitForOutput(text);
    Type(bytes);
  });
}

void PseudoTerminal::HangUp() {
  JoinTypists();
  StopReading();
  close(master_);
  // Keeps the destructor from closing the descriptor again.
  master_ = -1;
}

}  // namespace tallymore::testing
