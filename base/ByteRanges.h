// Whether every byte of a text lies in a range of byte values, eight bytes at a time: the
// check the printer channel and line mode's transcript make of every run they are given, so
// that a run of ordinary characters moves at once. Runs are short (a report field or line),
// where a byte-by-byte loop, vectorised or not, spends most of its time on the bytes left
// over; here the last eight bytes are read once more, overlapping, instead. The plain
// byte-by-byte checks stay beside them for the differential test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/FastPaths.h"

namespace tallymore {

namespace byte_ranges {

constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;

// The high bit of a byte is set when some byte of the word lies below `low` (1 to 128); a
// borrow can mark a byte beside one that does, never a word in which none does.
constexpr std::uint64_t Below(std::uint64_t word, unsigned low) {
  return (word - kOnes * low) & ~word & kHighBits;
}

// The same for a byte above `high` (0 to 127).
constexpr std::uint64_t Above(std::uint64_t word, unsigned high) {
  return ((word + kOnes * (127 - high)) | word) & kHighBits;
}

// ORs `mark` over the words of the text: whole words, then the last eight bytes again (or,
// for a text shorter than eight, its bytes filled up with `filler`).
template <typename Mark>
bool NoneMarked(std::string_view text, unsigned char filler, Mark mark) {
  const char* const data = text.data();
  const std::size_t size = text.size();
  std::uint64_t word = kOnes * filler;
  if (size < 8) {
    std::memcpy(&word, data, size);
    return mark(word) == 0;
  }
  std::uint64_t marked = 0;
  std::size_t at = 0;
  for (; at + 8 <= size; at += 8) {
    std::memcpy(&word, data + at, 8);
    marked |= mark(word);
  }
  if (at < size) {
    std::memcpy(&word, data + size - 8, 8);
    marked |= mark(word);
  }
  return marked == 0;
}

}  // namespace byte_ranges

// The plain checks, byte by byte.
inline bool AllBytesAtLeastPlain(std::string_view text, unsigned char low) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) < low) return false;
  }
  return true;
}
inline bool AllBytesWithinPlain(std::string_view text, unsigned char low, unsigned char high) {
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < low || b > high) return false;
  }
  return true;
}

// Whether no byte of `text` is below `low` (1 to 128). True for an empty text.
inline bool AllBytesAtLeast(std::string_view text, unsigned char low) {
  if constexpr (kWordChecksPath == Path::Plain) return AllBytesAtLeastPlain(text, low);
  return byte_ranges::NoneMarked(text, low,
                                 [low](std::uint64_t w) { return byte_ranges::Below(w, low); });
}

// Whether every byte of `text` lies in [low, high] (low 1 to 128, high 0 to 127, low <= high).
// True for an empty text.
inline bool AllBytesWithin(std::string_view text, unsigned char low, unsigned char high) {
  if constexpr (kWordChecksPath == Path::Plain) return AllBytesWithinPlain(text, low, high);
  return byte_ranges::NoneMarked(text, low, [low, high](std::uint64_t w) {
    return byte_ranges::Below(w, low) | byte_ranges::Above(w, high);
  });
}

}  // namespace tallymore
