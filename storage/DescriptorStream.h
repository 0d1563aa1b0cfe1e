// DescriptorStream is an output stream over an open file descriptor, written through the
// FileOps seam: what the command-line commands write to standard output and standard error,
// made only on the paths that use them, so that a ledger run builds no standard streams at
// start-up. It promises:
// - bytes reach the descriptor in the order they were put, held in a buffer of a few KB that
//   is written out when it fills, at flush and when the stream is destroyed; a stream made
//   with `kEveryOutput` writes each output operation out at its end, as std::cerr does;
// - a write the system cuts short is continued; one that fails (ENOSPC, EPIPE, any error) or
//   takes nothing sets badbit, as std::cout's does, so `out.flush()`, `!out`, `out.good()` see
//   it; after that nothing more is written. A write interrupted before doing anything is made
//   again by FileOps.
// The descriptor stays open; the stream does not own it.
#pragma once

#include <cstddef>
#include <ostream>
#include <streambuf>

#include "storage/FileOps.h"

namespace tallymore {

class DescriptorBuffer final : public std::streambuf {
 public:
  DescriptorBuffer(FileOps& ops, int fd);
  ~DescriptorBuffer() override;
  DescriptorBuffer(const DescriptorBuffer&) = delete;
  DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;

  static constexpr std::size_t kSize = 4096;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  // Writes out what the buffer holds; false (and from then on) once a write has failed.
  bool WriteOut();
  bool WriteBytes(const char* bytes, std::size_t count);

  FileOps& ops_;
  int fd_;
  bool failed_ = false;
  char buffer_[kSize];
};

class DescriptorStream final : public std::ostream {
 public:
  enum Buffering { kBuffered, kEveryOutput };
  explicit DescriptorStream(int fd, Buffering buffering = kBuffered, FileOps& ops = RealFileOps());

 private:
  DescriptorBuffer buffer_;
};

// Standard output and standard error as the commands use them: standard error writes each
// message out at once and first writes out what standard output holds (as std::cerr is tied
// to std::cout), so the two keep their order on a terminal and beside stdio's stderr.
struct StandardStreams {
  StandardStreams();
  // Writes out what either holds, before the exit status is returned.
  void Flush();

  DescriptorStream out;
  DescriptorStream err;
};

}  // namespace tallymore
