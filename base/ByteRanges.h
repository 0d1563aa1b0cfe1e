// Copies a text and says whether every byte of it lies in a range of byte values: the check
// the printer channel and the screen make of every run they are given, made as the run is
// copied to where it goes, so that a run of ordinary characters moves at once and is read
// once. Runs are short (a report field or line), where a byte-by-byte loop, vectorised or not,
// spends most of its time on the bytes left over: here a run of sixteen bytes or more goes
// sixteen at a time as one vector (the compilers' vector extensions), a shorter one as one or
// two words of eight, and the last bytes are read once more, overlapping, instead. The plain
// copy with its byte-by-byte check stays beside them for the differential test.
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

// Sixteen bytes, each a lane of its own.
typedef unsigned char Bytes16 __attribute__((vector_size(16)));

// Copies the text to `to`, and says whether every byte lies in [low, low + span]: each byte
// less `low` (wrapping) is at most `span`. A text of sixteen bytes or more is copied a vector
// at a time keeping the largest such byte; a shorter one as one or two words of eight (a
// text shorter than eight as two overlapping halves or quarters, or its one byte), filled up
// with `low` and marked by `mark`, as Below and Above mark them.
// Inlined wherever it is used: a call costs as much as the copy of a short run.
template <typename Mark>
[[gnu::always_inline]] inline bool CopyWithin(char* to, std::string_view text, unsigned char low,
                                              unsigned char span, Mark mark) {
  const char* const from = text.data();
  const std::size_t size = text.size();
  if (size >= 16) {
    Bytes16 largest = {};
    Bytes16 v;
    for (std::size_t at = 0; at + 16 <= size; at += 16) {
      std::memcpy(&v, from + at, 16);
      std::memcpy(to + at, &v, 16);
      const Bytes16 moved = v - low;
      largest = largest > moved ? largest : moved;
    }
    if (size % 16 != 0) {
      std::memcpy(&v, from + size - 16, 16);
      std::memcpy(to + size - 16, &v, 16);
      const Bytes16 moved = v - low;
      largest = largest > moved ? largest : moved;
    }
    const Bytes16 outside = largest > span;
    std::uint64_t halves[2];
    std::memcpy(halves, &outside, 16);
    return (halves[0] | halves[1]) == 0;
  }
  std::uint64_t first;
  std::uint64_t last;
  if (size >= 8) {
    std::memcpy(&first, from, 8);
    std::memcpy(&last, from + size - 8, 8);
    std::memcpy(to, &first, 8);
    std::memcpy(to + size - 8, &last, 8);
    return (mark(first) | mark(last)) == 0;
  }
  std::uint64_t word = kOnes * low;
  if (size >= 4) {
    std::uint32_t a;
    std::uint32_t b;
    std::memcpy(&a, from, 4);
    std::memcpy(&b, from + size - 4, 4);
    std::memcpy(to, &a, 4);
    std::memcpy(to + size - 4, &b, 4);
    word = a | std::uint64_t{b} << 32;
  } else if (size >= 2) {
    std::uint16_t a;
    std::uint16_t b;
    std::memcpy(&a, from, 2);
    std::memcpy(&b, from + size - 2, 2);
    std::memcpy(to, &a, 2);
    std::memcpy(to + size - 2, &b, 2);
    word = (word & ~std::uint64_t{0xFFFFFFFF}) | a | std::uint64_t{b} << 16;
  } else if (size == 1) {
    to[0] = from[0];
    word = (word & ~std::uint64_t{0xFF}) | static_cast<unsigned char>(from[0]);
  }
  return mark(word) == 0;
}

}  // namespace byte_ranges

// The plain checks, byte by byte, after a plain copy.
inline bool CopyAllBytesAtLeastPlain(char* to, std::string_view text, unsigned char low) {
  if (!text.empty()) std::memcpy(to, text.data(), text.size());
  for (char c : text) {
    if (static_cast<unsigned char>(c) < low) return false;
  }
  return true;
}
inline bool CopyAllBytesWithinPlain(char* to, std::string_view text, unsigned char low,
                                    unsigned char high) {
  if (!text.empty()) std::memcpy(to, text.data(), text.size());
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < low || b > high) return false;
  }
  return true;
}

// Copies `text` to `to` (room for text.size() bytes, apart from the text) and says whether no
// byte of it is below `low` (1 to 128). The bytes are copied either way; true for an empty
// text.
[[gnu::always_inline]] inline bool CopyAllBytesAtLeast(char* to, std::string_view text,
                                                       unsigned char low) {
  if constexpr (kWordChecksPath == Path::Plain) return CopyAllBytesAtLeastPlain(to, text, low);
  return byte_ranges::CopyWithin(to, text, low, static_cast<unsigned char>(255 - low),
                                 [low](std::uint64_t w) { return byte_ranges::Below(w, low); });
}

// The same for whether every byte lies in [low, high] (low 1 to 128, high 0 to 127,
// low <= high).
[[gnu::always_inline]] inline bool CopyAllBytesWithin(char* to, std::string_view text,
                                                      unsigned char low, unsigned char high) {
  if constexpr (kWordChecksPath == Path::Plain) {
    return CopyAllBytesWithinPlain(to, text, low, high);
  }
  return byte_ranges::CopyWithin(to, text, low, static_cast<unsigned char>(high - low),
                                 [low, high](std::uint64_t w) {
                                   return byte_ranges::Below(w, low) | byte_ranges::Above(w, high);
                                 });
}

}  // namespace tallymore
