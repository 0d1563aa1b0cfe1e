// The dates of a bank statement, read as hledger reads a CSV date: by the rules'
// date-format, a strptime-like pattern that must take the whole value, or, without one, as
// YYYY-MM-DD, YYYY/MM/DD or YYYY.MM.DD (month and day of one or two digits).
//
// The directives are %Y (four digits), %y (two: 69-99 the 1900s, 00-68 the 2000s), %m and %d
// (two digits), %-m and %-d (one or two), %e (a day, space-padded), %b, %h and %B (English
// month names, abbreviated or whole, any case), %a and %A (weekday names, unchecked), the time
// directives %H %I %k %l %M %S %p %T %z %Z (read and not used) and %%; a blank in the pattern
// takes any run of blanks. A read date is a real day of the calendar.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallymore {

// False with `error` naming the directive when `format` holds one this reader does not know.
bool CheckDateFormat(std::string_view format, std::string& error);

struct CalendarDate {
  int year = 0;  // four digits
  int month = 0;
  int day = 0;
};

// Reads `text` (outer blanks ignored) by `format`, or hledger's default forms without one.
bool ReadStatementDate(std::string_view text, const std::optional<std::string>& format,
                       CalendarDate& out);

}  // namespace tallymore
