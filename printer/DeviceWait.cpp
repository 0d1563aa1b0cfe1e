#include "printer/DeviceWait.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

namespace tallymore {

namespace {

using std::chrono::milliseconds;

// A wait is cut into slices of at most this, so that a break check that no signal announces
// (a key typed at the terminal) is seen soon.
constexpr milliseconds kSlice{50};
constexpr milliseconds kLongestNap{50};

}  // namespace

DeviceWait::DeviceWait(milliseconds limit, PrinterSink::BreakCheck breakCheck)
    : limit_(limit),
      breakCheck_(std::move(breakCheck)),
      start_(Clock::now()),
      deadline_(start_ + limit),
      breakBefore_(breakCheck_ && breakCheck_()) {}

void DeviceWait::Progress() { deadline_ = Clock::now() + limit_; }

DeviceWait::Outcome DeviceWait::UntilWritable(int fd) { return Wait(fd, limit_); }

DeviceWait::Outcome DeviceWait::Nap() {
  const Outcome outcome = Wait(-1, nap_);
  nap_ = std::min(nap_ * 2, kLongestNap);
  return outcome;
}

bool DeviceWait::BreakNow() const {
  if (!breakCheck_ || !breakCheck_()) return false;
  return !breakBefore_ || Clock::now() - start_ >= kBreakGrace;
}

DeviceWait::Outcome DeviceWait::Wait(int fd, milliseconds most) {
  const Clock::time_point end = std::min(deadline_, Clock::now() + most);
  for (;;) {
    if (BreakNow()) return Outcome::Break;
    const Clock::time_point now = Clock::now();
    if (now >= deadline_) return Outcome::TimedOut;
    if (now >= end) return Outcome::Ready;
    const auto left = std::chrono::duration_cast<milliseconds>(end - now) + milliseconds(1);
    pollfd device{fd, POLLOUT, 0};
    const int ready =
        ::poll(&device, fd >= 0 ? 1 : 0, static_cast<int>(std::min(left, kSlice).count()));
    if (ready < 0 && errno == EINTR) {
      // A signal: when it asked for a break, it came during the stall.
      if (breakCheck_ && breakCheck_()) return Outcome::Break;
      continue;
    }
    // Ready, hung up, or a descriptor poll cannot watch: the next write tells which.
    if (ready != 0) return Outcome::Ready;
  }
}

std::string DurationText(milliseconds limit) {
  const auto count = limit.count();
  if (count % 1000 != 0) return std::to_string(count) + " milliseconds";
  return std::to_string(count / 1000) + (count == 1000 ? " second" : " seconds");
}

void IgnoreBrokenPipes() {
  static const bool done = [] {
    std::signal(SIGPIPE, SIG_IGN);
    return true;
  }();
  (void)done;
}

}  // namespace tallymore
