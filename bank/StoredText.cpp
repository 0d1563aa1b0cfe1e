/*
 * Converts UTF-8 text to code page 437 one character at a time. ToStoredText decodes with
 * NextCharacter, looks the character up in the code page, and turns to a Transliterator only for
 * those the page lacks. That converter is opened at most once per call and is used under a
 * temporary thread locale, which is put back after each use.
 */
#include "bank/StoredText.h"

#include <iconv.h>
#include <locale.h>

#include <optional>

#include "base/CodePage437.h"

namespace tallymore {

namespace {

// The next character of `text` from `at`, and how many bytes it takes; nothing for bytes
// that are no well-formed UTF-8 (one byte is then taken).
std::optional<char32_t> NextCharacter(std::string_view text, std::size_t at, std::size_t& size) {
  const unsigned char first = static_cast<unsigned char>(text[at]);
  // Set before any check, so every refusal takes one byte and the next call starts at the byte
  // after it.
  size = 1;
  if (first < 0x80) return first;
  std::size_t length = 0;
  char32_t ch = 0;
  if ((first & 0xE0) == 0xC0) {
    length = 2;
    ch = first & 0x1F;
  } else if ((first & 0xF0) == 0xE0) {
    length = 3;
    ch = first & 0x0F;
  } else if ((first & 0xF8) == 0xF0) {
    length = 4;
    ch = first & 0x07;
  } else {
    return std::nullopt;
  }
  if (at + length > text.size()) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[at + i]);
    if ((c & 0xC0) != 0x80) return std::nullopt;
    // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro sign.
    ch = (ch << 6) | (c & 0x3F);
  }
  static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  // Indexed by length, kLeast refuses overlong forms: C0 80 decodes to 0, below the 0x80 that two
  // bytes must reach. Surrogates and values past 0x10FFFF are refused too.
  if (ch < kLeast[length] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return std::nullopt;
  size = length;
  return ch;
}

// iconv's nearest letters for one character the code page lacks, "?" when it has none.
class Transliterator {
 public:
  Transliterator() {
    locale_ = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    const locale_t previous = locale_ ? uselocale(locale_) : static_cast<locale_t>(nullptr);
    converter_ = iconv_open("CP437//TRANSLIT", "UTF-8");
    if (locale_) uselocale(previous);
  }
  ~Transliterator() {
    if (converter_ != reinterpret_cast<iconv_t>(-1)) iconv_close(converter_);
    if (locale_) freelocale(locale_);
  }
  // A copy would close the same converter and free the same locale twice.
  Transliterator(const Transliterator&) = delete;
  Transliterator& operator=(const Transliterator&) = delete;

  std::string Nearest(std::string_view character) {
    if (converter_ == reinterpret_cast<iconv_t>(-1)) return "?";
    // The transliteration tables are the thread's locale's: C.UTF-8 while converting.
    const locale_t previous = locale_ ? uselocale(locale_) : static_cast<locale_t>(nullptr);
    // Puts the converter back in its initial state, so a character that failed before cannot
    // affect this one.
    iconv(converter_, nullptr, nullptr, nullptr, nullptr);
    std::string in(character);
    char* from = in.data();
    std::size_t left = in.size();
    char out[32];
    char* to = out;
    std::size_t room = sizeof out;
    const std::size_t done = iconv(converter_, &from, &left, &to, &room);
    if (locale_) uselocale(previous);
    // iconv moves `to` past what it wrote, so the distance from `out` is the length of the result.
    const std::string result(out, static_cast<std::size_t>(to - out));
    if (done == static_cast<std::size_t>(-1) || result.empty()) return "?";
    return result;
  }

 private:
  locale_t locale_ = static_cast<locale_t>(nullptr);
  iconv_t converter_ = reinterpret_cast<iconv_t>(-1);
};

}  // namespace

StoredText ToStoredText(std::string_view utf8) {
  StoredText result;
  std::optional<Transliterator> transliterator;  // opened at the first character it takes
  for (std::size_t at = 0; at < utf8.size();) {
    std::size_t size = 1;
    const std::optional<char32_t> ch = NextCharacter(utf8, at, size);
    if (!ch) {
      result.cp437 += '?';
      result.changed = true;
    } else if (*ch < 0x20 || *ch == 0x7F) {
      result.cp437 += ' ';
      result.changed = true;
    } else if (const std::optional<unsigned char> code = UnicodeToCp437(*ch)) {
      result.cp437 += static_cast<char>(*code);
    } else {
      if (!transliterator) transliterator.emplace();
      result.cp437 += transliterator->Nearest(utf8.substr(at, size));
      result.changed = true;
    }
    // `size` is at least 1 even for malformed bytes, so the loop always ends.
    at += size;
  }
  return result;
}

}  // namespace tallymore
