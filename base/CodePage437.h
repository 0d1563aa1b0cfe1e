// Code page 437, the character set of the screen and of the ledger texts: each 8-bit code
// with the Unicode character it shows as, the way back for typed characters, and UTF-8 text
// for showing or exporting what the system holds.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallymore {

// The character the code shows as on the screen: 0 as a blank, 1 to 31 and 127 as their
// graphic symbols (smileys, card suits, arrows, the house), 128 to 255 as accented letters,
// box drawing, Greek letters and mathematical signs.
char32_t Cp437ToUnicode(unsigned char code);

// The code that shows as `ch`, or nothing when the code page lacks it. A blank is 32.
std::optional<unsigned char> UnicodeToCp437(char32_t ch);

// Appends the UTF-8 form of `ch` to `out`.
void AppendUtf8(std::string& out, char32_t ch);

// The UTF-8 text of a code page 437 text, each code as it shows on the screen, except the
// layout controls tab, line feed, form feed and carriage return, which stay themselves so
// that a text of lines or a printer stream keeps its layout.
std::string Cp437ToUtf8(std::string_view bytes);

// The code page 437 text a UTF-8 text shows, character by character (the way back of
// Cp437ToUnicode); nothing when it is not well-formed UTF-8 or holds a character the code
// page lacks.
std::optional<std::string> Utf8ToCp437(std::string_view utf8);

}  // namespace tallymore
