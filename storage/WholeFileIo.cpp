#include "storage/WholeFileIo.h"

#include <algorithm>
#include <cerrno>

namespace tallymore {

namespace {

// Moves `count` bytes with `step(done)`, which returns what one system call moved.
template <typename Step>
bool Transfer(std::size_t count, std::size_t* moved, Step step) {
  std::size_t done = 0;
  bool whole = true;
  while (done < count) {
    const ssize_t n = step(done);
    if (n < 0) {
      whole = false;
      break;
    }
    if (n == 0) {
      errno = ENOSPC;
      whole = false;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (moved != nullptr) *moved = done;
  return whole;
}

}  // namespace

bool WriteWhole(FileOps& ops, int fd, std::string_view bytes, std::size_t* written) {
  return Transfer(bytes.size(), written, [&](std::size_t done) {
    return ops.Write(fd, bytes.data() + done, bytes.size() - done);
  });
}

bool PWriteWhole(FileOps& ops, int fd, std::string_view bytes, off_t offset, std::size_t* written) {
  return Transfer(bytes.size(), written, [&](std::size_t done) {
    return ops.PWrite(fd, bytes.data() + done, bytes.size() - done,
                      offset + static_cast<off_t>(done));
  });
}

bool ReadWhole(FileOps& ops, int fd, std::string& out, std::size_t limit, off_t offset) {
  out.clear();
  constexpr std::size_t kChunk = 64 * 1024;
  while (out.size() < limit) {
    const std::size_t want = std::min(kChunk, limit - out.size());
    const std::size_t had = out.size();
    out.resize(had + want);
    const ssize_t n = ops.PRead(fd, out.data() + had, want, offset + static_cast<off_t>(had));
    if (n < 0) {
      out.resize(had);
      return false;
    }
    out.resize(had + static_cast<std::size_t>(n));
    if (n == 0) break;
  }
  return true;
}

}  // namespace tallymore
