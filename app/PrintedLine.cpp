/*
 * Reads a printed line from left to right, one expected item at a time. The byte position and the
 * print column move together, through Take alone. Field and NumberForm recognise the shape of a
 * number and hand its sign, mantissa and exponent to PlainDecimal, so that every form comes out as
 * the same kind of text. When an item does not match, the position stays where it was and another
 * item can be tried; only ToColumn may already have taken blanks.
 */
#include "app/PrintedLine.h"

#include <algorithm>

namespace tallymore {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view text) { return std::all_of(text.begin(), text.end(), IsDigit); }

// Digits, then a point and exactly `decimals` digits when decimals > 0; at least one digit in
// all. The integer digits may be missing (".50").
bool IsFigure(std::string_view text, int decimals) {
  if (decimals == 0) return !text.empty() && AllDigits(text);
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) return false;
  // AllDigits holds for an empty text, which lets ".50" through. "12.5" fails for two decimals,
  // since 4 - 2 - 1 leaves one digit.
  return AllDigits(text.substr(0, point)) &&
         text.size() - point - 1 == static_cast<std::size_t>(decimals) &&
         AllDigits(text.substr(point + 1));
}

// An exponent at `end`: the letter D or E, a sign and two or three digits. Moves `end` past
// it; false (and `end` unchanged) when none stands there.
bool ReadExponent(std::string_view text, std::size_t& end, int& power) {
  if (end + 4 > text.size() || (text[end] != 'D' && text[end] != 'E') ||
      (text[end + 1] != '+' && text[end + 1] != '-'))
    return false;
  std::size_t digits = end + 2;
  power = 0;
  // Stops after three digits, so a fourth stays in the line as part of what follows.
  while (digits < text.size() && digits < end + 5 && IsDigit(text[digits]))
    power = power * 10 + (text[digits++] - '0');
  if (digits < end + 4) return false;
  if (text[end + 1] == '-') power = -power;
  end = digits;
  return true;
}

}  // namespace

// Collects the digits without the point, shifts the point by the exponent and cuts there: "1.5"
// with exponent -3 has digits "15" and point 1 - 3 = -2, so two zeros go in front and the result
// is "0.0015". Decimals beyond the number asked for are kept, not rounded.
std::string PlainDecimal(bool negative, std::string_view mantissa, int exponent, int decimals) {
  std::string digits;
  int point = static_cast<int>(mantissa.size());
  for (char c : mantissa) {
    if (c == '.') {
      point = static_cast<int>(digits.size());
    } else {
      digits += c;
    }
  }
  point += exponent;
  std::string whole, fraction;
  if (point <= 0) {
    fraction = std::string(static_cast<std::size_t>(-point), '0') + digits;
  } else if (point >= static_cast<int>(digits.size())) {
    whole = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
  } else {
    whole = digits.substr(0, static_cast<std::size_t>(point));
    fraction = digits.substr(static_cast<std::size_t>(point));
  }
  // For nothing but zeros, or an empty text, the search gives npos; min turns that into erasing
  // everything, and the next line puts one "0" back.
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
  if (whole.empty()) whole = "0";
  if (fraction.size() < static_cast<std::size_t>(decimals))
    fraction.resize(static_cast<std::size_t>(decimals), '0');
  // A zero loses its minus, so "-0.00" comes out as "0.00".
  const bool zero = whole == "0" && fraction.find_first_not_of('0') == std::string::npos;
  std::string out = negative && !zero ? "-" : "";
  out += whole;
  if (!fraction.empty()) out += "." + fraction;
  return out;
}

void PrintedLine::Take(std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    // Control bytes advance the position but not the column. The cast makes codes from 128 up
    // count as printable even where char is signed.
    if (static_cast<unsigned char>(line_[at_ + i]) >= 32) ++column_;
  }
  at_ += count;
}

bool PrintedLine::Literal(std::string_view text) {
  if (std::string_view(line_).substr(at_, text.size()) != text) return false;
  Take(text.size());
  return true;
}

bool PrintedLine::ToColumn(int column) {
  while (column_ < column) {
    // A character other than a blank before the column means the line was not laid out as
    // expected; the blanks passed so far stay taken.
    if (at_ >= line_.size() || line_[at_] != ' ') return false;
    Take(1);
  }
  // False when the line was already beyond the column on entry.
  return column_ == column;
}

std::optional<std::string> PrintedLine::Text(std::size_t width) {
  if (line_.size() - at_ < width) return std::nullopt;
  std::string text = line_.substr(at_, width);
  Take(width);
  return text;
}

