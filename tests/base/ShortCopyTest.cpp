// The short copies and blank fills write exactly the bytes asked for, at every length the
// fields and lines of a picture have and beyond, leaving the bytes around them alone.
#include "base/ShortCopy.h"

#include <gtest/gtest.h>

#include <string>

namespace tallymore {
namespace {

constexpr std::size_t kGuard = 20;

TEST(ShortCopy, CopiesAndFillsExactlyTheBytesAskedFor) {
  std::string source;
  for (int i = 0; i < 100; ++i) source += static_cast<char>('A' + i % 26);
  for (std::size_t length = 0; length <= 90; ++length) {
    for (std::size_t offset : {0, 1, 7}) {
      SCOPED_TRACE("length " + std::to_string(length) + " at " + std::to_string(offset));
      const std::string from = source.substr(offset, length);
      std::string copied(length + 2 * kGuard, '*');
      CopyShort(copied.data() + kGuard, from.data(), length);
      EXPECT_EQ(copied, std::string(kGuard, '*') + from + std::string(kGuard, '*'));
      std::string blanked(length + 2 * kGuard, '*');
      FillBlanks(blanked.data() + kGuard, length);
      EXPECT_EQ(blanked,
                std::string(kGuard, '*') + std::string(length, ' ') + std::string(kGuard, '*'));
    }
  }
}

}  // namespace
}  // namespace tallymore
