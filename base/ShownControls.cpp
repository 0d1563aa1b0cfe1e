/*
 * Rewrites control bytes as visible text, for a whole string at once or for bytes passing through
 * a stream buffer. Both routes run the same loop, Show, which remembers between calls only whether
 * a 0xC2 is held back until the next byte tells what it leads. Whoever calls Show must write out a
 * 0xC2 still held at the end; the buffer does so in its destructor, so its target must outlive it.
 */
#include "base/ShownControls.h"

namespace tallymore {

namespace {

constexpr unsigned char kC1Lead = 0xC2;  // U+0080 to U+00BF in UTF-8

bool IsC0Shown(unsigned char c) { return (c < 0x20 && c != '\n') || c == 0x7F; }
bool IsC1Second(unsigned char c) { return c >= 0x80 && c <= 0x9F; }

void AppendHex(std::string& out, unsigned char c) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out += "\\x";
  out += kDigits[c >> 4];
  out += kDigits[c & 15];
}

// Appends `bytes` shown, with `leadHeld` the 0xC2 held from before and left held at the end.
void Show(std::string_view bytes, bool& leadHeld, std::string& out) {
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (leadHeld) {
      leadHeld = false;
      if (IsC1Second(c)) {
        AppendHex(out, kC1Lead);
        AppendHex(out, c);
        continue;
      }
      // The held byte led no C1 control, so it passes unchanged: C2 A9 stays as it is, while C2 9B
      // becomes \xC2\x9B. The present byte still needs the checks below, since it may be a control
      // or another 0xC2.
      out += static_cast<char>(kC1Lead);
    }
    if (c == kC1Lead) {
      leadHeld = true;
    } else if (IsC0Shown(c)) {
      AppendHex(out, c);
    } else {
      out += ch;
    }
  }
}

}  // namespace

std::string ShownControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool leadHeld = false;
  Show(text, leadHeld, out);
  if (leadHeld) out += static_cast<char>(kC1Lead);
  return out;
}

ShownControlsBuffer::~ShownControlsBuffer() {
  if (leadHeld_) {
    leadHeld_ = false;
    const char lead = static_cast<char>(kC1Lead);
    Put(std::string_view(&lead, 1));
  }
  target_.pubsync();
}

bool ShownControlsBuffer::Put(std::string_view bytes) {
  if (failed_) return false;
  const auto size = static_cast<std::streamsize>(bytes.size());
  // A short write is remembered, and every later Put then fails without touching the target.
  if (target_.sputn(bytes.data(), size) != size) failed_ = true;
  return !failed_;
}

ShownControlsBuffer::int_type ShownControlsBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char ch = traits_type::to_char_type(c);
  return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

std::streamsize ShownControlsBuffer::xsputn(const char* s, std::streamsize n) {
  std::string shown;
  Show(std::string_view(s, static_cast<std::size_t>(n)), leadHeld_, shown);
  // The caller counts its own bytes, so success is n even when the shown text is longer, or empty
  // because a 0xC2 was held.
  return Put(shown) ? n : 0;
}

int ShownControlsBuffer::sync() { return !failed_ && target_.pubsync() == 0 ? 0 : -1; }

}  // namespace tallymore