// Tells the three forms apart by the percent sign and what follows it. For "###.##", "  1.50" is
// the plain field, "%-12.35E+06" the exponent form and "%12345.67" the number wider than its
// field.
std::optional<std::string> PrintedLine::Field(std::string_view picture) {
  const std::size_t pointAt = picture.find('.');
  const int before =
      static_cast<int>(std::count(picture.begin(), picture.end(), '#')) -
      (pointAt == std::string_view::npos ? 0 : static_cast<int>(picture.size() - pointAt - 1));
  const int decimals =
      pointAt == std::string_view::npos ? 0 : static_cast<int>(picture.size() - pointAt - 1);
  const std::string_view rest = std::string_view(line_).substr(at_);
  if (!rest.starts_with('%')) {
    // The field at its width: blanks, the sign, the figure.
    if (rest.size() < picture.size()) return std::nullopt;
    std::string_view field = rest.substr(0, picture.size());
    // A field of blanks alone becomes empty here, and IsFigure then refuses it.
    field.remove_prefix(std::min(field.find_first_not_of(' '), field.size()));
    const bool negative = field.starts_with('-');
    if (negative) field.remove_prefix(1);
    if (!IsFigure(field, decimals)) return std::nullopt;
    Take(picture.size());
    return PlainDecimal(negative, field, 0, decimals);
  }
  // The exponent form: a blank or minus, before - 1 digits, the point and the decimals, the
  // exponent letter, its sign and two digits (three for the largest numbers).
  const std::size_t mantissaSize =
      static_cast<std::size_t>(before - 1) + (decimals > 0 ? 1 + decimals : 0);
  // Tried before the wider number, which would otherwise accept the "12.35" of "%-12.35E+06" and
  // leave the exponent in the line.
  if (rest.size() >= 2 + mantissaSize && (rest[1] == ' ' || rest[1] == '-')) {
    const std::string_view mantissa = rest.substr(2, mantissaSize);
    std::size_t end = 2 + mantissaSize;
    int power = 0;
    if (IsFigure(mantissa, decimals) && ReadExponent(rest, end, power)) {
      Take(end);
      return PlainDecimal(rest[1] == '-', mantissa, power, decimals);
    }
  }
  // The whole number written wider than the field: the sign, every digit, the decimals.
  std::size_t end = 1;
  const bool negative = rest.size() > 1 && rest[1] == '-';
  if (negative) ++end;
  // Marks the first digit after the percent sign and any minus, so that the figure is cut without
  // them.
  const std::size_t digits = end;
  while (end < rest.size() && IsDigit(rest[end])) ++end;
  if (decimals > 0 && end < rest.size() && rest[end] == '.') {
    end += 1 + static_cast<std::size_t>(decimals);
    if (end > rest.size()) return std::nullopt;
  }
  const std::string_view figure = rest.substr(digits, end - digits);
  if (!IsFigure(figure, decimals)) return std::nullopt;
  Take(end);
  return PlainDecimal(negative, figure, 0, decimals);
}

// Takes a blank or minus, digits with at most one point, an optional exponent and a closing blank:
// "-1.5E-03 " gives "-0.0015" and " 12.5 " gives "12.50".
std::optional<std::string> PrintedLine::NumberForm() {
  const std::string_view rest = std::string_view(line_).substr(at_);
  if (rest.empty() || (rest[0] != ' ' && rest[0] != '-')) return std::nullopt;
  std::size_t end = 1;
  bool point = false, digit = false;
  while (end < rest.size() && (IsDigit(rest[end]) || (rest[end] == '.' && !point))) {
    point = point || rest[end] == '.';
    digit = digit || rest[end] != '.';
    ++end;
  }
  // A point on its own is no number.
  if (!digit) return std::nullopt;
  const std::string_view mantissa = rest.substr(1, end - 1);
  int power = 0;
  if (!ReadExponent(rest, end, power)) power = 0;
  // The closing blank is required, so a number that ends the line, or runs into a second point or
  // a letter, is refused with nothing taken.
  if (end >= rest.size() || rest[end] != ' ') return std::nullopt;
  Take(end + 1);
  return PlainDecimal(rest[0] == '-', mantissa, power, 2);
}

std::string PrintedLine::Rest() {
  std::string rest = line_.substr(at_);
  Take(rest.size());
  return rest;
}

}  // namespace tallymore
