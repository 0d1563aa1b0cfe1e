#include "base/NumberField.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace tallymore {
namespace {

// A number is brought to this many significant digits before it is rounded to the field's
// decimals, so that a double such as 1.00499999999999989 (typed as 1.005) lays out as the
// decimal it stands for, and sums of amounts never show a cent of binary error.
constexpr int kPictureDigits = 15;

// Overflowing by at most this many positions writes the whole number after the percent sign;
// more switches to the exponent form.
constexpr int kWholeOverflowLimit = 4;

// ---- The plain path: the exact decimal digits, rounded as decimal texts --------------------

// The `count` digits of a number starting at digit `from` (0 is its first digit), zeros where
// it has none.
void AppendDigits(const DecimalDigits& number, int from, int count, std::string& out) {
  // Zeros before the number's digits, those of its digits in the range, zeros after them.
  const int size = static_cast<int>(number.digits.size());
  const int end = from + count;
  int at = from;
  if (at < 0) {
    const int zeros = std::min(end, 0) - at;
    out.append(zeros, '0');
    at += zeros;
  }
  if (at < std::min(end, size)) {
    const int taken = std::min(end, size) - at;
    out.append(number.digits, at, taken);
    at += taken;
  }
  if (at < end) out.append(end - at, '0');
}

// The exponent form of an overflowing field: percent, blank or minus, P - 1 digits, the point
// and D digits, the exponent letter, its sign and two digits.
void AppendExponentForm(const DecimalDigits& number, bool negative, NumberKind kind,
                        const NumberField& field, std::string& out) {
  int before = field.before - 1;
  const int decimals = field.point ? field.decimals : 0;
  if (before + decimals == 0) before = 1;  // "#" alone still shows one digit
  const DecimalDigits rounded = RoundSignificant(number, before + decimals);
  out += negative ? "%-" : "% ";
  AppendDigits(rounded, 0, before, out);
  if (field.point) {
    out += '.';
    AppendDigits(rounded, before, decimals, out);
  }
  out += kind == NumberKind::Double ? 'D' : 'E';
  const int exponent = rounded.exponent - before;
  out += exponent < 0 ? '-' : '+';
  const std::string exponentDigits = std::to_string(std::abs(exponent));
  if (exponentDigits.size() < 2) out += '0';
  out += exponentDigits;
}

void AppendPlain(double value, NumberKind kind, const NumberField& field, std::string& out) {
  const bool negative = value < 0;
  const DecimalDigits significant = RoundSignificant(ExactDigits(value), kPictureDigits);
  const DecimalDigits rounded = RoundDecimals(significant, field.point ? field.decimals : 0);
  const int integerDigits = rounded.digits.empty() ? 0 : std::max(0, rounded.exponent);
  const int needed = integerDigits + (negative ? 1 : 0);
  if (needed - field.before > kWholeOverflowLimit) {
    AppendExponentForm(significant, negative, kind, field, out);
    return;
  }
  // The body: sign, whole digits (or a lone 0 when there is room), point and decimals.
  const bool leadingZero = integerDigits == 0 && needed < field.before;
  const int bodyWidth = needed + (leadingZero ? 1 : 0) + (field.point ? 1 + field.decimals : 0);
  if (needed > field.before) {
    out += '%';
  } else {
    out.append(field.width() - bodyWidth, ' ');
  }
  if (negative) out += '-';
  AppendDigits(rounded, 0, integerDigits, out);
  if (leadingZero) out += '0';
  // The first decimal is the digit at index `exponent` (for 0.05, index -1 is a 0).
  if (field.point) {
    out += '.';
    AppendDigits(rounded, rounded.exponent, field.decimals, out);
  }
}

// ---- The fast path: whole units of the field's last decimal ------------------------------------

// Powers of ten up to 10^19, the largest a 64-bit whole number holds, and the same as doubles
// (all exact: a double holds every power of ten up to 10^22).
constexpr std::uint64_t kPowersOfTen[] = {1ull,
                                          10ull,
                                          100ull,
                                          1000ull,
                                          10000ull,
                                          100000ull,
                                          1000000ull,
                                          10000000ull,
                                          100000000ull,
                                          1000000000ull,
                                          10000000000ull,
                                          100000000000ull,
                                          1000000000000ull,
                                          10000000000000ull,
                                          100000000000000ull,
                                          1000000000000000ull,
                                          10000000000000000ull,
                                          100000000000000000ull,
                                          1000000000000000000ull,
                                          10000000000000000000ull};
constexpr int kLargestPower = 19;
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                        1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
static_assert(std::size(kExactPowersOfTen) == kLargestPower + 1);

// A magnitude from 1E-5 up to 1E15 brought to kPictureDigits significant digits, exactly as
// RoundSignificant(ExactDigits(magnitude), kPictureDigits) gives them: the digits as one whole
// number from 10^14 to 10^15 - 1 (trailing zeros kept) and the count of whole digits E, so that
// the magnitude is about digits x 10^(E - 15). False outside that range (and for NaN).
//
// With the magnitude m x 2^-k, the digits are m x 10^(15 - E) x 2^-k rounded half up, done in
// 128 bits without writing out the dozens of exact decimal digits of a binary fraction.
bool FifteenDigits(double magnitude, std::uint64_t& digits, int& wholeDigits) {
  if (!(magnitude >= 1e-5 && magnitude < 1e15)) return false;
  std::uint64_t bits = 0;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int biased = static_cast<int>(bits >> 52);  // the sign bit is clear
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int k = 1075 - biased;  // from 3 to 69 in this range
  using Wide = unsigned __int128;
  constexpr std::uint64_t kSmallest = kPowersOfTen[kPictureDigits - 1];
  constexpr std::uint64_t kLargest = kPowersOfTen[kPictureDigits];
  // E (10^(E-1) <= magnitude < 10^E) is from -4 to 15 here. The binary exponent b gives
  // floor(b log10 2) + 1 (1233 / 4096 is just below log10 2), at most one off; the loop
  // corrects it until the scaled magnitude has exactly 15 whole digits.
  const int binaryExponent = biased - 1023;
  wholeDigits = std::clamp(((binaryExponent * 1233) >> 12) + 1, -4, 15);
  Wide scaled = 0;
  for (;;) {
    scaled = static_cast<Wide>(m) * kPowersOfTen[kPictureDigits - wholeDigits];
    digits = static_cast<std::uint64_t>(scaled >> k);
    if (digits >= kLargest) {
      ++wholeDigits;
    } else if (digits < kSmallest) {
      --wholeDigits;
    } else {
      break;
    }
  }
  // The first dropped binary digit is the half: at or above it the digits round up.
  const Wide dropped = scaled & ((static_cast<Wide>(1) << k) - 1);
  if (dropped >= static_cast<Wide>(1) << (k - 1)) ++digits;
  if (digits == kLargest) {  // 999...9 rounded up
    digits = kSmallest;
    ++wholeDigits;
  }
  return true;
}

// The magnitude brought to 15 significant digits and then to `decimals` decimals, both half
// up, as a whole number of units of 10^-decimals.
//
// Most magnitudes are settled by one multiplication in double precision (UnitsInDouble). Call
// x the magnitude, t = x 10^decimals and s the magnitude at 15 significant digits: the units
// are s 10^decimals rounded half up. s differs from x by at most half a unit in the 15th
// digit, at most 5E-15 x, so s 10^decimals lies within 5E-15 t of t; the product y in double
// precision lies within 2^-53 y of t. A y below 10^15 has its fraction exactly
// (y - floor(y)), and when that fraction is farther from one half than 6E-15 y (and a little
// more for the rounding of the comparison), t and s 10^decimals lie on the same side of the
// half between two whole numbers: both round to floor(y), or both to floor(y) + 1. A fraction
// nearer the half (an amount of three decimals such as 1.005, whose double lies just below
// 1.005 while its 15 digits do not) and a y of 10^15 or more are settled from the 15 digits
// themselves, in whole numbers (UnitsFromDigits).

// True with the units when double precision settles them; false for every other magnitude
// (and for NaN and infinities).
bool UnitsInDouble(double magnitude, int decimals, std::uint64_t& units) {
  const double scaled = magnitude * kExactPowersOfTen[decimals];
  if (!(scaled < 1e15)) return false;  // NaN too
  const auto whole = static_cast<std::int64_t>(scaled);
  const double fraction = scaled - static_cast<double>(whole);  // exact below 2^53
  const double margin = scaled * 6e-15 + 1e-15;
  if (fraction < 0.5 - margin) {
    units = static_cast<std::uint64_t>(whole);
    return true;
  }
  if (fraction > 0.5 + margin) {
    units = static_cast<std::uint64_t>(whole) + 1;
    return true;
  }
  return false;
}

// True with the units from the magnitude's 15 digits; false when they do not fit 64 bits or
// the magnitude is beyond FifteenDigits' range.
bool UnitsFromDigits(double magnitude, int decimals, std::uint64_t& units) {
  std::uint64_t digits = 0;
  int wholeDigits = 0;
  if (!FifteenDigits(magnitude, digits, wholeDigits)) return false;
  if (wholeDigits + decimals > kLargestPower) return false;  // units would not fit
  // The digits that fall after the last decimal; a first dropped digit of 5 or more (the rest
  // at or above half the dropped power of ten) rounds up.
  const int dropped = kPictureDigits - wholeDigits - decimals;
  if (dropped <= 0) {
    units = digits * kPowersOfTen[-dropped];
  } else if (dropped <= kPictureDigits) {
    const std::uint64_t power = kPowersOfTen[dropped];
    units = digits / power + (digits % power >= power / 2 ? 1 : 0);
  } else {
    units = 0;  // even the first digit falls after the decimals
  }
  return true;
}

// The number of decimal digits of n, none for 0.
int DigitCount(std::uint64_t n) {
  // The bits of n give the digits at most one short (1233 / 4096 is just below log10 2).
  const int guess = ((64 - std::countl_zero(n | 1)) * 1233) >> 12;
  return guess + (n >= kPowersOfTen[guess] ? 1 : 0);
}

// "00" to "99", for writing two digits at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the last `count` decimal digits of `n` (with leading zeros) backwards, ending just
// before `end`; returns where they start, and leaves in `n` the digits before them.
template <typename Whole>
[[gnu::always_inline]] inline char* WriteDecimalsBackwards(Whole& n, int count, char* end) {
  for (; count >= 2; count -= 2) {
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * (n % 100), 2);
    n /= 100;
  }
  if (count == 1) {
    *--end = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  return end;
}

// Writes the decimal digits of `n` backwards, ending just before `end`, none for 0; returns
// where they start.
template <typename Whole>
[[gnu::always_inline]] inline char* WriteWholeBackwards(Whole n, char* end) {
  if (n == 0) return end;
  while (n >= 100) {
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * (n % 100), 2);
    n /= 100;
  }
  if (n >= 10) {
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * n, 2);
  } else {
    *--end = static_cast<char>('0' + n);
  }
  return end;
}

