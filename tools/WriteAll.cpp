/*
 * Calls write until the whole text is out, going on after partial writes and repeating interrupted
 * ones.
 */
#include "tools/WriteAll.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tallymore {

bool WriteAll(int fd, std::string_view text, const std::string& path, std::string& error) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write that returns 0 sets no errno, so it is reported as EIO.
    if (n <= 0) {
      error = "cannot write " + path + ": " + std::strerror(n < 0 ? errno : EIO);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace tallymore
