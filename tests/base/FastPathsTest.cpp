// The fast path of NumericValue (QuickValue, which reads the commonest stored texts without the
// full number syntax) pinned against the plain path, ParseNumber, over many generated texts and
// stored amounts: both must give the same double, bit for bit (a negative zero included). The
// fast path of AccountIndex is pinned against its plain path over the same texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <string>

#include "base/AccountIndex.h"
#include "base/NumberForms.h"

namespace tallymore {
namespace {

// Texts of the forms the fast paths take, their near misses, and arbitrary bytes.
class TextGenerator {
 public:
  explicit TextGenerator(std::uint64_t seed) : random_(seed) {}

  std::string Next() {
    switch (Pick(4)) {
      case 0:
        return TwoCharacters();
      case 1:
        return NumberLike();
      case 2:
        return FromAlphabet();
      default:
        return Bytes();
    }
  }

 private:
  std::size_t Pick(std::size_t n) { return static_cast<std::size_t>(random_() % n); }
  char Digit() { return static_cast<char>('0' + Pick(10)); }

  // Account numbers: two digits mostly, sometimes a blank, sign, point or letter.
  std::string TwoCharacters() {
    static const std::string kOthers = " -+.E&%\t\0A9";
    auto one = [&] { return Pick(4) ? Digit() : kOthers[Pick(kOthers.size())]; };
    return {one(), one()};
  }

  // Blanks, a sign, up to 17 digits with a point somewhere, blanks inside, and what may
  // follow a number (a letter, an exponent, a type mark, a NUL, a tab).
  std::string NumberLike() {
    std::string text(Pick(3), ' ');
    if (Pick(3) == 0) text += Pick(2) ? '-' : '+';
    const std::size_t digits = Pick(18);
    const std::size_t point = Pick(digits + 2);
    for (std::size_t i = 0; i < digits; ++i) {
      if (i == point) text += '.';
      if (Pick(12) == 0) text += ' ';
      text += Pick(5) ? Digit() : '0';
    }
    if (point == digits) text += '.';
    static const char* const kEndings[] = {"",  "",  "",  " ",    "   ", "A",  "E5", "e-3", "D2",
                                           "%", "!", "#", "&H1F", "\t",  "\n", "1",  ",5"};
    text += kEndings[Pick(std::size(kEndings))];
    if (Pick(8) == 0) text += std::string(1, '\0') + "7";
    return text;
  }

  // Any arrangement of the characters the number syntax knows.
  std::string FromAlphabet() {
    static const std::string kAlphabet =
        std::string("0123456789 .+-eEdD&hHoO%!#\t\n,xA", 32) + std::string(1, '\0');
    std::string text;
    for (std::size_t n = Pick(20); n > 0; --n) text += kAlphabet[Pick(kAlphabet.size())];
    return text;
  }

  std::string Bytes() {
    std::string text;
    for (std::size_t n = Pick(12); n > 0; --n) text += static_cast<char>(Pick(256));
    return text;
  }

  std::mt19937_64 random_;
};

TEST(FastPathsTest, NumericValueGivesWhatTheFullNumberSyntaxGives) {
  TextGenerator texts(20260311);
  constexpr int kTexts = 1000000;
  int mismatches = 0;
  for (int i = 0; i < kTexts && mismatches < 10; ++i) {
    const std::string text = texts.Next();
    const double fast = NumericValue(text);
    const double plain = ParseNumber(text, NumberKind::Double).value;
    if (std::bit_cast<std::uint64_t>(fast) != std::bit_cast<std::uint64_t>(plain)) {
      ++mismatches;
      ADD_FAILURE() << "\"" << text << "\": " << fast << " against " << plain;
    }
  }
}

// Amount fields as the store rule leaves them (whole digits, a point and up to two decimals,
// blanks to the field's width, from 6 to 18 wide), and their near misses: a third decimal, a
// second point, a blank, a sign, a letter or a neighbour of the digits among or before them,
// more digits than the fast path takes, no whole digits, a NUL or a tab in the blanks, and
// more of the number after the blanks (a digit, a point, a sign, an exponent).
std::string StoredAmount(std::mt19937_64& random) {
  const auto pick = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  std::string text;
  if (pick(4) == 0) text += "- +"[pick(3)];
  const std::size_t whole = pick(8) == 0 ? pick(17) : pick(9);
  for (std::size_t i = 0; i < whole; ++i) text += static_cast<char>('0' + pick(10));
  if (pick(5) != 0) {
    text += '.';
    const std::size_t decimals = pick(6) == 0 ? 3 : pick(3);
    for (std::size_t i = 0; i < decimals; ++i) text += static_cast<char>('0' + pick(10));
  }
  if (pick(6) == 0 && !text.empty()) {
    // The neighbours of the digits, a sign, and a digit's code with its high bit set.
    static const std::string kOdd = std::string(" .AE%&\t", 8) + std::string(1, '\0') + "/:-+\xB5";
    text.insert(pick(text.size() + 1), 1, kOdd[pick(kOdd.size())]);
  }
  // The journal's amount field, or a field of another width the fast path reads eight
  // characters at a time (8 to 16) or one at a time.
  const std::size_t width = pick(2) == 0 ? 10 : 6 + pick(13);
  if (pick(10) != 0 && text.size() < width) text.resize(width, ' ');
  if (pick(8) == 0 && !text.empty()) {
    static const std::string kAfterBlanks = "7.-E";
    text[text.size() - 1 - pick(std::min<std::size_t>(text.size(), 3))] =
        kAfterBlanks[pick(kAfterBlanks.size())];
  }
  return text;
}

TEST(FastPathsTest, StoredAmountsGiveWhatTheFullNumberSyntaxGives) {
  std::mt19937_64 random(20260314);
  int mismatches = 0;
  for (int i = 0; i < 300000 && mismatches < 10; ++i) {
    const std::string text = StoredAmount(random);
    const double fast = NumericValue(text);
    const double plain = ParseNumber(text, NumberKind::Double).value;
    if (std::bit_cast<std::uint64_t>(fast) != std::bit_cast<std::uint64_t>(plain)) {
      ++mismatches;
      ADD_FAILURE() << "\"" << text << "\": " << fast << " against " << plain;
    }
  }
}

TEST(FastPathsTest, AccountIndexGivesWhatRoundingTheNumericValueGives) {
  TextGenerator texts(20260315);
  int mismatches = 0;
  for (int i = 0; i < 300000 && mismatches < 10; ++i) {
    const std::string text = texts.Next();
    const long fast = AccountIndex(text, Path::Fast);
    const long plain = AccountIndex(text, Path::Plain);
    if (fast != plain) {
      ++mismatches;
      ADD_FAILURE() << "\"" << text << "\": " << fast << " against " << plain;
    }
  }
}

}  // namespace
}  // namespace tallymore
