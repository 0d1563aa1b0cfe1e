#include "base/NumberForms.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tallymore {
namespace {

// Exponents beyond this are saturated while they are read; the digits of a text can never
// bring such an exponent back into range.
constexpr std::int64_t kExponentLimit = 1000000000;

// A decimal exponent (of 0.digits) above this is far beyond kOverflowMagnitude; one below
// the other bound is far below the smallest double.
constexpr std::int64_t kLargestExponent = 40;
constexpr std::int64_t kSmallestExponent = -400;

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the characters of a number one by one. Blanks, tabs and line feeds are skipped
// wherever they stand; a NUL ends the text. `end` is just past the last character taken.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text.substr(0, text.find('\0'))) {}

  // The next character that counts, in upper case, or NUL at the end.
  char Peek() {
    while (pos_ < text_.size() && IsIgnored(text_[pos_])) ++pos_;
    return pos_ < text_.size() ? Upper(text_[pos_]) : '\0';
  }

  // Takes the character Peek returned as part of the number.
  void Take() {
    ++pos_;
    end_ = pos_;
  }

  std::size_t end() const { return end_; }

 private:
  static bool IsIgnored(char c) { return c == ' ' || c == '\t' || c == '\n'; }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
};

bool IsTypeMark(char c) { return c == '%' || c == '!' || c == '#'; }

// &H hex, &O octal or & octal, after the ampersand has been seen.
ParsedNumber ReadAmpersandNumber(Scanner& in) {
  ParsedNumber result;
  in.Take();
  int base = 8;
  if (in.Peek() == 'H') {
    base = 16;
    in.Take();
  } else if (in.Peek() == 'O') {
    in.Take();
  }
  std::uint32_t bits = 0;
  bool anyDigit = false;
  for (;;) {
    const char c = in.Peek();
    int digit = -1;
    if (c >= '0' && c <= '7') digit = c - '0';
    if (base == 16 && (c == '8' || c == '9')) digit = c - '0';
    if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) break;
    in.Take();
    anyDigit = true;
    bits = bits * base + digit;
    if (bits > 0xFFFF) {
      result.overflow = true;
      bits = 0x10000;  // keeps the value bounded while further digits are taken
    }
  }
  if (anyDigit && IsTypeMark(in.Peek())) in.Take();
  if (!result.overflow) {
    // 16-bit two's complement: &HFFFF is -1.
    result.value = bits >= 0x8000 ? static_cast<double>(bits) - 0x10000 : bits;
  }
  return result;
}

