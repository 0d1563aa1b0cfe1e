// The copying range checks, a vector or a word at a time, pinned against the plain copy and
// its byte-by-byte check, over generated texts of every length from 0 to 80 (short ones as
// words and halves, long ones as vectors with an overlapping last one) with the bytes at and
// just beyond each range's ends at every position (where a borrow or a carry between bytes
// could go wrong), and over arbitrary bytes. The copy must be the text, and nothing beside it
// may change.
#include "base/ByteRanges.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace tallymore {
namespace {

TEST(ByteRanges, WordChecksAgreeWithTheByteByByteChecks) {
  const struct {
    unsigned char low, high;
  } ranges[] = {{32, 126}, {32, 127}, {1, 127}, {128, 127}, {48, 57}};
  std::mt19937 random(8);
  for (const auto& range : ranges) {
    // The bytes each side of both ends, and the extremes.
    const unsigned char edges[] = {0,
                                   1,
                                   static_cast<unsigned char>(range.low - 1),
                                   range.low,
                                   static_cast<unsigned char>(range.low + 1),
                                   static_cast<unsigned char>(range.high - 1),
                                   range.high,
                                   static_cast<unsigned char>(range.high + 1),
                                   127,
                                   128,
                                   255};
    for (int round = 0; round < 20000; ++round) {
      std::string text(random() % 81, 'A');
      for (char& c : text) {
        c = static_cast<char>(random() % 3 == 0 ? edges[random() % std::size(edges)]
                                                : range.low + random() % 2);
      }
      if (round % 2 == 0) {
        // Mostly inside, so that a single byte outside decides.
        for (char& c : text) c = static_cast<char>(range.low);
        if (!text.empty()) text[random() % text.size()] = static_cast<char>(edges[random() % 11]);
      }
      if (round % 7 == 0) {
        for (char& c : text) c = static_cast<char>(random());
      }
      SCOPED_TRACE(::testing::Message() << "range " << int{range.low} << " to " << int{range.high}
                                        << ", round " << round);
      // The copy goes between guard bytes that must stay as they are.
      const std::string guard(8, '\x5A');
      std::string to = guard + std::string(text.size(), '\0') + guard;
      std::string plain = to;
      ASSERT_EQ(CopyAllBytesAtLeast(to.data() + guard.size(), text, range.low),
                CopyAllBytesAtLeastPlain(plain.data() + guard.size(), text, range.low));
      ASSERT_EQ(to, guard + text + guard);
      ASSERT_EQ(plain, to);
      if (range.low <= range.high && range.low <= 128) {
        to = guard + std::string(text.size(), '\0') + guard;
        ASSERT_EQ(
            CopyAllBytesWithin(to.data() + guard.size(), text, range.low, range.high),
            CopyAllBytesWithinPlain(plain.data() + guard.size(), text, range.low, range.high));
        ASSERT_EQ(to, guard + text + guard);
      }
    }
  }
}

}  // namespace
}  // namespace tallymore
