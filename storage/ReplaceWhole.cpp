#include "storage/ReplaceWhole.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "storage/WholeFileIo.h"

namespace tallymore {

namespace {

// The folder part of a path ("" for a name in the current folder), with its slash.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Creates a file of its own in the folder of `path`, under a name no other run picks (the
// process id) and that no existing file has (O_EXCL); its descriptor, or -1 with errno set.
int CreateBeside(FileOps& ops, const std::string& path, mode_t mode, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = FolderOf(path) + kTemporaryFilePrefix + std::to_string(::getpid()) + "-" +
           std::to_string(attempt) + ".tmp";
    const int fd = ops.Open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Makes the new name durable too; a folder that cannot be flushed leaves it to the file
// system.
void FlushFolderOf(FileOps& ops, const std::string& path) {
  const std::string folder = FolderOf(path);
  const int fd = ops.Open(folder.empty() ? "." : folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return;
  (void)ops.FSync(fd);
  ops.Close(fd);
}

}  // namespace

bool ReplaceWhole(FileOps& ops, const std::string& path, std::string_view bytes, mode_t mode) {
  std::string temporary;
  const int fd = CreateBeside(ops, path, mode, temporary);
  if (fd < 0) return false;
  bool done = WriteWhole(ops, fd, bytes) && ops.FSync(fd) == 0;
  int error = errno;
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
  FlushFolderOf(ops, path);
  return true;
}

}  // namespace tallymore
