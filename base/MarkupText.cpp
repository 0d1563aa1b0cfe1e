/*
 * Escapes in one pass over the input, so the ampersands it writes are never escaped again.
 */
#include "base/MarkupText.h"

namespace tallymore {

std::string MarkupEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        // Without the cast, UTF-8 bytes above 0x7F would be negative where char is signed, and
        // turn into blanks.
        out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
  }
  return out;
}

}  // namespace tallymore
