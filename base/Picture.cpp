#include "base/Picture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace tallymore {
namespace {

// A number is brought to this many significant digits before it is rounded to the field's
// decimals, so that a double such as 1.00499999999999989 (typed as 1.005) lays out as the
// decimal it stands for, and sums of amounts never show a cent of binary error.
constexpr int kPictureDigits = 15;

// Overflowing by at most this many positions writes the whole number after the percent sign;
// more switches to the exponent form.
constexpr int kWholeOverflowLimit = 4;

// One piece of a picture: literal characters, a text field or a numeric field.
struct Segment {
  enum class Kind { Literal, Text, Number };
  Kind kind = Kind::Literal;
  std::string literal;  // Literal
  int width = 0;        // Text and Number: the columns of the field
  int before = 0;       // Number: # positions before the point (P)
  bool point = false;   // Number: whether the field has a point
  int decimals = 0;     // Number: # positions after the point (D)
};

std::vector<Segment> Split(std::string_view picture) {
  std::vector<Segment> segments;
  auto literal = [&](char c) {
    if (segments.empty() || segments.back().kind != Segment::Kind::Literal) segments.emplace_back();
    segments.back().literal += c;
  };
  std::size_t i = 0;
  while (i < picture.size()) {
    if (picture[i] == '#') {
      Segment field;
      field.kind = Segment::Kind::Number;
      while (i < picture.size() && picture[i] == '#') ++field.before, ++i;
      // A point belongs to the field only when a # follows it.
      if (i + 1 < picture.size() && picture[i] == '.' && picture[i + 1] == '#') {
        field.point = true;
        ++i;
        while (i < picture.size() && picture[i] == '#') ++field.decimals, ++i;
      }
      field.width = field.before + (field.point ? 1 + field.decimals : 0);
      segments.push_back(field);
      continue;
    }
    if (picture[i] == '\\') {
      std::size_t j = i + 1;
      while (j < picture.size() && picture[j] == ' ') ++j;
      if (j < picture.size() && picture[j] == '\\') {
        Segment field;
        field.kind = Segment::Kind::Text;
        field.width = static_cast<int>(j - i + 1);
        segments.push_back(field);
        i = j + 1;
        continue;
      }
    }
    literal(picture[i++]);
  }
  return segments;
}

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

// |value| brought to kPictureDigits significant digits, exactly as
// RoundSignificant(ExactDigits(value), kPictureDigits) gives them. Magnitudes from 1E-5 up to
// 1E15 (every amount a ledger holds) are done in 128-bit whole numbers, without writing out
// the dozens of exact decimal digits of a binary fraction: with the magnitude m x 2^-k and
// E its whole digits, the digits are m x 10^(15 - E) x 2^-k rounded half up.
DecimalDigits SignificantDigits(double value) {
  const double magnitude = std::fabs(value);
  if (!(magnitude >= 1e-5 && magnitude < 1e15)) {  // also NaN and the infinities
    return RoundSignificant(ExactDigits(value), kPictureDigits);
  }
  int binaryExponent = 0;
  const double fraction = std::frexp(magnitude, &binaryExponent);  // in [0.5, 1)
  const std::uint64_t m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const int k = 53 - binaryExponent;  // from 3 to 69 in this range
  using Wide = unsigned __int128;
  constexpr std::uint64_t kSmallest = kPowersOfTen[kPictureDigits - 1];
  constexpr std::uint64_t kLargest = kPowersOfTen[kPictureDigits];
  // E, the whole digits (10^(E-1) <= magnitude < 10^E), from -4 to 15 here: first an
  // estimate, then corrected until the scaled magnitude has exactly 15 whole digits.
  int wholeDigits = std::clamp(static_cast<int>(std::floor(std::log10(magnitude))) + 1, -4, 15);
  Wide scaled = 0;
  std::uint64_t digits = 0;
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
  while (digits % 10 == 0) digits /= 10;  // no trailing zeros; digits is at least 10^14
  char buffer[20];
  char* end = std::to_chars(buffer, buffer + sizeof buffer, digits).ptr;
  return {std::string(buffer, end), wholeDigits};
}

// The fields below append their characters to `out`, the line being laid out, so that a
// picture of several items builds one string.

void AppendTextField(const std::string& text, int width, std::string& out) {
  const std::size_t shown = std::min(text.size(), static_cast<std::size_t>(width));
  out.append(text, 0, shown);
  out.append(width - shown, ' ');
}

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
                        const Segment& field, std::string& out) {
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

void AppendNumberField(const PictureNumber& item, const Segment& field, std::string& out) {
  const bool negative = item.value < 0;
  const DecimalDigits significant = SignificantDigits(item.value);
  const DecimalDigits rounded = RoundDecimals(significant, field.point ? field.decimals : 0);
  const int integerDigits = rounded.digits.empty() ? 0 : std::max(0, rounded.exponent);
  const int needed = integerDigits + (negative ? 1 : 0);
  if (needed - field.before > kWholeOverflowLimit) {
    AppendExponentForm(significant, negative, item.kind, field, out);
    return;
  }
  // The body: sign, whole digits (or a lone 0 when there is room), point and decimals.
  const bool leadingZero = integerDigits == 0 && needed < field.before;
  const int bodyWidth =
      needed + (leadingZero ? 1 : 0) + (field.point ? 1 + field.decimals : 0);
  if (needed > field.before) {
    out += '%';
  } else {
    out.append(field.width - bodyWidth, ' ');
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

void AppendField(const PictureItem& item, const Segment& field, std::string& out) {
  if (field.kind == Segment::Kind::Text) {
    if (const auto* text = std::get_if<std::string>(&item)) {
      AppendTextField(*text, field.width, out);
      return;
    }
  } else if (const auto* number = std::get_if<PictureNumber>(&item)) {
    AppendNumberField(*number, field, out);
    return;
  }
  out.append(field.width, ' ');  // the item does not suit the field
}

// The segments of a picture. The program uses a handful of fixed pictures for every line of
// its reports, so each is split once and kept.
const std::vector<Segment>& SegmentsOf(std::string_view picture) {
  struct KnownPicture {
    std::string picture;
    std::vector<Segment> segments;
  };
  static constexpr std::size_t kKept = 64;
  // Reserved once, so a reference handed out stays valid while more pictures are added.
  static std::vector<KnownPicture> known = [] {
    std::vector<KnownPicture> v;
    v.reserve(kKept);
    return v;
  }();
  for (const KnownPicture& k : known) {
    if (k.picture == picture) return k.segments;
  }
  if (known.size() < kKept) {
    known.push_back({std::string(picture), Split(picture)});
    return known.back().segments;
  }
  static std::vector<Segment> unkept;
  unkept = Split(picture);
  return unkept;
}

}  // namespace

std::string FormatPicture(std::string_view picture, const std::vector<PictureItem>& items) {
  if (items.empty()) return "";
  const std::vector<Segment>& segments = SegmentsOf(picture);
  const bool anyField = std::any_of(segments.begin(), segments.end(), [](const Segment& s) {
    return s.kind != Segment::Kind::Literal;
  });
  if (!anyField) return std::string(picture);  // nothing to lay the items out in

  std::string out;
  out.reserve(picture.size());  // one pass through the picture, the commonest case
  std::size_t at = 0;
  for (const PictureItem& item : items) {
    // The characters before the field, the field, then the characters up to the next field.
    while (segments[at].kind == Segment::Kind::Literal) out += segments[at++].literal;
    AppendField(item, segments[at++], out);
    while (at < segments.size() && segments[at].kind == Segment::Kind::Literal) {
      out += segments[at++].literal;
    }
    if (at == segments.size()) at = 0;  // the picture starts over for the next item
  }
  return out;
}

}  // namespace tallymore
