#include "printer/PrinterFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "base/RunEnded.h"

namespace tallymore {

namespace {

// The fault an errno from writing or closing the file stands for.
const char* FaultFor(int error) {
  if (error == ENOSPC || error == EDQUOT) return kOutOfPaper;
  return kDeviceFault;
}

}  // namespace

PrinterFileSink::~PrinterFileSink() {
  if (fd_ < 0) return;
  // A run that ends without EndJob still leaves every byte in the file, as far as it goes.
  try {
    Flush();
  } catch (const RunEnded&) {
    return;  // Write has closed the file
  }
  ::close(fd_);
}

void PrinterFileSink::Open() {
  // O_CLOEXEC keeps the file out of any command the program starts.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd_ < 0) throw RunEnded(kDeviceUnavailable);
  held_ = &queued_;
  firstLine_ = true;
}

void PrinterFileSink::Write(std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd_);
      fd_ = -1;
      held_ = nullptr;
      queued_.clear();
      throw RunEnded(FaultFor(error));
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
}

void PrinterFileSink::Send(std::string_view bytes) {
  if (bytes.empty()) return;
  if (fd_ < 0) Open();
  Flush();
  Write(bytes);
}

void PrinterFileSink::Queue(std::string_view bytes) {
  if (bytes.empty()) return;
  if (fd_ < 0) Open();
  queued_ += bytes;
  // The first line of a job is written as soon as it ends, so that a file that takes nothing
  // (a full disk) stops the run where it would without the queue.
  const bool firstLineEnded = firstLine_ && bytes.find('\n') != std::string_view::npos;
  if (firstLineEnded || queued_.size() >= kQueueSize) {
    firstLine_ = false;
    Flush();
  }
}

void PrinterFileSink::Flush() {
  if (queued_.empty()) return;
  Write(queued_);
  queued_.clear();
}

void PrinterFileSink::EndJob() {
  if (fd_ < 0) return;
  Flush();
  const int result = ::close(fd_);
  fd_ = -1;
  held_ = nullptr;
  // Linux releases the descriptor even when close is interrupted, so EINTR is no fault.
  if (result < 0 && errno != EINTR) throw RunEnded(FaultFor(errno));
}

}  // namespace tallymore
