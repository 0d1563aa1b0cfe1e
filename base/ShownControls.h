// Messages name what a user gave: command-line arguments, paths, a TERM value. Written to a
// terminal as they stand, a control byte in one would act on it (ESC [ 2 J clears the screen,
// another sets colours or the window title). ShownControls writes each control byte as \xHH
// instead, as the warnings write those of stored texts: every C0 control but the line feed
// that ends a message, DEL, and the C1 controls U+0080 to U+009F in their UTF-8 form (some
// terminals act on those too). Every other byte passes as it is, so UTF-8 names stay legible.
#pragma once

#include <streambuf>
#include <string>
#include <string_view>

namespace tallymore {

std::string ShownControls(std::string_view text);

// A stream buffer that hands what is written to it on to `target` with ShownControls' change;
// a flush of this buffer flushes the target. A C1 control's two bytes are seen together even
// when they arrive in two writes.
class ShownControlsBuffer final : public std::streambuf {
 public:
  explicit ShownControlsBuffer(std::streambuf& target) : target_(target) {}
  ~ShownControlsBuffer() override;
  ShownControlsBuffer(const ShownControlsBuffer&) = delete;
  ShownControlsBuffer& operator=(const ShownControlsBuffer&) = delete;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  bool Put(std::string_view bytes);

  std::streambuf& target_;
  bool leadHeld_ = false;  // a 0xC2 byte whose next byte decides what it is
  bool failed_ = false;
};

}  // namespace tallymore