// The decimals, the point and the whole digits of `units`, from just before `end` back;
// returns where they start. A number that fits 32 bits is divided by 100 in fewer steps than
// one of 64, and the amounts' two decimals and the counters' none are written without a loop.
template <typename Whole>
[[gnu::always_inline]] inline char* WriteUnitsBackwards(Whole units, const NumberField& field,
                                                        int decimals, char* end) {
  char* first = end;
  if (decimals == 2) {
    first = WriteDecimalsBackwards(units, 2, first);
  } else if (decimals != 0) {
    first = WriteDecimalsBackwards(units, decimals, first);
  }
  if (field.point) *--first = '.';
  return WriteWholeBackwards(units, first);  // units is the whole part now
}

// Writes `count` blanks at `at`, eight at a time: the last eight may reach up to 7 characters
// beyond them, which the caller writes over.
void WriteBlanks(char* at, int count) {
  // The first two chunks without a loop: most fields are at most 16 wide.
  if (count > 0) std::memcpy(at, "        ", 8);
  if (count > 8) std::memcpy(at + 8, "        ", 8);
  for (int i = 16; i < count; i += 8) std::memcpy(at + i, "        ", 8);
}

// The same characters as AppendPlain written at `at` for a number of `units` of the field's
// last decimal; nullptr (and nothing written) when the number takes the exponent form. The
// field is laid out in its place: the blanks, then the body from its last character back (the
// decimals, the point, the whole digits or a lone 0 when there is room for it, the minus).
// Inlined in both its callers, so that the commoner numbers are laid out without a call.
[[gnu::always_inline]] inline char* LayOutUnits(std::uint64_t units, bool negative, int decimals,
                                                const NumberField& field, char* at) {
  const int integerDigits = std::max(DigitCount(units) - decimals, 0);
  const int needed = integerDigits + (negative ? 1 : 0);
  if (needed - field.before > kWholeOverflowLimit) return nullptr;  // the exponent form
  const bool leadingZero = integerDigits == 0 && needed < field.before;
  const int bodyWidth = needed + (leadingZero ? 1 : 0) + (field.point ? 1 + decimals : 0);
  char* end = nullptr;
  if (needed > field.before) {
    *at = '%';  // the field overflows: the whole number follows the percent sign
    end = at + 1 + bodyWidth;
  } else {
    // Blanks up to the body: its characters are written over any the blanks reach beyond.
    WriteBlanks(at, field.width() - bodyWidth);
    end = at + field.width();
  }
  char* first = units <= UINT32_MAX
                    ? WriteUnitsBackwards(static_cast<std::uint32_t>(units), field, decimals, end)
                    : WriteUnitsBackwards(units, field, decimals, end);
  if (leadingZero) *--first = '0';
  if (negative) *--first = '-';
  return end;
}

