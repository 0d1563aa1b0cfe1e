/*
 * Cuts a path after its last slash and flushes the folder so named.
 */
#include "storage/FolderFlush.h"

#include <fcntl.h>

#include <cerrno>

namespace tallymore {

std::string FolderPartOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // "a/b" gives "a/", and "/b" gives "/", so the root is not mistaken for the current folder.
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool FlushFolderOf(FileOps& ops, const std::string& path) {
  const std::string folder = FolderPartOf(path);
  const int fd = ops.Open(folder.empty() ? "." : folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return true;
  const bool flushed = ops.FSync(fd) == 0 || errno == EINVAL;
  // Close may change errno, and the caller needs the flush's.
  const int error = errno;
  ops.Close(fd);  // opened for reading: its close has nothing to write
  errno = error;
  return flushed;
}

}  // namespace tallymore