// Sign, digits with one point, exponent, type mark. The digits are kept as text and converted
// once, so the value is the double nearest the decimal number typed.
ParsedNumber ReadDecimalNumber(Scanner& in) {
  ParsedNumber result;
  bool negative = false;
  if (in.Peek() == '+' || in.Peek() == '-') {
    negative = in.Peek() == '-';
    in.Take();
  }
  std::string mantissa;
  std::int64_t integerDigits = 0;
  bool point = false;
  for (;;) {
    const char c = in.Peek();
    if (IsDigit(c)) {
      mantissa += c;
      if (!point) ++integerDigits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    in.Take();
  }
  const bool anyMantissa = !mantissa.empty() || point;
  std::int64_t exponent = 0;
  if (anyMantissa && (in.Peek() == 'E' || in.Peek() == 'D')) {
    in.Take();
    bool negativeExponent = false;
    if (in.Peek() == '+' || in.Peek() == '-') {
      negativeExponent = in.Peek() == '-';
      in.Take();
    }
    while (IsDigit(in.Peek())) {
      exponent = std::min(kExponentLimit, exponent * 10 + (in.Peek() - '0'));
      in.Take();
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (anyMantissa && IsTypeMark(in.Peek())) in.Take();

  // value = 0.digits x 10^decimalExponent, leading and trailing zeros removed.
  const std::size_t leading = std::min(mantissa.find_first_not_of('0'), mantissa.size());
  std::string digits = mantissa.substr(leading);
  digits.erase(digits.find_last_not_of('0') + 1);
  if (digits.empty()) return result;
  const std::int64_t decimalExponent =
      integerDigits - static_cast<std::int64_t>(leading) + exponent;
  double magnitude = 0;
  if (decimalExponent > kLargestExponent) {
    magnitude = HUGE_VAL;
  } else if (decimalExponent >= kSmallestExponent) {
    const std::string clean = "0." + digits + "e" + std::to_string(decimalExponent);
    const auto read = std::from_chars(clean.data(), clean.data() + clean.size(), magnitude);
    if (read.ec != std::errc()) magnitude = 0;  // only an underflow can fail here
  }
  result.value = negative ? -magnitude : magnitude;
  return result;
}

bool TooLarge(double value) { return !(std::fabs(value) < kOverflowMagnitude); }

// The value rounded to its kind, values too small for the kind made 0 and too large ones an
// overflow: the number as read and the number as rounded must both stay below 1.7E38.
void RoundToKind(ParsedNumber& number, NumberKind kind) {
  number.overflow = number.overflow || TooLarge(number.value);
  if (kind == NumberKind::Single) number.value = ToSingle(number.value);
  if (std::fabs(number.value) < DBL_MIN) number.value = 0;  // also turns -0 into 0
  if (number.overflow || TooLarge(number.value)) {
    number.overflow = true;
    number.value = std::signbit(number.value) ? -kOverflowMagnitude : kOverflowMagnitude;
  }
}

// The digits of a whole number followed by the zeros its exponent asks for.
std::string WholeDigits(const DecimalDigits& number) {
  if (number.digits.empty()) return "0";
  std::string text = number.digits;
  if (number.exponent > static_cast<int>(text.size()))
    text.append(number.exponent - text.size(), '0');
  return text;
}

// Powers of ten that a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// A whole number below 2^53 divided by 10^decimals (an exact power of ten, so the one division
// is correctly rounded), negated when asked; zero is never a negative zero, as the value of a
// text such as "-0" never is.
double ScaledValue(std::uint64_t mantissa, int decimals, bool negative) {
  if (mantissa == 0) return 0;
  double magnitude = static_cast<double>(mantissa);
  if (decimals > 0) magnitude /= kExactPowersOfTen[decimals];
  return negative ? -magnitude : magnitude;
}

// The value of a stored amount as a field keeps it, its characters classed sixteen at a time:
// a text of 8 to 16 characters whose first 8 hold an optional sign, digits and at most one
// point up to the first blank, and blanks from there to the end of the text ("185.06    ").
// Each such text is one QuickValue reads as its number (at most 8 digits, nothing after the
// blanks), from the same whole number and decimals, so the value is the same. False for
// every other text, which QuickValue reads; a machine without SSE2 reads them all there.
bool WordValue(std::string_view text, double& value) {
#if defined(__SSE2__)
  const std::size_t size = text.size();
  if (size - 8 > 8) return false;  // fewer than 8 characters or more than 16
  const char* const at = text.data();
  // The first eight characters and the last eight, which overlap in a text shorter than 16.
  const __m128i chars =
      _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)),
                         _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + size - 8)));
  // A bit for each of the 16 that is a blank, a digit, a point.
  const auto blanks =
      static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chars, _mm_set1_epi8(' '))));
  // c - '0' is below 10 for a digit: c - '0' - 128 is below 10 - 128 as a signed byte.
  const auto digits = static_cast<unsigned>(_mm_movemask_epi8(
      _mm_cmplt_epi8(_mm_sub_epi8(chars, _mm_set1_epi8(static_cast<char>('0' + 128))),
                     _mm_set1_epi8(static_cast<char>(10 - 128)))));
  const auto points =
      static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chars, _mm_set1_epi8('.')))) & 0xFF;
  // The number is what comes before the first blank of the first eight; blanks follow it in
  // those, and the last eight from the text's ninth character on (positions 24 - size to 15).
  const int length = std::countr_zero((blanks & 0xFF) | 0x100);
  const unsigned number = (1u << length) - 1;
  const unsigned mustBeBlank = (0xFF & ~number) | ((0xFFFFu << (24 - size)) & 0xFFFF);
  const bool sign = at[0] == '-' || at[0] == '+';
  const unsigned taken = digits | points | (sign ? 1 : 0);
  if ((blanks & mustBeBlank) != mustBeBlank || (taken & number) != number) return false;
  if ((points & (points - 1)) != 0) return false;  // a second point
  std::uint64_t word = 0;
  std::memcpy(&word, at, sizeof word);
  static_assert(std::endian::native == std::endian::little);  // every machine with SSE2
  // A sign is read as a leading 0, which leaves the whole number as it is: only each digit's
  // low four bits are read.
  if (sign) word &= ~std::uint64_t{0xF};
  int count = length;  // the digits
  int decimals = 0;
  if (points != 0) {  // taken out, the characters after it moved down one byte
    const int point = std::countr_zero(points);
    const std::uint64_t before = (std::uint64_t{1} << (8 * point)) - 1;
    word = (word & before) | ((word >> 8) & ~before);
    count = length - 1;
    decimals = length - 1 - point;
  }
  // The digits moved to the top bytes (zeros before them), then combined pairwise: two digits,
  // four, eight, the first character the most significant.
  const int shift = 4 * (8 - count);
  std::uint64_t n = ((word << shift) << shift) & 0x0F0F0F0F0F0F0F0F;
  n = (n * 2561) >> 8;
  n = ((n & 0x00FF00FF00FF00FF) * 6553601) >> 16;
  n = ((n & 0x0000FFFF0000FFFF) * 42949672960001) >> 32;
  value = ScaledValue(n, decimals, at[0] == '-');
  return true;
