/*
 * One flag, `done`, and one saved `error` run through the steps: the flush and the rename happen
 * only while all before them succeeded, the close happens regardless, and the caller gets the
 * errno of the first failure.
 */
#include "storage/ReplaceWhole.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "storage/FolderFlush.h"
#include "storage/WholeFileIo.h"

namespace tallymore {

int CreateTemporaryBeside(FileOps& ops, const std::string& path, mode_t mode, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = FolderPartOf(path) + kTemporaryFilePrefix + std::to_string(::getpid()) + "-" +
           std::to_string(attempt) + ".tmp";
    const int fd = ops.Open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    // Only a taken name moves on to the next number; after 100 of them errno is still EEXIST.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool ReplaceWhole(FileOps& ops, const std::string& path, std::string_view bytes, mode_t mode) {
  std::string temporary;
  const int fd = CreateTemporaryBeside(ops, path, mode, temporary);
  if (fd < 0) return false;
  bool done = WriteWhole(ops, fd, bytes) && ops.FSync(fd) == 0;
  int error = errno;
  // A network file system may report a failed write only at the close.
  if (ops.Close(fd) != 0 && done) {
    done = false;
    error = errno;
  }
  if (done && ops.Rename(temporary, path) != 0) {
    done = false;
    error = errno;
  }
  if (!done) {
    ops.Unlink(temporary);
    errno = error;
    return false;
  }
  // The rename has happened, so a failure here leaves no temporary file to remove.
  return FlushFolderOf(ops, path);
}

}  // namespace tallymore
