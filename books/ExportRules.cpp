#include "books/ExportRules.h"

#include <array>
#include <cstring>
#include <string_view>

#include "base/CodePage437.h"
#include "base/NumberField.h"
#include "base/NumberForms.h"

namespace tallymore {

namespace {

// Significant digits the pictures keep before rounding to their decimals.
constexpr int kPictureDigits = 15;
// The largest number of digits before the point that still leaves two decimals within them.
constexpr int kLargestWholeDigits = kPictureDigits - 2;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetterOrDigit(char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// ASCII spellings of the code page's accented letters; codes not listed have none.
const char* Transliteration(unsigned char code) {
  static const char* const kLetters[] = {
      "C", "u",  "e",  "a", "a", "a", "a", "c", "e", "e", "e", "i", "i", "i", "A", "A",  // 80
      "E", "ae", "AE", "o", "o", "o", "u", "u", "y", "O", "U", "",  "",  "",  "",  "f",  // 90
      "a", "i",  "o",  "u", "n", "N", "a", "o",                                          // A0
  };
  if (code >= 0x80 && code < 0x80 + sizeof kLetters / sizeof kLetters[0])
    return kLetters[code - 0x80];
  if (code == 0xE1) return "ss";
  return "";
}

// One beancount name part: letters and digits kept, every other run made one "-".
std::string BeancountPart(std::string_view bytes) {
  std::string out;
  bool pendingDash = false;
  auto put = [&](std::string_view letters) {
    if (pendingDash && !out.empty()) out += '-';
    pendingDash = false;
    out += letters;
  };
  for (char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    if (IsAsciiLetterOrDigit(byte)) {
      put(std::string_view(&byte, 1));
    } else if (const char* letters = Transliteration(code); *letters != '\0') {
      put(letters);
    } else {
      pendingDash = true;
    }
  }
  return out;
}

// "00" to "99", two characters each.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// A picture field "#...#.##" wide enough for the whole part of any amount (kOverflowMagnitude
// has 39 digits).
constexpr NumberField kCentsField{45, true, 2};

// What the cleaning makes of each byte of a stored text: a blank for the blank, NUL, the
// layout controls and 0xFF; the character or its replacement for the rest of printable ASCII;
// 0 for the codes that are written as the UTF-8 of the symbols they show as.
constexpr std::array<char, 256> kCleaned = [] {
  std::array<char, 256> cleaned{};
  for (int c = 0x21; c < 0x7F; ++c) cleaned[c] = static_cast<char>(c);
  cleaned[';'] = ',';
  cleaned['|'] = '/';
  for (int c : {0, int{'\t'}, int{'\n'}, int{'\f'}, int{'\r'}, 0xFF, int{' '}}) cleaned[c] = ' ';
  return cleaned;
}();

char CleanedByte(char byte) { return kCleaned[static_cast<unsigned char>(byte)]; }

// Appends the cleaned text of `stored` to `out` in UTF-8: what cleans to a blank as one blank
// between the characters around it and none at either end, ";" as ",", "|" as "/", with
// `colonToo` ":" as "-", every other code as the UTF-8 of the character it shows as.
void AppendCleaned(std::string_view stored, bool colonToo, std::string& out) {
  // Written in place: a byte takes at most one, but for the UTF-8 of a symbol, appended.
  const std::size_t first = out.size();
  out.resize(first + stored.size());
  char* to = out.data() + first;
  bool blankDue = false;  // a blank to write before the next character
  for (std::size_t i = 0; i < stored.size(); ++i) {
    const char byte = stored[i];
    char cleaned = CleanedByte(byte);
    if (cleaned == ' ') {
      blankDue = to != out.data() + first;
      continue;
    }
    if (blankDue) *to++ = ' ';
    blankDue = false;
    if (colonToo && cleaned == ':') cleaned = '-';
    if (cleaned != 0) {
      *to++ = cleaned;
    } else {  // a letter or sign of the code page's upper half, or a control's symbol
      out.resize(static_cast<std::size_t>(to - out.data()));
      AppendUtf8(out, Cp437ToUnicode(static_cast<unsigned char>(byte)));
      const std::size_t size = out.size();
      out.resize(size + stored.size() - i - 1);
      to = out.data() + size;
    }
  }
  out.resize(static_cast<std::size_t>(to - out.data()));
}

}  // namespace

std::string CleanDescription(std::string_view stored) {
  std::string spare;
  return std::string(CleanedDescription(stored, spare));
}

std::string_view CleanedDescription(std::string_view stored, std::string& spare) {
  // The bytes that clean to blanks at the end write nothing.
  while (!stored.empty() && CleanedByte(stored.back()) == ' ') stored.remove_suffix(1);
  // What each byte is to a text that is its own cleaning: a character it keeps, a blank (one
  // between two characters), or anything else, which the cleaning changes.
  enum : unsigned char { kChanged = 0, kKept = 1, kBlank = 2 };
  static constexpr std::array<unsigned char, 256> kKinds = [] {
    std::array<unsigned char, 256> kinds{};
    for (int c = 0; c < 256; ++c) {
      if (kCleaned[c] == static_cast<char>(c)) kinds[c] = c == ' ' ? kBlank : kKept;
    }
    return kinds;
  }();
  unsigned before = kBlank;  // before the first byte too: a blank may not open the text
  std::size_t i = 0;
  for (; i < stored.size(); ++i) {
    const unsigned kind = kKinds[static_cast<unsigned char>(stored[i])];
    if (kind == kChanged || (kind & before) == kBlank) break;
    before = kind;
  }
  if (i == stored.size()) return stored;
  spare.clear();
  AppendCleaned(stored, false, spare);
  return spare;
}

std::string TrimmedText(std::string_view stored) {
  const auto last = stored.find_last_not_of(std::string_view(" \0", 2));
  return Cp437ToUtf8(stored.substr(0, last == std::string_view::npos ? 0 : last + 1));
}

std::string CategoryOfType(std::string_view accountType) {
  if (accountType == "A") return "Assets";
  if (accountType == "L") return "Liabilities";
  if (accountType == "C") return "Equity";
  if (accountType == "R") return "Income";
  if (accountType == "E") return "Expenses";
  return "Equity:Unclassified";
}

std::string IndexLabel(long index) {
  return index < 0 ? "Minus" + std::to_string(-index) : std::to_string(index);
}

std::string HledgerAccountName(std::string_view category, long index, std::string_view name) {
  std::string out(category);
  out += ':';
  out += IndexLabel(index);
  const std::size_t blank = out.size();
  out += ' ';
  AppendCleaned(name, true, out);
  if (out.size() == blank + 1) out.pop_back();  // no name: no blank either
  return out;
}

std::string BeancountAccountName(std::string_view category, long index, std::string_view name) {
  std::string out;
  for (char c : category) out += c == ' ' ? '-' : c;
  out += ':';
  out += IndexLabel(index);
  const std::string part = BeancountPart(name);
  if (!part.empty()) {
    out += '-';
    out += part;
  }
  return out;
}

std::optional<std::string> IsoDate(std::string_view stored) {
  char iso[kIsoDateWidth];
  if (!WriteIsoDate(stored, iso)) return std::nullopt;
  return std::string(iso, sizeof iso);
}

bool WriteIsoDate(std::string_view stored, char* iso) {
  const char* at = stored.data();
  const char* end = at + stored.size();
  while (at < end && *at == ' ') ++at;
  while (end > at && end[-1] == ' ') --end;
  // Reads one or two digits: their value, and their count into `count`.
  int count = 0;
  const auto digits = [&at, end, &count] {
    int value = 0;
    for (count = 0; count < 2 && at < end && IsDigit(*at); ++count)
      value = value * 10 + *at++ - '0';
    return value;
  };
  const int month = digits();
  if (count == 0 || at == end || (*at != '/' && *at != '-')) return false;
  const char separator = *at++;
  const int day = digits();
  if (count == 0 || at == end || *at != separator) return false;
  ++at;
  // Two digits of the year, then two more or none: 19 and 20 are the centuries of a
  // two-digit year 70-99 and 00-69.
  int century = 0;
  int year = digits();
  if (count != 2) return false;
  if (at == end) {
    century = year < 70 ? 20 : 19;
  } else {
    century = year;
    year = digits();
    if (count != 2 || at != end || century < 19 || century > 20) return false;
  }
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(century * 100 + year, month))
    return false;
  const auto twoDigits = [](int n, char* to) { std::memcpy(to, kDigitPairs + 2 * n, 2); };
  twoDigits(century, iso);
  twoDigits(year, iso + 2);
  iso[4] = '-';
  twoDigits(month, iso + 5);
  iso[7] = '-';
  twoDigits(day, iso + 8);
  return true;
}

std::string CentsText(double value) {
  char field[kCentsField.before + 3 + kMostBeyondWidth];
  const char* const end = WriteNumberField(value, NumberKind::Double, kCentsField, field);
  // The figure is the run of non-blanks that ends the field (blanks pad it on the left and
  // stand nowhere inside it), a few characters, found from its end; only the exponent form of
  // a number too large for the field holds a blank, the one after its opening "%".
  const char* first = end;
  while (first > field && first[-1] != ' ') --first;
  if (first - field == 2 && field[0] == '%') first = field;
  // A negative amount that rounds to zero cents is no debt.
  if (end - first == 5 && std::string_view(first, 5) == "-0.00") ++first;
  return std::string(first, end);
}

bool LosesDecimals(double value) {
  const DecimalDigits significant = RoundSignificant(ExactDigits(value), kPictureDigits);
  return static_cast<int>(significant.digits.size()) - significant.exponent > 2;
}

bool ExportableAmount(double value) { return ExportableCents(CentsText(value)); }

bool ExportableCents(std::string_view cents) {
  const std::size_t wholeDigits = cents.find('.') - (cents[0] == '-' ? 1 : 0);
  return wholeDigits <= static_cast<std::size_t>(kLargestWholeDigits);
}

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string InertCell(std::string_view text) {
  if (text.empty() || std::string_view("=+-@\t\r").find(text[0]) == std::string_view::npos ||
      IsPlainAmount(text))
    return std::string(text);
  return "'" + std::string(text);
}

std::string QuotedString(std::string_view utf8) {
  std::string out;
  for (char c : utf8) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace tallymore
