#include "base/NumberField.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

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

// ---- The fast path: whole numbers ------------------------------------------------------------

// Powers of ten up to 10^19, the largest a 64-bit whole number holds.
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

// "00" to "99", for writing two digits at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the decimal digits of `n` backwards, ending just before `end`, `count` of them with
// leading zeros (all of them, and none for 0, when `count` is -1); returns where they start.
char* WriteDigitsBackwards(std::uint64_t& n, int count, char* end) {
  if (count < 0) {
    while (n >= 100) {
      end -= 2;
      std::memcpy(end, kDigitPairs + 2 * (n % 100), 2);
      n /= 100;
    }
    if (n >= 10) {
      end -= 2;
      std::memcpy(end, kDigitPairs + 2 * n, 2);
    } else if (n > 0) {
      *--end = static_cast<char>('0' + n);
    }
    n = 0;
    return end;
  }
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

// The widest field the fast path lays out; wider ones (none of the program's) take the plain
// path. The body of a number (19 decimals, the point, 19 whole digits, a 0, a minus and a
// percent sign) always fits.
constexpr int kLargestFastWidth = 48;

// The same characters as AppendPlain written at `at`, for a number that the fast path covers;
// nullptr (and nothing written) for any other, which then takes the plain path.
char* WriteFast(double value, const NumberField& field, char* at) {
  const bool negative = value < 0;
  const double magnitude = std::fabs(value);
  const int decimals = field.point ? field.decimals : 0;
  if (decimals > kLargestPower || field.width() > kLargestFastWidth) return nullptr;
  // The magnitude rounded to the field's decimals, in units of 10^-decimals.
  std::uint64_t units = 0;
  const auto whole = static_cast<std::uint64_t>(magnitude < 1e15 ? magnitude : 0);
  if (magnitude == static_cast<double>(whole)) {
    // A whole number below 10^15 (a counter, a record number, zero) has all its digits among
    // the first 15, so rounding leaves it as it is.
    if (whole >= kPowersOfTen[kLargestPower - decimals]) return nullptr;  // units would not fit
    units = whole * kPowersOfTen[decimals];
  } else {
    std::uint64_t digits = 0;
    int wholeDigits = 0;
    if (!FifteenDigits(magnitude, digits, wholeDigits)) return nullptr;
    if (wholeDigits + decimals > kLargestPower) return nullptr;  // units would not fit
    // The digits that fall after the last decimal; a first dropped digit of 5 or more (the
    // rest at or above half the dropped power of ten) rounds up.
    const int dropped = kPictureDigits - wholeDigits - decimals;
    if (dropped <= 0) {
      units = digits * kPowersOfTen[-dropped];
    } else if (dropped <= kPictureDigits) {
      const std::uint64_t power = kPowersOfTen[dropped];
      units = digits / power + (digits % power >= power / 2 ? 1 : 0);
    }  // more: even the first digit falls after the decimals, and the number rounds to 0
  }
  // The body, from its last character back: the decimals, the point, the whole digits (or a
  // lone 0 when there is room for it), the minus; blanks before it up to the field's width.
  char body[kLargestFastWidth];
  std::memset(body, ' ', sizeof body);
  char* const end = body + sizeof body;
  char* first = WriteDigitsBackwards(units, decimals, end);
  if (field.point) *--first = '.';
  const char* const point = first;
  first = WriteDigitsBackwards(units, -1, first);  // units is the whole part now
  const int integerDigits = static_cast<int>(point - first);
  const int needed = integerDigits + (negative ? 1 : 0);
  if (needed - field.before > kWholeOverflowLimit) return nullptr;  // the exponent form
  if (integerDigits == 0 && needed < field.before) *--first = '0';
  if (negative) *--first = '-';
  if (needed > field.before) {
    *--first = '%';  // the field overflows: the whole number follows the percent sign
  } else {
    first = end - field.width();
  }
  const auto length = static_cast<std::size_t>(end - first);
  std::memcpy(at, first, length);
  return at + length;
}

}  // namespace

namespace {

// The plain path's characters written at `at`; kept out of line, so that the fast path, which
// calls it only for the numbers it does not cover, keeps a light frame.
[[gnu::noinline]] char* WritePlain(double value, NumberKind kind, const NumberField& field,
                                   char* at) {
  std::string text;
  AppendPlain(value, kind, field, text);
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

}  // namespace

char* WriteNumberField(double value, NumberKind kind, const NumberField& field, char* at,
                       Path path) {
  if (path == Path::Fast) {
    if (char* end = WriteFast(value, field, at)) return end;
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
