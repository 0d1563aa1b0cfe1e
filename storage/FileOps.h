// FileOps is the seam between the ledger files and the operating system. The real one calls
// POSIX; tests put in one that injects full disks, I/O errors and short writes.
#pragma once

#include <sys/types.h>

#include <string>

namespace tallymore {

class FileOps {
 public:
  virtual ~FileOps() = default;
  // Each returns what the POSIX call returns and leaves errno set on failure.
  virtual int Open(const std::string& path, int flags, mode_t mode) = 0;
  virtual ssize_t PRead(int fd, void* buffer, size_t count, off_t offset) = 0;
  virtual ssize_t PWrite(int fd, const void* buffer, size_t count, off_t offset) = 0;
  virtual off_t Size(int fd) = 0;  // -1 on failure
  virtual int FSync(int fd) = 0;
  virtual int Close(int fd) = 0;
  // An exclusive advisory lock that does not wait: 0, or -1 with errno (EWOULDBLOCK when
  // another run holds it).
  virtual int Lock(int fd) = 0;
  // Sets the file's length (ftruncate); used to take back a record that a failed write
  // appended in part. Decorators that do not override it get the real call.
  virtual int Truncate(int fd, off_t length);
};

// The process-wide POSIX implementation.
FileOps& RealFileOps();

}  // namespace tallymore
