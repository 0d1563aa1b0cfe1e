#include "export/PdfOutput.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace tallymore {

namespace {

const char* KindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "no regular file";
}

}  // namespace

std::optional<std::string> RefusedPdfOutput(FileOps& ops, const std::string& output) {
  // A path descriptor follows a symbolic link to the file it names but opens nothing: a FIFO
  // is not waited on and a device's driver is not called.
  const int fd = ops.Open(output, O_PATH | O_CLOEXEC, 0);
  if (fd < 0) return std::nullopt;
  struct stat status;
  const bool known = ops.FStat(fd, status) == 0;
  ops.Close(fd);
  if (!known || S_ISREG(status.st_mode)) return std::nullopt;
  return output + " is " + KindOf(status.st_mode) +
         ", not a regular file; nothing written (--output - writes to standard output)";
}

}  // namespace tallymore
