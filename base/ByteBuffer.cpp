/*
 * Grows the buffer by moving its bytes to a larger block, which invalidates pointers into the old
 * one.
 */
#include "base/ByteBuffer.h"

namespace tallymore {

void ByteBuffer::Reserve(std::size_t capacity) {
  if (capacity <= capacity_) return;
  auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
  if (size_ > 0) std::memcpy(bytes.get(), bytes_.get(), size_);
  bytes_ = std::move(bytes);
  capacity_ = capacity;
}

}  // namespace tallymore
