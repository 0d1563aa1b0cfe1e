// ByteBuffer gathers output bytes before they are written out: the screen's transcript in line
// mode and the printer's lines. It appends without filling its room first, lends the room at
// its end to a run that is written there before it counts (a run checked as it is copied), and
// keeps its storage when it is emptied or shortened, so that a buffer reserved once is written
// where it stays. Growing copies what it holds.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace tallymore {

class ByteBuffer {
 public:
  ByteBuffer() = default;
  ByteBuffer(const ByteBuffer&) = delete;
  ByteBuffer& operator=(const ByteBuffer&) = delete;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const char* data() const { return bytes_.get(); }
  std::string_view view() const { return {bytes_.get(), size_}; }
  char operator[](std::size_t i) const { return bytes_[i]; }

  // Room for at least `capacity` bytes in all.
  void Reserve(std::size_t capacity);
  // Room for `n` more bytes at the end, growing when they do not fit; they count once
  // Added(n) says so.
  char* Room(std::size_t n) {
    if (!Fits(n)) Reserve(2 * capacity_ + n);
    return end();
  }
  // Whether `n` more bytes fit without growing, and where they go then.
  bool Fits(std::size_t n) const { return capacity_ - size_ >= n; }
  char* end() { return bytes_.get() + size_; }
  void Added(std::size_t n) { size_ += n; }

  void Append(std::string_view text) {
    if (text.empty()) return;
    std::memcpy(Room(text.size()), text.data(), text.size());
    size_ += text.size();
  }
  void Append(std::size_t n, char c) {
    if (n == 0) return;
    std::memset(Room(n), c, n);
    size_ += n;
  }
  void Push(char c) {
    *Room(1) = c;
    ++size_;
  }
  // Keeps the first `n` bytes (n at most size()).
  void Shorten(std::size_t n) { size_ = n; }
  // Drops the first `n` bytes (n at most size()); the rest moves to the front.
  void DropFront(std::size_t n) {
    if (n < size_) std::memmove(bytes_.get(), bytes_.get() + n, size_ - n);
    size_ -= n;
  }
  void Clear() { size_ = 0; }

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace tallymore