#else
  (void)text;
  (void)value;
  return false;
#endif
}

// The value of the commonest stored texts (account numbers, amounts such as "1234.56" padded
// with blanks): leading blanks, an optional sign, at most 15 digits with an optional point,
// then blanks to the end of the text or a character that cannot continue the number. Such a
// number is a whole number below 2^53 divided by an exact power of ten, and that one division
// is correctly rounded, so the value is the one the full syntax reads. Returns false for
// anything else (an exponent, &H, more digits, a digit after a blank), which the full syntax
// then reads. Each character is looked at once: the digits, the point, the digits after it,
// then the blanks that fill the field.
bool QuickValue(std::string_view text, double& value) {
  const char* at = text.data();
  const char* const end = at + text.size();
  while (at < end && *at == ' ') ++at;
  bool negative = false;
  if (at < end && (*at == '+' || *at == '-')) negative = *at++ == '-';
  std::uint64_t mantissa = 0;
  unsigned digit = 0;
  const char* const whole = at;
  while (at < end && (digit = static_cast<unsigned char>(*at) - unsigned{'0'}) < 10) {
    mantissa = mantissa * 10 + digit;
    ++at;
  }
  const auto wholeDigits = at - whole;
  std::ptrdiff_t decimals = 0;
  if (at < end && *at == '.') {
    const char* const point = ++at;
    while (at < end && (digit = static_cast<unsigned char>(*at) - unsigned{'0'}) < 10) {
      mantissa = mantissa * 10 + digit;
      ++at;
    }
    decimals = at - point;
  }
  if (wholeDigits + decimals > 15) return false;
  // What stands right after the number cannot continue it (a second point ends it); after
  // blanks, a digit or a point could.
  const char* const afterNumber = at;
  while (at < end && *at == ' ') ++at;
  if (at < end) {
    const char c = Upper(*at);
    if (at > afterNumber && (IsDigit(c) || c == '.')) return false;
    // An exponent, an &H or &O number, or blanks the full syntax skips as well.
    if (c == 'E' || c == 'D' || c == '&' || c == '\t' || c == '\n') return false;
  }
  value = ScaledValue(mantissa, static_cast<int>(decimals), negative);
  return true;
}

}  // namespace

ParsedNumber ParseNumber(std::string_view text, NumberKind kind) {
  Scanner in(text);
  ParsedNumber result = in.Peek() == '&' ? ReadAmpersandNumber(in) : ReadDecimalNumber(in);
  result.end = in.end();
  RoundToKind(result, kind);
  return result;
}

namespace {

// The value of a text that is not a stored amount read eight characters at a time: read one
// character at a time, or by the full syntax (the plain path). Kept out of line, so that the
// stored amounts are read with a light frame.
[[gnu::noinline]] double OtherValue(std::string_view text, Path path) {
  if (double value = 0; path == Path::Fast && QuickValue(text, value)) return value;
  return ParseNumber(text, NumberKind::Double).value;
}

}  // namespace

