/*
 * Repeats single system calls until a transfer is complete. Both writers share one loop, Transfer,
 * and differ only in the call they pass it. The reader has its own loop, because it may have to
 * grow its buffer and takes a zero result as the end of the file, not as an error.
 */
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
    // Without this stop, a call that moves nothing would be repeated forever.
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

bool ReadWhole(FileOps& ops, int fd, std::string& out, std::size_t limit, off_t offset,
               off_t size) {
  constexpr std::size_t kChunk = 64 * 1024;
  // Size 300 from offset 100 gives 201: the reads fill 200 bytes, and one more finds the end
  // through the spare byte without growing `out`.
  const std::size_t expected =
      size < 0 ? kChunk : static_cast<std::size_t>(std::max<off_t>(size - offset, 0)) + 1;
  out.clear();
  out.resize(std::min(expected, limit));
  std::size_t done = 0;
  for (;;) {
    if (done == out.size()) {
      if (done >= limit) break;
      out.resize(std::min(done + kChunk, limit));  // longer than expected: more room
    }
    const ssize_t n =
        ops.PRead(fd, out.data() + done, out.size() - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      out.resize(done);
      return false;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  // Cuts off the zero bytes that resize added past what was read.
  out.resize(done);
  return true;
}

}  // namespace tallymore
