/*
 * Cuts sample command lines with SplitCommandWords and checks the words, values and errors it
 * hands back. The caller's list of options that take a value decides whether an option draws in
 * the argument after it.
 */
#include "books/CommandWords.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tallymore {
namespace {

TEST(CommandWords, OptionsTakeTheirValueEitherWayAndOtherWordsStandAsGiven) {
  std::vector<CommandWord> words;
  std::string error;
  ASSERT_TRUE(SplitCommandWords({"--date", "04/01/26", "--capital=30", "1", "--help", "-", "2"},
                                {"--date", "--capital"}, words, error));
  // Seven arguments give six words, because "--date" is in the list and takes "04/01/26" along.
  // The size is asserted since the lines below index up to 5.
  ASSERT_EQ(words.size(), 6u);
  EXPECT_EQ(words[0].word, "--date");
  EXPECT_EQ(words[0].value, "04/01/26");
  EXPECT_EQ(words[1].word, "--capital");
  EXPECT_EQ(words[1].value, "30");
  EXPECT_EQ(words[1].given, "--capital=30");
  EXPECT_EQ(words[2].word, "1");
  EXPECT_EQ(words[3].value, std::nullopt);  // --help takes none
  EXPECT_EQ(words[4].word, "-");
  EXPECT_EQ(words[5].word, "2");
  // "=" gives a value to any option, so that a command can refuse one it does not take.
  ASSERT_TRUE(SplitCommandWords({"--help=yes"}, {}, words, error));
  // The vector still held the six words of the first split, so "--help" in front shows that a
  // split replaces them.
  EXPECT_EQ(words[0].word, "--help");
  EXPECT_EQ(words[0].value, "yes");
}

TEST(CommandWords, AnOptionWithoutItsValueIsRefused) {
  std::vector<CommandWord> words;
  std::string error;
  EXPECT_FALSE(SplitCommandWords({"1", "--date"}, {"--date"}, words, error));
  EXPECT_EQ(error, "--date needs a value");
}

}  // namespace
}  // namespace tallymore
