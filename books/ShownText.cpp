/*
 * Makes stored bytes printable: ShownText writes each byte as an escape or as UTF-8, and
 * ShownField first cuts the filling off the end.
 */
#include "books/ShownText.h"

#include <cstdio>

#include "base/CodePage437.h"

namespace tallymore {

namespace {

void AppendHex(std::string& out, unsigned char code) {
  char hex[5];
  std::snprintf(hex, sizeof hex, "\\x%02X", code);
  out += hex;
}

}  // namespace

std::string ShownText(std::string_view stored) {
  std::string out;
  for (char c : stored) {
    // Without the cast, codes from 128 up would be negative where char is signed and would pass
    // for control codes.
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x20 || code == 0x7F) {
      AppendHex(out, code);
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else {
      AppendUtf8(out, Cp437ToUnicode(code));
    }
  }
  return out;
}

std::string ShownField(std::string_view stored) {
  // The length 2 is given because a plain literal would end at its NUL. A field of filling only
  // gives npos and so an empty text.
  const auto last = stored.find_last_not_of(std::string_view(" \0", 2));
  return ShownText(stored.substr(0, last == std::string_view::npos ? 0 : last + 1));
}

}  // namespace tallymore
