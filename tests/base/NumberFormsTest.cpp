// The number syntax (ParseNumber, NumericValue), the text form of a number (NumberText) and
// the rounding helpers.
#include "base/NumberForms.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace tallymore {
namespace {

// Checks number reading and writing in two ways: tables of hand-written cases, and random texts
// compared with strtod from the C library. The kinds named here serve all the tables, because the
// kind changes the expected result. Values are compared exactly, never within a tolerance, so a
// result one bit off fails.
constexpr auto kInteger = NumberKind::Integer;
constexpr auto kSingle = NumberKind::Single;
constexpr auto kDouble = NumberKind::Double;

TEST(NumberFormsParse, ReadsTheNumberAtTheFrontOfAText) {
  struct Case {
    // A std::string rather than a character pointer, so that a case can hold a NUL: the last one
    // is five characters long with the NUL at offset 2.
    std::string text;
    // The same text can give different values by kind: 16777217 becomes 16777216 as a single, and
    // 1E-40 becomes 0, while the integer kind leaves 2.5 unrounded.
    NumberKind kind;
    double value;
    // Offset just past the last character that belongs to the number. Blanks inside count and a
    // type mark counts, but trailing blanks do not: "1 2" ends at 3, "12%" at 3, and the 15
    // characters of " - 1 . 5 E + 2 " at 14.
    std::size_t end;
    // When set, the value is kOverflowMagnitude with the number's sign. The limit itself already
    // overflows: 1.7E38 does, 1.6999999E38 does not. Hexadecimal and octal numbers are signed
    // 16-bit values, so &HFFFF is -1 and &H10000 overflows.
    bool overflow;
  };
  // clang-format off
  const Case cases[] = {
      {"1 2", kDouble, 12, 3, false},
      {"1E2", kDouble, 100, 3, false},
      {"1e3", kDouble, 1000, 3, false},
      {"1D3", kDouble, 1000, 3, false},
      {"1E", kDouble, 1, 2, false},  // E without digits is exponent 0
      {"1E+", kDouble, 1, 3, false},
      {"2.5E-1", kDouble, 0.25, 6, false},
      {" - 1 . 5 E + 2 ", kDouble, -150, 14, false},
      {"+5", kDouble, 5, 2, false},
      {".5", kDouble, 0.5, 2, false},
      {"5.", kDouble, 5, 2, false},
      {"12%", kDouble, 12, 3, false},
      {"12!", kDouble, 12, 3, false},
      {"12#X", kDouble, 12, 3, false},
      {"1E3#%", kDouble, 1000, 4, false},  // only one type mark
      {"12AB", kDouble, 12, 2, false},
      {"1,000", kDouble, 1, 1, false},
      {"1.2.3", kDouble, 1.2, 3, false},
      {"1E3E4", kDouble, 1000, 3, false},
      {"5-", kDouble, 5, 1, false},
      {"ABC", kDouble, 0, 0, false},
      {"$5", kDouble, 0, 0, false},
      {"", kDouble, 0, 0, false},
      {"-", kDouble, 0, 1, false},
      {"E5", kDouble, 0, 0, false},  // an exponent needs a number before it
      {"&H10", kDouble, 16, 4, false},
      {"&h1f", kDouble, 31, 4, false},
      {"& H 1 0", kDouble, 16, 7, false},
      {"&HFFFF", kDouble, -1, 6, false},
      {"&H8000", kDouble, -32768, 6, false},
      {"&H7FFF", kDouble, 32767, 6, false},
      {"&O17", kDouble, 15, 4, false},
      {"&17", kDouble, 15, 3, false},
      {"&18", kDouble, 1, 2, false},
      {"&HG", kDouble, 0, 2, false},
      {"&H10%", kDouble, 16, 5, false},
      {"&H10000", kDouble, kOverflowMagnitude, 7, true},
      {"&O200000", kDouble, kOverflowMagnitude, 8, true},
      {"1.7E38", kDouble, kOverflowMagnitude, 6, true},
      {"1.7E38", kSingle, kOverflowMagnitude, 6, true},
      {"1.6999999E38", kDouble, 1.6999999e38, 12, false},
      {"-1E50", kDouble, -kOverflowMagnitude, 5, true},
      {"9E99999999999999999999", kDouble, kOverflowMagnitude, 22, true},
      {"1E-400", kDouble, 0, 6, false},
      {"1E-40", kSingle, 0, 5, false},  // too small for a single
      {"-1E-400", kDouble, 0, 7, false},
      {"0.1", kDouble, 0.1, 3, false},
      {"0.1", kSingle, static_cast<double>(0.1f), 3, false},
      {"16777217", kSingle, 16777216, 8, false},
      {"2.5", kInteger, 2.5, 3, false},  // the integer kind is rounded by the reply
      {"1" + std::string(300, '0') + "E-300", kDouble, 1, 306, false},
      {"." + std::string(300, '0') + "1E301", kDouble, 1, 306, false},
      {std::string("12\0" "34", 5), kDouble, 12, 2, false},  // a NUL ends the text
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ParsedNumber number = ParseNumber(c.text, c.kind);
    // Equality treats -0.0 and 0 as the same, so the sign of a zero, as from -1E-400, is not
    // checked.
    EXPECT_EQ(number.value, c.value);
    EXPECT_EQ(number.end, c.end);
    EXPECT_EQ(number.overflow, c.overflow);
  }
}

TEST(NumberFormsNumericValue, IgnoresWhatFollowsTheNumberAndNeverOverflows) {
  // NumericValue returns only a double, so an overflow shows up as the clamped magnitude, and a
  // text without a number gives the same 0 as a real zero.
  const std::pair<std::string, double> cases[] = {
      {"12.50      ", 12.5},
      {"12.5      ", 12.5},
      {" -7", -7},
      {"12AB", 12},
      {"1,000", 1},
      {"ABC", 0},
      {"$12.50", 0},
      {"", 0},
      {std::string(10, '\0'), 0},
      {"05", 5},
      {"5 ", 5},
      {"1E50", kOverflowMagnitude},
      {"-1E50", -kOverflowMagnitude},
      {"&HFFFF", -1},
      {"1234567.89", 1234567.89},
  };
  for (const auto& [text, value] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(NumericValue(text), value);
  }
}

// Well-formed numbers of many digits and exponents read as the double nearest them, the same
// as the C library's conversion of the same characters.
TEST(NumberFormsNumericValue, ReadsDecimalNumbersAsTheNearestDouble) {
  // The fixed seed starts every run from the same state, so a failing text can be met again.
  std::mt19937 random(20240611);
  // Gives exactly count digits, leading zeros included, and an empty string for a count of 0.
  auto digits = [&](int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += static_cast<char>('0' + random() % 10);
    return s;
  };
  for (int i = 0; i < 20000; ++i) {
    std::string text = random() % 2 ? "-" : "";
    text += digits(random() % 25);
    if (random() % 2) text += "." + digits(random() % 25);
    // Both digit runs may come out empty, leaving "", "-", "." or "-.". The added 7 keeps the text
    // a well-formed number, such as "-.7".
    if (text.find_first_of("0123456789") == std::string::npos) text += "7";
    if (random() % 2) {
      // Exponents run from -59 to 59. With up to 24 digits before the point, magnitudes can pass
      // the overflow limit but stay far inside the range of a double.
      text += "E" + std::string(random() % 2 ? "-" : "") + std::to_string(random() % 60);
    }
    SCOPED_TRACE(text);
    // strtod takes its decimal point from the C locale in force, so this comparison relies on that
    // being a period.
    double expected = std::strtod(text.c_str(), nullptr);
    // Magnitudes below the smallest normal double are expected to read as 0. The nonzero texts
    // made here go down to about 1E-83, well above that.
    if (std::fabs(expected) < DBL_MIN) expected = 0;
    // strtod returns a value such as 1E60 as it is, while NumericValue stops at the limit and
    // keeps the sign.
    if (std::fabs(expected) >= kOverflowMagnitude) {
      expected = std::copysign(kOverflowMagnitude, expected);
    }
    // An ASSERT ends the test at the first mismatch instead of reporting up to 20000 of them.
    ASSERT_EQ(NumericValue(text), expected);
  }
}

// A plain amount is one NumericValue reads as the decimal number it spells (the C library's
// reading of the same characters); every other text, however NumericValue reads it, is not.
TEST(NumberFormsPlainAmount, IsSignDigitsAndOnePointWhichNumericValueReadsAsWritten) {
  for (const char* plain :
       {"1200", "1200.50   ", " -25.00", "+7", ".5", "5.", "0", "-0", "1234567890", "0.125"}) {
    SCOPED_TRACE(plain);
    EXPECT_TRUE(IsPlainAmount(plain));
    char* end = nullptr;
    const double spelled = std::strtod(plain, &end);
    // Only blanks may be left where strtod stopped. This shows that the value compared below comes
    // from the whole text and not just from its beginning.
    EXPECT_EQ(std::string(end).find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(NumericValue(plain), spelled);
  }
  // Some of these do have a numeric value, but not the one strtod gives: blanks inside a number
  // are skipped, so "5 0" reads as 50 where strtod reads 5. Exponents and type marks are refused
  // too, even where both readings agree.
  for (const char* other :
       {"",     "          ", "-",   ".",   "+.",      "1,000", "12.5.1", "1.5.3",
        "1E50", "1E3",        "1D2", "$5",  "$312.40", "5 0",   "&H10",   "12%",
        "5!",   "--5",        "5-",  "ABC", "E",       "\t5",   "5\n"})
    EXPECT_FALSE(IsPlainAmount(other)) << other;
  // The explicit lengths keep the NULs in the strings. Passed as a plain literal, the second text
  // would arrive as just "5".
  EXPECT_FALSE(IsPlainAmount(std::string(10, '\0')));
  EXPECT_FALSE(IsPlainAmount(std::string("5\0", 2)));
}

TEST(NumberFormsText, LaysOutTheDigitsInFixedOrExponentNotation) {
  struct Case {
    double value;
    NumberKind kind;
    std::string text;
  };
  // The first character is a blank or a minus sign. A single shows at most 7 significant digits
  // and a double 16, without trailing zeros. Fixed notation is kept while the rounded digits fit
  // in that many places: .0000001 fits a single, but .00000015 needs eight decimals and becomes
  // 1.5E-07. The exponent letter is E for a single and D for a double.
  const Case cases[] = {
      {5, kSingle, " 5"},
      {-12.5, kSingle, "-12.5"},
      {0.5, kSingle, " .5"},
      {0.05, kSingle, " .05"},
      {1000, kSingle, " 1000"},
      {12345678, kSingle, " 1.234568E+07"},
      {0.00000001, kSingle, " 1E-08"},
      {1.0 / 3, kDouble, " .3333333333333333"},
      {1e16, kDouble, " 1D+16"},
      {0, kSingle, " 0"},
      {-0.0, kDouble, " 0"},
      {42, kSingle, " 42"},
      {-1, kInteger, "-1"},
      {32767, kInteger, " 32767"},
      {-32768, kInteger, "-32768"},
      {0, kInteger, " 0"},
      {1234567, kSingle, " 1234567"},
      {1e7, kSingle, " 1E+07"},
      {0.1, kSingle, " .1"},
      {0.1 + 0.2, kDouble, " .3"},
      {0.00001, kSingle, " .00001"},
      {0.0000001, kSingle, " .0000001"},
      {0.00000015, kSingle, " 1.5E-07"},
      {1234567.5, kSingle, " 1234568"},
      // Exact ties: a first dropped digit of 5 rounds up, not to even.
      {1234566.5, kSingle, " 1234567"},
      {1234567890123456.5, kDouble, " 1234567890123457"},
      {99999999999999995.0, kDouble, " 1D+17"},
      {123456789012.5, kDouble, " 123456789012.5"},
      {-1e300, kDouble, "-1D+300"},
      {2.5e-5, kDouble, " .000025"},
      {1e-17, kDouble, " 1D-17"},
      {5e-324, kDouble, " 4.940656458412465D-324"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NumberText(c.value, c.kind), c.text);
  }
}

// NaN is written as zero, and an infinity as the overflow limit with its sign, so the text always
// holds digits.
TEST(NumberFormsText, NonFiniteValuesNeverBreakTheLayout) {
  EXPECT_EQ(NumberText(NAN, kDouble), " 0");
  EXPECT_EQ(NumberText(INFINITY, kDouble), " 1.7D+38");
  EXPECT_EQ(NumberText(-INFINITY, kSingle), "-1.7E+38");
}

TEST(NumberFormsRounding, RoundHalfAwayAndToSingle) {
  // 2.4999999999999996 is the double just below 2.5 and must go down to 2. 1e20 does not fit a
  // 64-bit integer, so the rounding must not pass through one.
  const std::pair<double, double> halfAway[] = {
      {2.5, 3}, {-2.5, -3}, {0.5, 1}, {-0.5, -1}, {2.4999999999999996, 2}, {-3.4, -3}, {1e20, 1e20},
  };
  for (const auto& [value, rounded] : halfAway) EXPECT_EQ(RoundHalfAway(value), rounded) << value;

  EXPECT_EQ(ToSingle(0.1), static_cast<double>(0.1f));
  // 16777217 is 2^24 + 1, halfway between two singles, and goes to the even one.
  EXPECT_EQ(ToSingle(16777217), 16777216);
  // Magnitudes below the smallest normal single, about 1.18E-38, become 0 rather than a subnormal.
  EXPECT_EQ(ToSingle(1e-40), 0);
  EXPECT_EQ(ToSingle(-1e-40), 0);
  EXPECT_EQ(ToSingle(1e39), 1e39);  // beyond the single range: left for the overflow test
}

TEST(NumberFormsDigits, RoundsExactDigitsHalfUp) {
  // The digits stand after a decimal point and the exponent scales them: 0.1 is 0.1000... times
  // 10^0. They are the exact expansion of the stored double, which is why 555 appears after the
  // zeros.
  const DecimalDigits tenth = ExactDigits(0.1);
  EXPECT_EQ(tenth.digits.substr(0, 20), "10000000000000000555");
  EXPECT_EQ(tenth.exponent, 0);
  // 999.96 rounds to 1000 at four digits. The carry runs through all the nines, trailing zeros are
  // dropped, and the exponent grows from 3 to 4, since 0.1 times 10^4 is 1000.
  const DecimalDigits r = RoundSignificant(ExactDigits(999.96), 4);
  EXPECT_EQ(r.digits, "1");
  EXPECT_EQ(r.exponent, 4);
  // An empty digit string stands for zero.
  EXPECT_EQ(RoundDecimals(ExactDigits(0.004), 2).digits, "");
  EXPECT_EQ(RoundDecimals(ExactDigits(0.005), 2).digits, "1");  // 0.005000000000000000104
  EXPECT_EQ(RoundDecimals(ExactDigits(0.125), 2).digits, "13");
  EXPECT_EQ(RoundDecimals(ExactDigits(0.6), 0).digits, "1");
  // The third decimal decides, and here it is 0. The first nonzero digit comes after it and must
  // not be taken for the deciding one.
  EXPECT_EQ(RoundDecimals(ExactDigits(0.0006), 2).digits, "");
}

}  // namespace
}  // namespace tallymore