// The decimals of a field the fast path lays out, or -1 for one with more decimals than 64
// bits hold units of.
int FastDecimals(const NumberField& field) {
  const int decimals = field.point ? field.decimals : 0;
  return decimals <= kLargestPower ? decimals : -1;
}

}  // namespace

namespace {

// The body of a number that fits its field, written from the field's end back: the decimals,
// the point, the whole digits or a lone 0 when there is room for it (`places` positions for
// the whole digits), the minus. A number that fits 32 bits is divided by 100 in fewer steps
// than one of 64.
template <typename Whole>
[[gnu::always_inline]] inline void WriteFittingBody(Whole n, bool negative, int places,
                                                    int decimals, const NumberField& field,
                                                    char* end) {
  char* first =
      decimals == 2 ? WriteDecimalsBackwards(n, 2, end) : WriteDecimalsBackwards(n, decimals, end);
  if (field.point) *--first = '.';
  if (n != 0) {
    first = WriteWholeBackwards(n, first);
  } else if (places > 0) {
    *--first = '0';
  }
  if (negative) *--first = '-';
}

// The same for units beyond 32 bits, kept out of line, so that the commoner numbers are laid
// out without saving a register.
[[gnu::noinline]] void WriteWideFittingBody(std::uint64_t n, bool negative, int places,
                                            int decimals, const NumberField& field, char* end) {
  WriteFittingBody(n, negative, places, decimals, field, end);
}

// The plain path's characters written at `at`; kept out of line, so that the fast path, which
// calls it only for the numbers it does not cover, keeps a light frame.
[[gnu::noinline]] char* WritePlain(double value, NumberKind kind, const NumberField& field,
                                   char* at) {
  std::string text;
  AppendPlain(value, kind, field, text);
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// The fast path for a number that double precision does not settle: its units from its 15
// digits, or else the plain path. Kept out of line, so that the commoner numbers are laid out
// without saving a register.
[[gnu::noinline]] char* WriteFromDigits(double value, NumberKind kind, const NumberField& field,
                                        char* at) {
  std::uint64_t units = 0;
  const int decimals = FastDecimals(field);
  if (UnitsFromDigits(std::fabs(value), decimals, units)) {
    if (char* end = LayOutUnits(units, value < 0, decimals, field, at)) return end;
  }
  return WritePlain(value, kind, field, at);
}

// The fast path for a number whose body does not fit its field's positions: the overflow
// forms. Kept out of line, so that the numbers that fit are laid out with a light frame.
[[gnu::noinline]] char* WriteOverflowing(std::uint64_t units, double value, NumberKind kind,
                                         const NumberField& field, char* at) {
  if (char* end = LayOutUnits(units, value < 0, FastDecimals(field), field, at)) return end;
  return WritePlain(value, kind, field, at);
}

}  // namespace

char* WriteNumberField(double value, NumberKind kind, const NumberField& field, char* at,
                       Path path) {
  if (path == Path::Fast) {
    if (const int decimals = FastDecimals(field); decimals >= 0) {
      std::uint64_t units = 0;
      if (!UnitsInDouble(std::fabs(value), decimals, units)) {
        return WriteFromDigits(value, kind, field, at);
      }
      // The body fits the field when its digits, and the minus, take at most the positions
      // before the point: the units are below 10^(P + D), or 10^(P - 1 + D) with a minus. Then
      // the field is its width of blanks with the body written from its end back, as
      // LayOutUnits writes it; every other number goes to LayOutUnits.
      const bool negative = value < 0;
      const int places = field.before - (negative ? 1 : 0);  // for the whole digits
      const int fitting = places + decimals;
      if (places >= 0 && (fitting > kLargestPower || units < kPowersOfTen[fitting])) {
        char* const end = at + field.width();
        WriteBlanks(at, field.width());
        if (units <= UINT32_MAX) {
          WriteFittingBody(static_cast<std::uint32_t>(units), negative, places, decimals, field,
                           end);
        } else {
          WriteWideFittingBody(units, negative, places, decimals, field, end);
        }
        return end;
      }
      return WriteOverflowing(units, value, kind, field, at);
    }
  }
  return WritePlain(value, kind, field, at);
}

void AppendNumberField(double value, NumberKind kind, const NumberField& field, std::string& out,
                       Path path) {
  char text[64];
  if (field.width() + kMostBeyondWidth <= static_cast<int>(sizeof text)) {
    out.append(text, WriteNumberField(value, kind, field, text, path));
    return;
  }
  std::string wide(static_cast<std::size_t>(field.width() + kMostBeyondWidth), ' ');
  out.append(wide.data(), WriteNumberField(value, kind, field, wide.data(), path));
}

}  // namespace tallymore
