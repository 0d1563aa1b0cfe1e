/*
 * Gathers text in one buffer, with size_ as the count of bytes not yet handed on; Finish passes
 * them to the sink and starts again at zero.
 */
#include "export/ExportOutput.h"

#include <cstring>
#include <utility>

namespace tallymore {

ExportOutput::ExportOutput(Sink sink)
    : sink_(std::move(sink)), buffer_(std::make_unique_for_overwrite<char[]>(kSize)) {}

char* ExportOutput::Room(std::size_t most) {
  if (kSize - size_ < most) Finish();
  return buffer_.get() + size_;
}

void ExportOutput::Put(std::string_view text) {
  if (text.size() > kSize) {
    // The buffered bytes go out first to keep the order; the oversized text then bypasses the
    // buffer.
    Finish();
    sink_(text);
    return;
  }
  char* to = Room(text.size());
  std::memcpy(to, text.data(), text.size());
  Wrote(to + text.size());
}

void ExportOutput::Finish() {
  if (size_ > 0) sink_(std::string_view(buffer_.get(), size_));
  size_ = 0;
}

}  // namespace tallymore
