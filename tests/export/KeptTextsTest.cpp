#include "export/KeptTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tallymore {
namespace {

// Views of kept texts stay good as more are kept, short and long, and after a move.
TEST(KeptTextsTest, AViewOfAKeptTextOutlivesEveryLaterKeepAndAMove) {
  KeptTexts texts;
  std::vector<std::string> kept;
  std::vector<std::string_view> views;
  for (int i = 0; i < 3000; ++i) {
    std::string text(static_cast<std::size_t>(i % 7 == 0 ? 1000 + i : i % 40), 'A' + i % 26);
    views.push_back(texts.Keep(text));
    kept.push_back(std::move(text));
  }
  EXPECT_TRUE(texts.Keep("").empty());
  KeptTexts moved = std::move(texts);
  views.push_back(moved.Keep("AFTER THE MOVE"));
  kept.push_back("AFTER THE MOVE");
  for (std::size_t i = 0; i < kept.size(); ++i) ASSERT_EQ(views[i], kept[i]) << i;
}

}  // namespace
}  // namespace tallymore
