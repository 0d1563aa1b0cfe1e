/*
 * Buffers output for a file descriptor and hands it to WriteWhole. Small puts are copied into the
 * buffer, and overflow, xsputn and sync all empty it through WriteOut. The first failed write sets
 * failed_, which is never cleared, so later output is refused.
 */
#include "storage/DescriptorStream.h"

#include <unistd.h>

#include <cstring>
#include <string_view>

#include "storage/WholeFileIo.h"

namespace tallymore {

DescriptorBuffer::DescriptorBuffer(FileOps& ops, int fd) : ops_(ops), fd_(fd) {
  setp(buffer_, buffer_ + kSize);
}

// A failure here reaches nobody; a caller that must know flushes first.
DescriptorBuffer::~DescriptorBuffer() { WriteOut(); }

bool DescriptorBuffer::WriteBytes(const char* bytes, std::size_t count) {
  if (!failed_ && !WriteWhole(ops_, fd_, std::string_view(bytes, count))) {
    failed_ = true;
    setp(nullptr, nullptr);  // every later put reaches overflow, which refuses it
  }
  return !failed_;
}

bool DescriptorBuffer::WriteOut() {
  if (failed_) return false;
  const std::size_t count = static_cast<std::size_t>(pptr() - pbase());
  // Resets the buffer before writing, since a failure in WriteBytes takes the buffer away and a
  // reset afterwards would bring it back.
  setp(buffer_, buffer_ + kSize);
  return count == 0 || WriteBytes(buffer_, count);
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c) {
  if (!WriteOut()) return traits_type::eof();
  // With no character to store this was only a request to empty the buffer, and not_eof reports
  // success.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize DescriptorBuffer::xsputn(const char* s, std::streamsize n) {
  if (n <= 0) return 0;
  const auto count = static_cast<std::size_t>(n);
  if (count > static_cast<std::size_t>(epptr() - pptr())) {
    // Held bytes go first to keep the order: with 100 held, a put of 5000 writes the 100, then the
    // 5000 directly.
    if (!WriteOut()) return 0;
    // What would fill the buffer at once goes straight to the descriptor.
    if (count >= kSize) return WriteBytes(s, count) ? n : 0;
  }
  std::memcpy(pptr(), s, count);
  pbump(static_cast<int>(count));
  return n;
}

int DescriptorBuffer::sync() { return WriteOut() ? 0 : -1; }

DescriptorStream::DescriptorStream(int fd, Buffering buffering, FileOps& ops)
    : std::ostream(nullptr), buffer_(ops, fd) {
  rdbuf(&buffer_);  // clears the badbit a stream without a buffer starts with
  if (buffering == kEveryOutput) setf(std::ios_base::unitbuf);
}

StandardStreams::StandardStreams()
    : out(STDOUT_FILENO), err(STDERR_FILENO, DescriptorStream::kEveryOutput) {
  err.tie(&out);
}

void StandardStreams::Flush() {
  out.flush();
  err.flush();
}

}  // namespace tallymore
