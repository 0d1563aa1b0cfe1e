/*
 * Runs a child program over two pipes. The constructor spawns it and starts a reader thread, which
 * alone reads the output pipe and appends to the transcript under the mutex until end of file.
 * Feed writes the input pipe on the caller's thread. Wait collects the child's status once and
 * joins the reader, so the transcript no longer grows after it returns.
 */
#include "support/ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>

extern char** environ;

namespace tallymore::testing {

ProgramRun::ProgramRun(const std::vector<std::string>& words) {
  const std::string& binary = words.at(0);
  int in[2];
  int out[2];
  // Close-on-exec keeps these descriptors out of the child, which gets just the copies made on 0
  // and 1 below. If it inherited the write end of its own input, CloseInput would never show it an
  // end of input.
  if (pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // The program starts with the default signal actions whatever this process ignores.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGINT);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // A blocked signal stays blocked across a spawn, so the child is given an empty mask.
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  const int error =
      posix_spawn(&pid_, binary.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // The child has its own copies. While this process held a write end of the output pipe, the
  // reader would never see end of file.
  close(in[0]);
  close(out[1]);
  input_ = in[1];
  output_ = out[0];
  if (error != 0) {
    close(input_);
    close(output_);
    throw std::runtime_error("cannot start " + binary);
  }
  reader_ = std::thread([this] {
    char chunk[4096];
    for (;;) {
      const ssize_t n = read(output_, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      std::lock_guard<std::mutex> lock(mutex_);
      transcript_.append(chunk, static_cast<std::size_t>(n));
    }
  });
}

// The child is ended first, because that closes its end of the output pipe and lets the reader
// finish. The output descriptor is closed last, once no thread reads it.
ProgramRun::~ProgramRun() {
  if (!reaped_) {
    Kill();
    Wait(10);
  }
  CloseInput();
  if (reader_.joinable()) reader_.join();
  if (output_ >= 0) close(output_);
}

bool ProgramRun::Feed(const std::string& text) {
  // A program that has ended closes the pipe: with SIGPIPE blocked for this thread the write
  // fails with EPIPE instead of ending the test.
  sigset_t pipe, previous;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, &previous);
  std::size_t done = 0;
  bool ok = input_ >= 0;
  while (ok && done < text.size()) {
    const ssize_t n = write(input_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      ok = false;
    else
      done += static_cast<std::size_t>(n);
  }
  // Take back a SIGPIPE this write raised, so it is not delivered once unblocked.
  sigset_t pending;
  sigpending(&pending);
  if (sigismember(&pending, SIGPIPE)) {
    int taken;
    sigwait(&pipe, &taken);
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return ok;
}

void ProgramRun::CloseInput() {
  if (input_ >= 0) close(input_);
  input_ = -1;
}

void ProgramRun::Kill() {
  if (!reaped_ && pid_ > 0) kill(pid_, SIGKILL);
}

bool ProgramRun::Wait(double seconds) {
  if (!reaped_) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    bool timedOut = false;
    for (;;) {
      const pid_t done = waitpid(pid_, &status_, WNOHANG);
      // With WNOHANG a running child gives 0, so the loop polls on. An error other than an
      // interruption ends it too, leaving status_ as it was.
      if (done == pid_ || (done < 0 && errno != EINTR)) break;
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status_, 0);
        timedOut = true;
        break;
      }
      usleep(200);
    }
    // From here on the system may give the pid to another process, so neither Kill nor a second
    // Wait may use it.
    reaped_ = true;
    if (timedOut) {
      if (reader_.joinable()) reader_.join();
      return false;
    }
  }
  // The program is gone, so its end of the output pipe is closed and the reader stops.
  if (reader_.joinable()) reader_.join();
  return true;
}

void ProgramRun::WaitForQuiet(int quietMs, double seconds) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  std::size_t seen = transcript().size();
  auto since = Clock::now();
  while (Clock::now() < deadline) {
    usleep(200);
    const std::size_t now = transcript().size();
    // Each growth restarts the quiet period. Silence before the first output does not count, so a
    // program slow to start is not taken for a waiting one.
    if (now != seen) {
      seen = now;
      since = Clock::now();
    } else if (seen > 0 && Clock::now() - since >= std::chrono::milliseconds(quietMs)) {
      return;
    }
  }
}

std::string ProgramRun::transcript() {
  std::lock_guard<std::mutex> lock(mutex_);
  return transcript_;
}

}  // namespace tallymore::testing
