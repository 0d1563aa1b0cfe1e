#include "console/Picture.h"

#include <algorithm>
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

std::string TextField(const std::string& text, int width) {
  std::string out = text.substr(0, width);
  out.resize(width, ' ');
  return out;
}

// The digit of `number` standing at `index` (0 is its first digit), 0 outside its digits.
char DigitAt(const DecimalDigits& number, int index) {
  if (index < 0 || index >= static_cast<int>(number.digits.size())) return '0';
  return number.digits[index];
}

// The first `count` digits of a number starting at digit `from`, zeros where it has none.
std::string Digits(const DecimalDigits& number, int from, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += DigitAt(number, from + i);
  return out;
}

// The exponent form of an overflowing field: percent, blank or minus, P - 1 digits, the point
// and D digits, the exponent letter, its sign and two digits.
std::string ExponentForm(const DecimalDigits& number, bool negative, NumberKind kind,
                         const Segment& field) {
  int before = field.before - 1;
  const int decimals = field.point ? field.decimals : 0;
  if (before + decimals == 0) before = 1;  // "#" alone still shows one digit
  const DecimalDigits rounded = RoundSignificant(number, before + decimals);
  std::string out = negative ? "%-" : "% ";
  out += Digits(rounded, 0, before);
  if (field.point) out += "." + Digits(rounded, before, decimals);
  out += kind == NumberKind::Double ? 'D' : 'E';
  const int exponent = rounded.exponent - before;
  out += exponent < 0 ? '-' : '+';
  const std::string exponentDigits = std::to_string(std::abs(exponent));
  if (exponentDigits.size() < 2) out += '0';
  out += exponentDigits;
  return out;
}

std::string NumberField(const PictureNumber& item, const Segment& field) {
  const bool negative = item.value < 0;
  const DecimalDigits significant = RoundSignificant(ExactDigits(item.value), kPictureDigits);
  const DecimalDigits rounded = RoundDecimals(significant, field.point ? field.decimals : 0);
  const int integerDigits = rounded.digits.empty() ? 0 : std::max(0, rounded.exponent);
  const int needed = integerDigits + (negative ? 1 : 0);
  if (needed - field.before > kWholeOverflowLimit) {
    return ExponentForm(significant, negative, item.kind, field);
  }
  std::string body = negative ? "-" : "";
  body += Digits(rounded, 0, integerDigits);
  if (integerDigits == 0 && needed < field.before) body += '0';
  // The first decimal is the digit at index `exponent` (for 0.05, index -1 is a 0).
  if (field.point) body += "." + Digits(rounded, rounded.exponent, field.decimals);
  if (needed > field.before) return "%" + body;
  return std::string(field.width - body.size(), ' ') + body;
}

std::string Field(const PictureItem& item, const Segment& field) {
  if (field.kind == Segment::Kind::Text) {
    if (const auto* text = std::get_if<std::string>(&item)) return TextField(*text, field.width);
  } else if (const auto* number = std::get_if<PictureNumber>(&item)) {
    return NumberField(*number, field);
  }
  return std::string(field.width, ' ');  // the item does not suit the field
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
  std::size_t at = 0;
  for (const PictureItem& item : items) {
    // The characters before the field, the field, then the characters up to the next field.
    while (segments[at].kind == Segment::Kind::Literal) out += segments[at++].literal;
    out += Field(item, segments[at++]);
    while (at < segments.size() && segments[at].kind == Segment::Kind::Literal) {
      out += segments[at++].literal;
    }
    if (at == segments.size()) at = 0;  // the picture starts over for the next item
  }
  return out;
}

}  // namespace tallymore
