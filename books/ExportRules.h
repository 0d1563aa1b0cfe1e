// The rules that turn the stored texts of a ledger into what accounting tools read: cleaned
// descriptions, account names valid for hledger/ledger and for beancount, month/day/year dates
// as ISO dates, amounts rounded to cents the way the program's pictures round them, and CSV
// fields. All are pure functions of the stored bytes (code page 437).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tallymore {

// A stored text for a transaction line, as UTF-8: NUL, tab, line feed, form feed, carriage
// return and code 255 become blanks, ";" (a comment to the tools) becomes "," and "|" becomes
// "/", runs of blanks become one blank, leading and trailing blanks go.
std::string CleanDescription(std::string_view stored);
// The same as a view: of `stored` itself when the cleaning only takes blanks off its end (a
// text of printable ASCII without ";" and "|", single blanks, none in front: what nearly every
// description is), else of `spare`, which then holds the cleaned text.
std::string_view CleanedDescription(std::string_view stored, std::string& spare);

// A stored text as UTF-8 with its trailing filling blanks (and NULs) removed.
std::string TrimmedText(std::string_view stored);

// The first-level account of an account type letter: "A" Assets, "L" Liabilities,
// "C" Equity, "R" Income, "E" Expenses (exactly these capitals, as the reports compare them);
// any other type gives "Equity:Unclassified".
std::string CategoryOfType(std::string_view accountType);
// Where journal postings go whose account index no chart account holds.
inline constexpr const char* kNotInChartHledger = "Equity:Not In Chart";
inline constexpr const char* kNotInChartBeancount = "Equity:Not-In-Chart";

// The account index as it stands in a name: the digits, or "Minus" and the digits for a
// negative index ("Minus5"), since a beancount name part cannot begin with "-".
std::string IndexLabel(long index);

// hledger/ledger: "Assets:10 CASH" from the category, the index and the stored name, cleaned
// as a description and with ":" (the part separator) made "-". The index keeps names unique.
std::string HledgerAccountName(std::string_view category, long index, std::string_view name);
// beancount: "Assets:10-CASH": the name's code page 437 letters transliterated to ASCII
// (é -> e, ß -> ss, Æ -> AE), everything that is not a letter or digit made one "-", no "-"
// at either end. The category's blanks become "-" too.
std::string BeancountAccountName(std::string_view category, long index, std::string_view name);

// A stored date as "YYYY-MM-DD": month/day/year with 1 or 2 digit month and day, a 2 or 4
// digit year and "/" or "-" (the same one twice), blanks around it allowed. Two-digit years
// 00-69 are 2000-2069 and 70-99 are 1970-1999; four-digit years must lie in 1900-2099. The
// date must exist in the calendar. Anything else gives nothing.
std::optional<std::string> IsoDate(std::string_view stored);
// The same written at `iso` (kIsoDateWidth bytes); false, with nothing written, for a stored
// text that gives no date.
inline constexpr std::size_t kIsoDateWidth = 10;
bool WriteIsoDate(std::string_view stored, char* iso);

// An amount text that is not a plain number (base/NumberForms.h, IsPlainAmount) is exported
// by its numeric value with a warning.

// The amount with two decimals ("-12.34", "0.00"): rounded first to 15 significant digits,
// then to cents, halves away from zero, as the program's "#######.##" pictures round it (it is
// laid out by such a field, wide enough for every magnitude up to kOverflowMagnitude).
std::string CentsText(double value);
// Whether that rounding changes the value beyond its 15 significant digits (an amount with
// more than two decimals, whose totals in the program may then differ by a cent).
bool LosesDecimals(double value);
// Amounts from 10^13 up (more than 15 significant digits with cents) are refused by the
// hledger and beancount exports: no tool would add them up the way the program does.
bool ExportableAmount(double value);
// The same for an amount by its CentsText.
bool ExportableCents(std::string_view cents);

// One CSV field by RFC 4180: quoted when it holds a comma, a double quote, CR or LF, with
// double quotes doubled.
std::string CsvField(std::string_view text);

// A text cell that a spreadsheet would read as a formula (its first character "=", "+", "-"
// or "@", or a tab or carriage return), made inert the usual way: a leading apostrophe, which
// the spreadsheet shows as text. A plain number ("-25.50") is left alone: it is read as the
// number it is.
std::string InertCell(std::string_view text);

// A beancount or hledger string literal's inside: backslash and double quote escaped.
std::string QuotedString(std::string_view utf8);

}  // namespace tallymore
