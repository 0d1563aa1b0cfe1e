// Pictures: numeric fields with their rounding and overflow forms, text fields, and how a
// picture serves a list of items.
#include "base/Picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tallymore {
namespace {

using Items = std::vector<PictureItem>;

PictureItem Single(double value) { return PictureNumber{value, NumberKind::Single}; }
PictureItem Integer(double value) { return PictureNumber{value, NumberKind::Integer}; }

struct Case {
  std::string picture;
  Items items;
  std::string expected;
};

void ExpectLayouts(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE("picture \"" + c.picture + "\", expected \"" + c.expected + "\"");
    EXPECT_EQ(FormatPicture(c.picture, c.items), c.expected);
  }
}

TEST(PictureNumbers, FitTheFieldOrOverflowWithAPercentSign) {
  ExpectLayouts({
      {"######.##", {Num(1234.5)}, "  1234.50"},
      {"######.##", {Num(-5)}, "    -5.00"},
      {"######.##", {Num(0.5)}, "     0.50"},
      {"######.##", {Num(0)}, "     0.00"},
      {"######.##", {Num(999999.994)}, "999999.99"},
      {"######.##", {Num(999999.996)}, "%1000000.00"},
      {"######.##", {Num(1234567)}, "%1234567.00"},
      {"######.##", {Num(-123456)}, "%-123456.00"},
      {"######.##", {Num(-12345.678)}, "-12345.68"},
      {"######.##", {Num(-1234567.891)}, "%-1234567.89"},
      {"######.##", {Num(1234567890)}, "%1234567890.00"},  // four more: still whole
      {"######.##", {Num(12345678901.23)}, "% 12345.68D+06"},
      {"######.##", {Num(-12345678901.23)}, "%-12345.68D+06"},
      {"######.##", {Single(12345678901.23)}, "% 12345.68E+06"},
      {"######.##", {Num(99999999999.999)}, "% 10000.00D+07"},  // the rounding carries
      {"######.##", {Num(-0.001)}, "    -0.00"},
      {"######.##", {Num(0.125)}, "     0.13"},
      {"######.##", {Num(0.05)}, "     0.05"},
      {"######.##", {Num(-0.06)}, "    -0.06"},
      {"######.##", {Num(0.004)}, "     0.00"},
      {"######.##", {Num(0.005)}, "     0.01"},
      {"#.####", {Num(0.00123)}, "0.0012"},
      {"##.###", {Num(-0.0005)}, "-0.001"},
      {"######.##", {Num(-0.125)}, "    -0.13"},
      {"######.##", {Num(1.005)}, "     1.01"},  // the double just below 1.005
      {"######.##", {Num(2.675)}, "     2.68"},
      {"######.##", {Num(1e300)}, "% 10000.00D+296"},
      {"#######.##", {Num(-123456.5)}, "-123456.50"},
      {"###", {Num(5)}, "  5"},
      {"###", {Num(2.5)}, "  3"},
      {"###", {Num(-2.5)}, " -3"},
      {"###", {Num(999)}, "999"},
      {"###", {Num(1000)}, "%1000"},
      {"###", {Num(12345678)}, "% 12D+06"},
      {"###", {Integer(-32768)}, "%-32768"},
      {"##", {Num(-5)}, "-5"},
      {"##", {Num(0)}, " 0"},
      {"##", {Num(100)}, "%100"},
      {"##", {Num(-0.4)}, "-0"},
      {"#", {Num(123456)}, "% 1D+05"},
      {"#.##", {Num(-0.5)}, "-.50"},  // no free position for the 0
      {"#.##", {Num(0.5)}, "0.50"},
      {"###    ", {Num(7)}, "  7    "},
      {"###    ", {Num(1000)}, "%1000    "},
  });
}

