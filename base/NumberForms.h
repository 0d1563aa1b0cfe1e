// Number forms: the three kinds of numbers, the number syntax shared by numeric replies and
// NumericValue, and the text form of a number (NumberText).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/FastPaths.h"

namespace tallymore {

enum class NumberKind { Integer, Single, Double };

// Largest magnitude any kind holds; 1.7E38 and above is an overflow.
inline constexpr double kOverflowMagnitude = 1.7e38;

// What the number syntax read from the front of a text.
struct ParsedNumber {
  double value = 0;       // rounded to the kind asked for (Integer: not rounded here)
  std::size_t end = 0;    // just past the number's last character; 0 when there is none
  bool overflow = false;  // magnitude 1.7E38 or more, or &H/&O beyond 16 bits
};

// Reads a number from the front of text by the number syntax: blanks, tabs and line feeds
// are skipped anywhere; sign, digits, one point, E/D exponent, one type mark (% ! #); or
// &H hex, &O octal, & octal as a 16-bit two's-complement value. A NUL ends the text.
// The value is rounded to `kind` (Single rounds to float; Double and Integer keep double).
// On overflow `value` is +/- kOverflowMagnitude (the sign kept).
ParsedNumber ParseNumber(std::string_view text, NumberKind kind = NumberKind::Double);

// The numeric value of a stored or typed text, double precision: whatever follows the number
// is ignored; a text without a leading number is 0. Never throws; a magnitude of 1.7E38 or
// more gives +/- 1.7E38 (the sign kept), so a stored text such as 1E50 never stops a report.
double NumericValue(std::string_view text);

// Whether NumericValue reads a text as the decimal number it spells: blanks around an optional
// sign, digits and at most one point, with at least one digit ("1200.50   ", "-25", ".5").
// Every other text it reads as something else or as 0: $312.40 and the empty text as 0, 1.5.3
// as 1.5, 5 0 as 50, 1E3 as 1000, &H10 as 16. Journal entry and correction take only such
// amounts, and `tallymore check` and the exports name every stored amount that is not one.
bool IsPlainAmount(std::string_view text);

// The text form of a number: a sign position (blank or minus), then the digits in fixed or
// exponent notation (7 significant digits for Single, 16 for Double, all for Integer).
std::string NumberText(double value, NumberKind kind);

// Rounds half away from zero to a whole number (2.5 -> 3, -2.5 -> -3), as std::round does,
// the sign of a zero included.
double RoundHalfAway(double value);

// Rounds a double to single precision, the way a value is stored in a single-precision kind.
// A magnitude below the smallest normal single becomes 0; one beyond the single range is
// returned unchanged (it is an overflow for the caller to report).
double ToSingle(double value);

// The exact decimal digits of a magnitude: the value is 0.digits times ten to `exponent`,
// with no leading or trailing zeros; zero has no digits. The text forms and the pictures
// round these digits themselves, so that a first dropped digit of 5 or more always rounds up.
struct DecimalDigits {
  std::string digits;
  int exponent = 0;
};

// The digits of |value|, exactly. A NaN gives zero and an infinity the digits of
// kOverflowMagnitude, so a stray non-finite value is shown as the largest number, never crashes.
DecimalDigits ExactDigits(double value);

// Keeps the first `count` significant digits, a first dropped digit of 5 or more rounding the
// magnitude up (half away from zero once the sign is put back).
DecimalDigits RoundSignificant(const DecimalDigits& number, int count);

// Keeps `decimals` digits after the point, rounding the same way.
DecimalDigits RoundDecimals(const DecimalDigits& number, int decimals);

}  // namespace tallymore
