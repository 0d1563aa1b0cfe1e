#include "printer/PrinterFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "base/RunEnded.h"
#include "printer/DeviceWait.h"
#include "storage/LedgerNames.h"
#include "storage/WholeFileIo.h"

namespace tallymore {

namespace {

// O_CLOEXEC keeps the file out of any command the program starts; O_NONBLOCK makes a FIFO
// without a reader, or a FIFO or device that is full, say so instead of blocking (regular
// files ignore it).
constexpr int kOpenFlags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK;

// The fault an errno from writing or closing the file stands for: no room left is the
// printer's paper running out.
const char* FaultFor(int error) {
  if (error == ENOSPC || error == EDQUOT || error == EFBIG) return kOutOfPaper;
  return kDeviceFault;
}

bool IsFifo(FileOps& ops, const std::string& path) {
  struct stat status;
  return ops.Stat(path, status) == 0 && S_ISFIFO(status.st_mode);
}

// The folder a new file of that name would go into.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

PrinterFileSink::PrinterFileSink(std::string path, FileOps& ops, std::chrono::milliseconds timeout)
    : path_(std::move(path)), ops_(ops), timeout_(timeout) {
  IgnoreBrokenPipes();
}

PrinterFileSink::~PrinterFileSink() {
  if (fd_ >= 0) ops_.Close(fd_);
}

void PrinterFileSink::Fail(const char* fault, const std::string& reason) {
  if (fd_ >= 0) ops_.Close(fd_);
  fd_ = -1;
  ThrowPrinterFault(fault, path_, reason);
}

void PrinterFileSink::Open() {
  std::optional<DeviceWait> wait;
  for (;;) {
    fd_ = ops_.Open(path_, kOpenFlags | O_CREAT, 0666);
    if (fd_ >= 0) return;
    const int error = errno;
    if (error != ENXIO || !IsFifo(ops_, path_)) Fail(kDeviceUnavailable, std::strerror(error));
    // A FIFO that no program reads yet: look again until one does.
    if (!wait) wait.emplace(timeout_, breakCheck());
    switch (wait->Nap()) {
      case DeviceWait::Outcome::Ready:
        break;
      case DeviceWait::Outcome::TimedOut:
        Fail(kDeviceTimeout, "no program read it within " + DurationText(timeout_));
      case DeviceWait::Outcome::Break:
        throw RunEnded(kBreakMessage);
    }
  }
}

void PrinterFileSink::Send(std::string_view bytes, std::size_t& taken) {
  if (bytes.empty()) return;
  if (fd_ < 0) Open();
  std::optional<DeviceWait> wait;
  for (;;) {
    std::size_t written = 0;
    const bool whole = WriteWhole(ops_, fd_, bytes, &written);
    const int error = errno;
    taken += written;
    if (whole) return;
    if (error != EAGAIN && error != EWOULDBLOCK) Fail(FaultFor(error), std::strerror(error));
    // A FIFO or device that is full: wait until it takes bytes again.
    bytes.remove_prefix(written);
    if (!wait) wait.emplace(timeout_, breakCheck());
    if (written > 0) wait->Progress();
    switch (wait->UntilWritable(fd_)) {
      case DeviceWait::Outcome::Ready:
        break;
      case DeviceWait::Outcome::TimedOut:
        Fail(kDeviceTimeout, "took no byte for " + DurationText(timeout_));
      case DeviceWait::Outcome::Break:
        ops_.Close(fd_);
        fd_ = -1;
        throw RunEnded(kBreakMessage);
    }
  }
}

void PrinterFileSink::EndJob() {
  if (fd_ < 0) return;
  const int result = ops_.Close(fd_);
  const int error = errno;
  fd_ = -1;
  // Linux releases the descriptor even when close is interrupted, so EINTR is no fault.
  if (result < 0 && error != EINTR) ThrowPrinterFault(FaultFor(error), path_, std::strerror(error));
}

std::string PrinterFileSink::Unusable() const {
  // Hard copies appended to a ledger's file would damage it.
  if (std::string refusal = WriteRefusal(ops_, path_); !refusal.empty()) return refusal;
  const int fd = ops_.Open(path_, kOpenFlags, 0);
  if (fd >= 0) {
    ops_.Close(fd);
    return "";
  }
  const int error = errno;
  if (error == ENXIO && IsFifo(ops_, path_)) return "";  // its reader may come later
  if (error != ENOENT) return std::strerror(error);
  // No such file yet: the first hard copy creates it in its folder.
  const std::string folder = FolderOf(path_);
  struct stat status;
  if (ops_.Stat(folder, status) != 0) return std::strerror(errno);
  if (!S_ISDIR(status.st_mode)) return std::strerror(ENOTDIR);
  if (ops_.Access(folder, W_OK | X_OK) != 0) return std::strerror(errno);
  return "";
}

}  // namespace tallymore