TEST(PictureNumbers, AreRoundedTo15DigitsBeforeTheDecimals) {
  // A thousand two-decimal amounts added as doubles always show their exact sum in cents.
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::int64_t> cents(-9999999, 9999999);
    double sum = 0;
    std::int64_t exactCents = 0;
    for (int i = 0; i < 1000; ++i) {
      const std::int64_t amount = cents(random);
      exactCents += amount;
      sum += static_cast<double>(amount) / 100;  // the double nearest the amount
    }
    const std::int64_t whole = std::abs(exactCents) / 100;
    std::string expected = (exactCents < 0 ? "-" : "") + std::to_string(whole) + "." +
                           std::to_string(100 + std::abs(exactCents) % 100).substr(1);
    expected.insert(0, 13 - expected.size(), ' ');
    SCOPED_TRACE(seed);
    EXPECT_EQ(FormatPicture("##########.##", {Num(sum)}), expected);
  }
}

// The 15 digits at the edges of the magnitudes a ledger holds (1E-5 to 1E15) and just beyond
// them, where the rounding carries into a new digit, and at exact halves of the last digit.
TEST(PictureNumbers, KeepFifteenDigitsAtTheEdgesOfTheirMagnitudes) {
  ExpectLayouts({
      {"#.#######", {Num(0.00001)}, "0.0000100"},
      {"#.#######", {Num(0.0000099999999999999995)}, "0.0000100"},
      {"#.##################", {Num(0.00001)}, "0.000010000000000000"},
      {"################.##", {Num(999999999999999.9)}, "1000000000000000.00"},
      {"################.##", {Num(1e15)}, "1000000000000000.00"},
      {"################.##", {Num(99999999999999.95)}, " 100000000000000.00"},
      {"##.################", {Num(0.1)}, " 0.1000000000000000"},
      {"#####.##", {Num(1234.565)}, " 1234.57"},
      {"#####.##", {Num(-1234.565)}, "-1234.57"},
      {"###.###", {Num(0.0005)}, "  0.001"},
  });
}

// A text item is a view of the caller's characters; one of a temporary string would dangle,
// and does not compile.
static_assert(std::is_constructible_v<PictureItem, const std::string&>);
static_assert(std::is_constructible_v<PictureItem, std::string_view>);
static_assert(!std::is_constructible_v<PictureItem, std::string>);
static_assert(!std::is_constructible_v<PictureText, std::string&&>);

TEST(PictureTexts, AreLeftJustifiedAndCutToTheField) {
  ExpectLayouts({
      {"\\       \\", {"AB"}, "AB       "},
      {"\\       \\", {"ABCDEFGHIJKL"}, "ABCDEFGHI"},
      {"\\       \\", {"ONE", "TWO"}, "ONE      TWO      "},
      {"\\                   \\", {"CASH"}, "CASH" + std::string(17, ' ')},
      {"\\\\", {"XYZ"}, "XY"},
      {"\\", {"A"}, "\\"},  // a lone backslash is no field
      {"\\ x\\ #", {"A"}, "\\ x\\  "},
  });
}

// A text is copied into its field in chunks of 1, 2, 4, 8 or 16 characters that overlap, and
// the field's blanks go sixteen at a time: every length of text from none to beyond the
// widest field, in fields of 2 to 41 columns, with literals on both sides that must stay.
TEST(PictureTexts, OfEveryLengthAreCopiedWhole) {
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  for (std::size_t width = 2; width <= 41; ++width) {
    const std::string picture = "<\\" + std::string(width - 2, ' ') + "\\>";
    for (std::size_t size = 0; size <= 45; ++size) {
      const std::string text = letters.substr(0, size);
      std::string expected = text.substr(0, width);
      expected.resize(width, ' ');
      EXPECT_EQ(FormatPicture(picture, {text, text}), "<" + expected + "><" + expected + ">")
          << size << " characters in " << width << " columns";
    }
  }
}

TEST(PictureLayout, StartsOverAndStopsAfterTheLastItemsLiterals) {
  // clang-format off
  ExpectLayouts({
      {"A## B", {Num(1), Num(2)}, "A 1 BA 2 B"},
      {"## | ##", {Num(5)}, " 5 | "},
      {"  \\  \\  ######.##  ", {"CASH", Num(12.5)}, "  CASH      12.50  "},
      {"  \\  \\  ######.##  ", {"CASH", Num(12.5), "BANK"},
       "  CASH      12.50    BANK  "},
      // An item that does not suit its field leaves the field blank.
      {"##.# \\  \\", {"AB", Num(3)}, std::string(9, ' ')},
      {"###.", {Num(4)}, "  4."},  // a point without # after it is a literal
      {"NO FIELDS", {Num(4)}, "NO FIELDS"},
      {"######.##", {}, ""},
  });
  // clang-format on
}

