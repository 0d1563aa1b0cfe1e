// ExportOutput is where an export writes its text: a buffer of kSize bytes, handed to the sink
// whenever a piece to come might not fit in what is left of it, and at Finish. The writers ask
// for room for a line of at most so many bytes, write it in place and say where it ends; so
// the text of a ledger of any length passes through the same few pages of memory, each byte
// written once before the sink takes it. The sink takes the pieces in order: standard output
// writes each one out, a file to be replaced gathers them.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

namespace tallymore {

class ExportOutput {
 public:
  static constexpr std::size_t kSize = 16 * 1024;
  using Sink = std::function<void(std::string_view piece)>;

  explicit ExportOutput(Sink sink);
  ExportOutput(const ExportOutput&) = delete;
  ExportOutput& operator=(const ExportOutput&) = delete;

  // Where the next bytes go, with room for `most` of them (at most kSize); Wrote ends them.
  char* Room(std::size_t most);
  // The bytes written at the last Room, up to `end`.
  void Wrote(const char* end) { size_ = static_cast<std::size_t>(end - buffer_.get()); }

  // A text of any length.
  void Put(std::string_view text);

  // Hands what the buffer holds to the sink.
  void Finish();

 private:
  Sink sink_;
  std::unique_ptr<char[]> buffer_;
  std::size_t size_ = 0;
};

}  // namespace tallymore
