#include "books/ExportRules.h"

#include <array>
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

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The cleaned bytes of a stored text, still in code page 437.
std::string CleanBytes(std::string_view stored, bool colonToo) {
  std::string out;
  out.reserve(stored.size());
  for (char byte : stored) {
    const auto code = static_cast<unsigned char>(byte);
    char c = byte;
    if (code == 0 || code == '\t' || code == '\n' || code == '\f' || code == '\r' || code == 0xFF)
      c = ' ';
    else if (c == ';')
      c = ',';
    else if (c == '|')
      c = '/';
    else if (colonToo && c == ':')
      c = '-';
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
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

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads 1 to `most` digits at `at`; the count read is returned through `count`.
int ReadDigits(std::string_view text, std::size_t& at, std::size_t most, std::size_t& count) {
  int value = 0;
  count = 0;
  while (at < text.size() && IsDigit(text[at]) && count < most) {
    value = value * 10 + (text[at] - '0');
    ++at;
    ++count;
  }
  return value;
}

// A picture field "#...#.##" wide enough for the whole part of any amount (kOverflowMagnitude
// has 39 digits).
constexpr NumberField kCentsField{45, true, 2};

// What CleanBytes (without the colon) makes of each byte of a description: a blank for the
// blank, NUL, the layout controls and 0xFF; the character or its replacement for the rest of
// printable ASCII; 0 for the codes that Cp437ToUtf8 writes as the UTF-8 of their symbols.
constexpr std::array<char, 256> kCleaned = [] {
  std::array<char, 256> cleaned{};
  for (int c = 0x21; c < 0x7F; ++c) cleaned[c] = static_cast<char>(c);
  cleaned[';'] = ',';
  cleaned['|'] = '/';
  for (int c : {0, int{'\t'}, int{'\n'}, int{'\f'}, int{'\r'}, 0xFF, int{' '}}) cleaned[c] = ' ';
  return cleaned;
}();

}  // namespace

std::string CleanDescription(std::string_view stored) {
  // CleanBytes and Cp437ToUtf8 in one pass (the cleaned bytes have no blank to trim), written
  // a piece at a time into a buffer and appended from there, so that a description that
  // comes out short stays within the string itself and is never allocated.
  constexpr std::size_t kPiece = 64;  // stored bytes
  std::string out;
  // The bytes that clean to blanks at the end write nothing.
  while (!stored.empty() && kCleaned[static_cast<unsigned char>(stored.back())] == ' ') {
    stored.remove_suffix(1);
  }
  bool blankDue = false;  // a blank to write before the next character
  while (!stored.empty()) {
    const std::string_view piece = stored.substr(0, kPiece);
    stored.remove_prefix(piece.size());
    char buffer[kPiece + 1];  // a blank due from the piece before, and the piece's bytes
    char* at = buffer;
    for (char byte : piece) {
      const auto code = static_cast<unsigned char>(byte);
      const char cleaned = kCleaned[code];
      if (cleaned == ' ') {
        // A blank never opens the text nor follows a blank.
        blankDue = at != buffer || !out.empty();
        continue;
      }
      if (blankDue) *at++ = ' ';
      blankDue = false;
      if (cleaned != 0) {
        *at++ = cleaned;
      } else {  // a letter or sign of the code page's upper half, or a control's symbol
        out.append(buffer, at);
        at = buffer;
        AppendUtf8(out, Cp437ToUnicode(code));
      }
    }
    out.append(buffer, at);
  }
  return out;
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
  const std::string cleaned = Cp437ToUtf8(TrimBlanks(CleanBytes(name, true)));
  std::string out = std::string(category) + ":" + IndexLabel(index);
  if (!cleaned.empty()) out += " " + cleaned;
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
  const std::string_view text = TrimBlanks(stored);
  std::size_t at = 0, count = 0;
  const int month = ReadDigits(text, at, 2, count);
  if (count == 0 || at >= text.size() || (text[at] != '/' && text[at] != '-')) return {};
  const char separator = text[at++];
  const int day = ReadDigits(text, at, 2, count);
  if (count == 0 || at >= text.size() || text[at] != separator) return {};
  ++at;
  int year = ReadDigits(text, at, 4, count);
  if (at != text.size() || (count != 2 && count != 4)) return {};
  if (count == 2) year += year < 70 ? 2000 : 1900;
  if (year < 1900 || year > 2099 || month < 1 || month > 12) return {};
  if (day < 1 || day > DaysInMonth(year, month)) return {};
  const char iso[] = {static_cast<char>('0' + year / 1000),
                      static_cast<char>('0' + year / 100 % 10),
                      static_cast<char>('0' + year / 10 % 10),
                      static_cast<char>('0' + year % 10),
                      '-',
                      static_cast<char>('0' + month / 10),
                      static_cast<char>('0' + month % 10),
                      '-',
                      static_cast<char>('0' + day / 10),
                      static_cast<char>('0' + day % 10)};
  return std::string(iso, sizeof iso);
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