double NumericValue(std::string_view text) {
  // The fast path gives exactly the double ParseNumber gives (tests/base/FastPathsTest.cpp and
  // fuzz/number_syntax.cpp compare them bit for bit).
  if (double value = 0; kQuickValuePath == Path::Fast && WordValue(text, value)) return value;
  return OtherValue(text, kQuickValuePath);
}

bool IsPlainAmount(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (text[0] == '+' || text[0] == '-') text.remove_prefix(1);
  bool digit = false, point = false;
  for (char c : text) {
    if (IsDigit(c)) {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

std::string NumberText(double value, NumberKind kind) {
  if (kind == NumberKind::Single) value = ToSingle(value);
  if (kind == NumberKind::Integer) value = RoundHalfAway(value);
  std::string text(1, value < 0 ? '-' : ' ');
  if (kind == NumberKind::Integer) {
    text += WholeDigits(ExactDigits(value));
    return text;
  }
  const int limit = kind == NumberKind::Single ? 7 : 16;
  const DecimalDigits number = RoundSignificant(ExactDigits(value), limit);
  if (number.digits.empty()) {
    text += '0';
    return text;
  }
  const std::string& digits = number.digits;
  const int n = static_cast<int>(digits.size());
  const int k = number.exponent;  // digits before the point
  if (k <= limit && n - k <= limit) {
    if (k >= n) {
      text += digits;
      text.append(k - n, '0');
    } else if (k > 0) {
      text.append(digits, 0, k);
      text += '.';
      text.append(digits, k);
    } else {
      text += '.';
      text.append(-k, '0');
      text += digits;
    }
    return text;
  }
  text += digits[0];
  if (n > 1) {
    text += '.';
    text.append(digits, 1);
  }
  text += kind == NumberKind::Single ? 'E' : 'D';
  const int exponent = k - 1;
  text += exponent < 0 ? '-' : '+';
  const int magnitude = std::abs(exponent);
  if (magnitude < 10) text += '0';
  text += std::to_string(magnitude);
  return text;
}

double RoundHalfAway(double value) { return std::round(value); }

double ToSingle(double value) {
  if (!(std::fabs(value) <= FLT_MAX)) return value;  // NaN, infinity, or beyond the single range
  const float single = static_cast<float>(value);
  if (std::fabs(single) < FLT_MIN) return 0;
  return single;
}

DecimalDigits ExactDigits(double value) {
  if (std::isnan(value)) return {};
  double magnitude = std::fabs(value);
  if (std::isinf(magnitude)) magnitude = kOverflowMagnitude;
  if (magnitude == 0) return {};
  DecimalDigits number;
  // A double's exact decimal expansion has at most 767 significant digits, and to_chars gives
  // them exactly when asked for as many.
  constexpr int kPrecision = 800;
  char buffer[kPrecision + 16];
  char* end = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                            std::chars_format::scientific, kPrecision)
                  .ptr;
  // buffer: d.ddd...e+XX
  char* exponentMark = std::find(buffer, end, 'e');
  number.digits.reserve(kPrecision + 1);
  number.digits += buffer[0];
  number.digits.append(buffer + 2, exponentMark);
  int exponent = 0;
  std::from_chars(exponentMark + (exponentMark[1] == '+' ? 2 : 1), end, exponent);
  number.exponent = exponent + 1;
  number.digits.erase(number.digits.find_last_not_of('0') + 1);
  return number;
}

DecimalDigits RoundSignificant(const DecimalDigits& number, int count) {
  const int n = static_cast<int>(number.digits.size());
  if (count >= n) return number;
  if (count < 0) return {};  // the first dropped digit is a leading zero
  DecimalDigits rounded{number.digits.substr(0, count), number.exponent};
  if (number.digits[count] >= '5') {
    int i = count - 1;
    while (i >= 0 && rounded.digits[i] == '9') rounded.digits[i--] = '0';
    if (i < 0) {
      rounded.digits.insert(rounded.digits.begin(), '1');
      ++rounded.exponent;
    } else {
      ++rounded.digits[i];
    }
  }
  rounded.digits.erase(rounded.digits.find_last_not_of('0') + 1);
  if (rounded.digits.empty()) rounded.exponent = 0;
  return rounded;
}

DecimalDigits RoundDecimals(const DecimalDigits& number, int decimals) {
  if (number.digits.empty()) return number;
  return RoundSignificant(number, number.exponent + decimals);
}

}  // namespace tallymore
