/*
 * Opens a file and judges the descriptor it got, not the path, so the file checked is the file
 * returned even if the name changes meanwhile.
 */
#include "storage/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace tallymore {

int OpenRegularFile(FileOps& ops, const std::string& path, int flags, mode_t mode,
                    std::string& reason) {
  const int fd = ops.Open(path, flags | O_NONBLOCK, mode);
  if (fd < 0) {
    reason = std::strerror(errno);
    return -1;
  }
  struct stat status;
  if (ops.FStat(fd, status) != 0) {
    // Close may change errno, so it is kept for the caller.
    const int error = errno;
    reason = std::strerror(error);
    ops.Close(fd);
    errno = error;
    return -1;
  }
  if (!S_ISREG(status.st_mode)) {
    reason = kNotARegularFile;
    ops.Close(fd);
    return -1;
  }
  return fd;
}

}  // namespace tallymore