// A picture of one numeric field laid out for one number at a time gives the characters the
// whole machinery gives, the overflow forms included; other pictures are refused.
TEST(PictureOneNumber, LaysOutWhatFormatPictureLaysOut) {
  const std::vector<std::string> pictures = {"######.##     ", "              #######.##     ",
                                             "#######.##   ",  "##",
                                             "  #.####  x",    "###"};
  const std::vector<double> values = {0,     -0.0,  5,   -5,         1234.565, 0.005, 999999.996,
                                      -1e10, 1e300, 2.5, 12345678.9, -0.4,     1e-9};
  for (const std::string& picture : pictures) {
    const OneNumberPicture one(picture);
    for (double value : values) {
      for (NumberKind kind : {NumberKind::Double, NumberKind::Single}) {
        std::string out = "AT";
        one.Append(value, kind, out);
        SCOPED_TRACE(picture + " " + std::to_string(value));
        const std::string expected = FormatPicture(picture, {PictureNumber{value, kind}});
        EXPECT_EQ(out, "AT" + expected);
        // Write gives the same characters and writes nothing beyond its most characters.
        std::string buffer(one.MostChars() + 8, '@');
        const char* end = one.Write(value, kind, buffer.data());
        EXPECT_EQ(std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())),
                  expected);
        EXPECT_EQ(buffer.substr(one.MostChars()), std::string(8, '@'));
      }
    }
  }
  for (const char* notOne : {"NO FIELDS", "## ##", "\\  \\", "##\\  \\"}) {
    EXPECT_THROW(OneNumberPicture{notOne}, std::invalid_argument) << notOne;
  }
}

// A picture split once lays out what the picture's text lays out, for the reports' pictures
// and others, with any number of items of either kind (in fields of the other kind too).
TEST(PictureSplitOnce, LaysOutWhatFormatPictureLaysOut) {
  const std::vector<std::string> pictures = {
      "###    \\       \\\\                   \\######.##     \\       \\\\       \\",
      "##         ",
      "#######.##   ",
      "###   \\      \\ \\                   \\   ",
      "######.##",
      "A## B",
      "NO FIELDS",
      "\\ \\.##.#",
      "#.####  x"};
  std::mt19937 random(424242);
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (const std::string& picture : pictures) {
    const PictureLayout layout(picture);
    for (int round = 0; round < 2000; ++round) {
      Items items(below(9));
      std::vector<std::string> texts(items.size());  // what the text items are views of
      for (std::size_t i = 0; i < items.size(); ++i) {
        PictureItem& item = items[i];
        if (below(2)) {
          texts[i].assign(below(30), static_cast<char>('A' + below(26)));
          item = texts[i];
        } else {
          const double cents =
              static_cast<double>(static_cast<int>(random() % 2000000001) - 1000000000);
          item = PictureNumber{cents / (below(3) ? 100 : 7), NumberKind::Double};
        }
      }
      std::string out = "AT";
      layout.Append(items, out);
      ASSERT_EQ(out, "AT" + FormatPicture(picture, items)) << picture << ", round " << round;
    }
  }
}

// AppendPicture adds to what the string holds, and a picture used for many items in turn
// lays out lines longer than the stack buffer.
TEST(PictureLayout, AppendsAndLaysOutLongLines) {
  std::string out = "KEPT";
  AppendPicture("##.#|", {Num(1.25), Num(-3)}, out);
  EXPECT_EQ(out, "KEPT 1.3|-3.0|");
  const Items many(200, Num(123456));
  std::string expected;
  for (int i = 0; i < 200; ++i) expected += "%123456 ";
  EXPECT_EQ(FormatPicture("## ", many), expected);
}

}  // namespace
}  // namespace tallymore
