/*
 * Checks a date pattern for directives it knows, and reads a date by such a pattern.
 * CheckDateFormat looks at the pattern alone, without a value. ReadStatementDate trims the value
 * and hands it to ReadBy, with the given pattern or with the default forms in turn. ReadBy walks
 * the pattern while Digits and Name move one shared position through the value, and it sets the
 * result only once the whole value is used up and names a real day.
 */
#include "bank/StatementDateFormat.h"

#include <array>
#include <cctype>

namespace tallymore {

namespace {

constexpr std::array<const char*, 12> kMonths = {"january",   "february", "march",    "april",
                                                 "may",       "june",     "july",     "august",
                                                 "september", "october",  "november", "december"};
constexpr std::array<const char*, 7> kWeekdays = {"monday", "tuesday",  "wednesday", "thursday",
                                                  "friday", "saturday", "sunday"};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Reads `min` to `max` digits at `at`.
bool Digits(std::string_view text, std::size_t& at, int min, int max, int& value) {
  // Takes digits greedily, up to `max`. On failure `at` may already have moved, so a caller must
  // give up the whole read, as ReadBy does.
  int count = 0;
  value = 0;
  while (count < max && at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
    value = value * 10 + (text[at] - '0');
    ++at;
    ++count;
  }
  return count >= min;
}

bool Lower(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// A name of `names` at `at`, whole or (when `abbreviated`) its first three letters; its index.
template <std::size_t N>
bool Name(std::string_view text, std::size_t& at, const std::array<const char*, N>& names,
          bool abbreviated, int& index) {
  for (std::size_t i = 0; i < N; ++i) {
    const std::string_view name = names[i];
    const std::string_view wanted = abbreviated ? name.substr(0, 3) : name;
    // The subtraction cannot wrap, because `at` only moves past characters already found to be
    // there and so never exceeds the size.
    if (text.size() - at < wanted.size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < wanted.size() && same; ++k) same = Lower(text[at + k], wanted[k]);
    if (same) {
      at += wanted.size();
      index = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month is checked before it indexes kDays. For 2023-02-29 the limit is 28 + 0, so the day is
// refused; for 2024 it is 28 + 1.
bool RealDay(const CalendarDate& date) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (date.month < 1 || date.month > 12 || date.day < 1) return false;
  const int days = kDays[date.month - 1] + (date.month == 2 && IsLeap(date.year) ? 1 : 0);
  return date.day <= days;
}

// Must hold the same letters as the cases of ReadBy's switch: a letter only here would pass
// CheckDateFormat and then fail on every value.
constexpr std::string_view kKnown = "YymdebhBaAHIklMSpTzZ%";

// Reads `text` by `format`; false when any part does not match or text is left over.
bool ReadBy(std::string_view text, std::string_view format, CalendarDate& out) {
  std::size_t at = 0;
  CalendarDate date;
  bool haveYear = false, haveMonth = false, haveDay = false;
  for (std::size_t f = 0; f < format.size(); ++f) {
    const char c = format[f];
    // The run may be empty, so "%d %m" also takes "0503".
    if (IsBlank(c)) {
      while (at < text.size() && IsBlank(text[at])) ++at;
      continue;
    }
    // Any other character must match exactly, case included. A "%" that ends the pattern has no
    // directive and is compared as itself.
    if (c != '%' || f + 1 >= format.size()) {
      if (at >= text.size() || text[at] != c) return false;
      ++at;
      continue;
    }
    char directive = format[++f];
    bool unpadded = false;
    if (directive == '-' && f + 1 < format.size()) {
      unpadded = true;
      directive = format[++f];
    }
    int value = 0;
    switch (directive) {
      case 'Y':
        if (!Digits(text, at, 4, 4, value)) return false;
        date.year = value;
        haveYear = true;
        break;
      case 'y':
        if (!Digits(text, at, unpadded ? 1 : 2, 2, value)) return false;
        // 68 gives 2068 and 69 gives 1969.
        date.year = value < 69 ? 2000 + value : 1900 + value;
        haveYear = true;
        break;
      case 'm':
        if (!Digits(text, at, unpadded ? 1 : 2, 2, value)) return false;
        date.month = value;
        haveMonth = true;
        break;
      case 'd':
        if (!Digits(text, at, unpadded ? 1 : 2, 2, value)) return false;
        date.day = value;
        haveDay = true;
        break;
      case 'e':
        // One padding space is taken here, so " 5" reads as day 5 even when no blank in the
        // pattern has consumed it.
        if (!unpadded && at < text.size() && text[at] == ' ') ++at;
        if (!Digits(text, at, 1, 2, value)) return false;
        date.day = value;
        haveDay = true;
        break;
      case 'b':
      case 'h':
      case 'B':
        if (!Name(text, at, kMonths, directive != 'B', value)) return false;
        // Name gives an index from 0: "Mar" is 2, so the month is 3.
        date.month = value + 1;
        haveMonth = true;
        break;
      case 'a':
      case 'A':
        // The name has to be a weekday, but it is not compared with the date.
        if (!Name(text, at, kWeekdays, directive == 'a', value)) return false;
        break;
      case 'H':
      case 'I':
      case 'k':
      case 'l':
      case 'M':
      case 'S':
        if ((directive == 'k' || directive == 'l') && at < text.size() && text[at] == ' ') ++at;
        // Only the digits are checked, not their range, since the time does not reach the result.
        if (!Digits(text, at, unpadded || directive == 'k' || directive == 'l' ? 1 : 2, 2, value))
          return false;
        break;
      case 'T':
        for (int part = 0; part < 3; ++part) {
          if (part > 0) {
            if (at >= text.size() || text[at] != ':') return false;
            ++at;
          }
          if (!Digits(text, at, 2, 2, value)) return false;
        }
        break;
      case 'p':
        if (text.size() - at < 2 || !(Lower(text[at], 'a') || Lower(text[at], 'p')) ||
            !Lower(text[at + 1], 'm'))
          return false;
        at += 2;
        break;
      case 'z':
      case 'Z':
        // An offset is a sign and exactly four digits, as "+0100"; without a sign, one or more
        // letters such as "UTC" are taken.
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
          ++at;
          if (!Digits(text, at, 4, 4, value)) return false;
        } else {
          const std::size_t start = at;
          while (at < text.size() && std::isalpha(static_cast<unsigned char>(text[at]))) ++at;
          if (at == start) return false;
        }
        break;
      case '%':
        if (at >= text.size() || text[at] != '%') return false;
        ++at;
        break;
      default:
        return false;
    }
  }
  if (at != text.size() || !haveYear || !haveMonth || !haveDay) return false;
  if (!RealDay(date)) return false;
  // Assigned only on success, so a form that fails leaves nothing behind for the next one tried.
  out = date;
  return true;
}

}  // namespace

bool CheckDateFormat(std::string_view format, std::string& error) {
  for (std::size_t f = 0; f < format.size(); ++f) {
    if (format[f] != '%') continue;
    // Steps over the "-" so that the letter after it is the one looked up; "%-" at the end of the
    // pattern is refused.
    if (f + 1 < format.size() && format[f + 1] == '-') ++f;
    if (f + 1 >= format.size() || kKnown.find(format[f + 1]) == std::string_view::npos) {
      error = "date-format " + std::string(format) + " uses %" +
              (f + 1 < format.size() ? std::string(1, format[f + 1]) : std::string()) +
              ", which this reader does not know";
      return false;
    }
    // Skips the directive letter, so "%%Y" is a percent sign and a plain Y, not a year.
    ++f;
  }
  return true;
}

bool ReadStatementDate(std::string_view text, const std::optional<std::string>& format,
                       CalendarDate& out) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  if (format) return ReadBy(text, *format, out);
  // The separators differ, so at most one form can match: "2024-3-5" fails the first at its "-"
  // and is read by the second.
  for (const char* form : {"%Y/%-m/%-d", "%Y-%-m-%-d", "%Y.%-m.%-d"})
    if (ReadBy(text, form, out)) return true;
  return false;
}

}  // namespace tallymore
