#include "export/ExportOutput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace tallymore {
namespace {

// The sink gets the bytes in order, in pieces no longer than the buffer but for a text put
// that is longer itself, and each piece as full as the lines let it be.
TEST(ExportOutputTest, TheSinkTakesEveryByteInOrderInBoundedPieces) {
  std::vector<std::string> pieces;
  std::string expected;
  {
    ExportOutput out([&pieces](std::string_view piece) { pieces.emplace_back(piece); });
    for (int line = 0; line < 5000; ++line) {
      const std::string text = "LINE " + std::to_string(line) + std::string(line % 50, '.') + "\n";
      if (line % 2 == 0) {
        char* to = out.Room(text.size() + 100);  // asks for more than it writes
        std::memcpy(to, text.data(), text.size());
        out.Wrote(to + text.size());
      } else {
        out.Put(text);
      }
      expected += text;
    }
    const std::string longText(3 * ExportOutput::kSize, 'L');
    out.Put(longText);
    expected += longText;
    out.Put("END\n");
    expected += "END\n";
    out.Finish();
    out.Finish();  // nothing more to hand on
  }
  std::string got;
  for (const std::string& piece : pieces) {
    EXPECT_FALSE(piece.empty());
    if (piece.size() != 3 * ExportOutput::kSize) {
      EXPECT_LE(piece.size(), ExportOutput::kSize);
    }
    got += piece;
  }
  EXPECT_EQ(got, expected);
  // No piece went out while its line would still have fitted in the buffer.
  EXPECT_LT(pieces.size(), 2 + expected.size() / (ExportOutput::kSize - 160));
}

}  // namespace
}  // namespace tallymore
