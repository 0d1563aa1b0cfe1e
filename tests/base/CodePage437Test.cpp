// Code page 437: every code against tables made outside the program, the way back, and UTF-8
// text.
#include "base/CodePage437.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace tallymore {
namespace {

TEST(CodePage437, KnownCodesShowAsTheirCharacters) {
  const struct {
    unsigned char code;
    char32_t ch;
  } kCases[] = {
      {0, U' '},        {1, U'\u263A'},   {9, U'\u25CB'},   {31, U'\u25BC'},  {32, U' '},
      {65, U'A'},       {127, U'\u2302'}, {128, U'\u00C7'}, {130, U'\u00E9'}, {156, U'\u00A3'},
      {179, U'\u2502'}, {196, U'\u2500'}, {201, U'\u2554'}, {219, U'\u2588'}, {225, U'\u00DF'},
      {227, U'\u03C0'}, {241, U'\u00B1'}, {255, U'\u00A0'},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Cp437ToUnicode(c.code), c.ch) << int{c.code};
  }
}

// Code -> UTF-8 character from the fixture files of tests/data: codes 20 to 7E and 80 to FF
// as iconv converts them, the graphic characters of 01 to 1F and 7F from the Unicode mapping.
std::map<int, std::string> FixtureCharacters() {
  std::map<int, std::string> characters;
  for (const char* name : {"cp437-iconv.txt", "cp437-graphics.txt"}) {
    std::ifstream in(std::string(TALLYMORE_TEST_DATA) + "/" + name);
    EXPECT_TRUE(in) << name;
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      const int code = std::stoi(line.substr(0, 2), nullptr, 16);
      EXPECT_TRUE(characters.emplace(code, line.substr(3)).second) << name << ": " << line;
    }
  }
  return characters;
}

TEST(CodePage437, EveryCodeShowsAsTheCharacterOfTheIndependentTables) {
  const std::map<int, std::string> expected = FixtureCharacters();
  ASSERT_EQ(expected.size(), 255u);  // every code but NUL, which shows as a blank
  EXPECT_EQ(Cp437ToUnicode(0), U' ');
  for (const auto& [code, utf8] : expected) {
    std::string shown;
    AppendUtf8(shown, Cp437ToUnicode(static_cast<unsigned char>(code)));
    EXPECT_EQ(shown, utf8) << "code " << code;
  }
}

TEST(CodePage437, EveryCodeFromThirtyTwoComesBackFromItsCharacter) {
  for (int code = 32; code < 256; ++code) {
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<unsigned char>(code))), code) << code;
  }
  for (int code = 1; code < 32; ++code) {
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<unsigned char>(code))), code) << code;
  }
  EXPECT_EQ(UnicodeToCp437(U' '), 32);
  EXPECT_EQ(UnicodeToCp437(U'\u20AC'), std::nullopt);  // the euro sign is not in it
  EXPECT_EQ(UnicodeToCp437(U'\u00C0'), std::nullopt);
  EXPECT_EQ(UnicodeToCp437(U'\U0001F600'), std::nullopt);
}

TEST(CodePage437, TextsBecomeUtf8AndKeepTheirLayoutControls) {
  EXPECT_EQ(Cp437ToUtf8(""), "");
  EXPECT_EQ(Cp437ToUtf8("CAF\x82 \xE1"), "CAF\xC3\xA9 \xC3\x9F");
  EXPECT_EQ(Cp437ToUtf8("\xC4\xC4\xB3"), "\xE2\x94\x80\xE2\x94\x80\xE2\x94\x82");
  EXPECT_EQ(Cp437ToUtf8(std::string("A\0B\x01", 4)), "A B\xE2\x98\xBA");
  EXPECT_EQ(Cp437ToUtf8("L1\r\n\fL2\tX\n"), "L1\r\n\fL2\tX\n");

  std::string out;
  AppendUtf8(out, U'\U0001F600');
  EXPECT_EQ(out, "\xF0\x9F\x98\x80");
}

TEST(CodePage437, Utf8TextsBecomeCodePageTextsOrNothing) {
  // Every code but the layout controls comes back from the character it shows as.
  for (int code = 1; code < 256; ++code) {
    if (code == '\t' || code == '\n' || code == '\f' || code == '\r') continue;
    const std::string text(1, static_cast<char>(code));
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(text)), text) << code;
  }
  EXPECT_EQ(Utf8ToCp437("31. M\xC3\x84RZ"), "31. M\x8ERZ");
  EXPECT_EQ(Utf8ToCp437("5 \xE2\x82\xAC"), std::nullopt);  // the euro sign is not in it
  EXPECT_EQ(Utf8ToCp437("\xC3"), std::nullopt);            // cut short
  EXPECT_EQ(Utf8ToCp437("\xC3("), std::nullopt);           // not a continuation byte
  EXPECT_EQ(Utf8ToCp437("\xFF"), std::nullopt);
}

}  // namespace
}  // namespace tallymore
