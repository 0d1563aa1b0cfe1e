// Copies and blank fills of the few characters a field or a literal of a picture holds, in a
// few overlapping moves of 16, 8, 4, 2 or 1 bytes instead of a call for a copy of any length.
// They write exactly the bytes asked for, no more, and read only the bytes they copy.
#pragma once

#include <cstddef>
#include <cstring>

#include "base/FastPaths.h"

namespace tallymore {

namespace short_copy {

// Writes `length` bytes at `to` in those moves, the last of each size overlapping the one
// before; `from(i)` gives where the bytes for position i are read (a move reads as many bytes
// there as it writes).
template <typename From>
inline void Moves(char* to, std::size_t length, From from) {
  if (length >= 16) {
    // Up to 32 in two moves; the loop, which the compiler may turn into a call, only beyond.
    std::memcpy(to, from(0), 16);
    for (std::size_t i = 16; i + 16 < length; i += 16) std::memcpy(to + i, from(i), 16);
    std::memcpy(to + length - 16, from(length - 16), 16);
  } else if (length >= 8) {
    std::memcpy(to, from(0), 8);
    std::memcpy(to + length - 8, from(length - 8), 8);
  } else if (length >= 4) {
    std::memcpy(to, from(0), 4);
    std::memcpy(to + length - 4, from(length - 4), 4);
  } else if (length >= 2) {
    std::memcpy(to, from(0), 2);
    std::memcpy(to + length - 2, from(length - 2), 2);
  } else if (length == 1) {
    *to = *from(0);
  }
}

}  // namespace short_copy

// Copies `length` bytes from `from` to `to` (which do not overlap).
inline void CopyShort(char* to, const char* from, std::size_t length) {
  if constexpr (kShortCopyPath == Path::Plain) {
    std::memcpy(to, from, length);
    return;
  }
  short_copy::Moves(to, length, [from](std::size_t i) { return from + i; });
}

// Writes `length` blanks at `to`.
inline void FillBlanks(char* to, std::size_t length) {
  if constexpr (kShortCopyPath == Path::Plain) {
    std::memset(to, ' ', length);
    return;
  }
  static constexpr char kBlanks[17] = "                ";
  short_copy::Moves(to, length, [](std::size_t) { return kBlanks; });
}

}  // namespace tallymore
