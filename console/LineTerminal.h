// LineTerminal is the front end for when standard input is not a terminal (a file or a pipe of
// replies): every input line is one reply, and standard output gets a plain transcript of what
// is written to the screen instead of a drawn screen.
//
// Input, read as bytes:
//   - a line feed ends the reply (Enter), and so does the end of input after a last line
//     without one; carriage returns are dropped; a tab is a character;
//   - letters keep their case as typed;
//   - a UTF-8 character that code page 437 holds arrives as its code, one it lacks is dropped,
//     and a byte that does not form a UTF-8 character arrives as that code unchanged;
//   - the end of input is a break, as is a SIGINT while waiting for input.
//
// Transcript, UTF-8, in the order things are written to the screen:
//   - every character as the screen shows it (code page 437; NUL as a blank);
//   - a line end, or the move to the next row after column 80, ends the transcript line;
//   - trailing blanks of every line are removed;
//   - a reply appears after its prompt, on the prompt's line, as the screen shows it;
//   - clearing the screen writes nothing, but ends the current line if it holds anything;
//   - placing the cursor on a later row writes line ends down to that row and blanks up to the
//     column; placing it on the same row further right writes blanks up to the column;
//     placing it on an earlier row, or further left on the same row, starts a new line
//     (when the current one holds anything) and writes blanks up to the column;
//   - the beep writes nothing.
// The transcript is written out whenever the input has to be read, before the read, so a
// prompt is visible while its reply is awaited, and before a key is taken once a line has
// ended since the last write, so it is never more than the current line behind what the
// program has done (a run killed after a store shows the store's confirmation, or it was the
// last thing done). The echo of a reply's characters is not written key by key, so a script
// of replies costs a system call per line, not per key. A long report goes out in pieces of
// kFlushSize bytes as it grows, and at the end the last line is ended and written. Show
// writes nothing: reading the clock to pace it cost more than the writes it saved.
//
// While the printer holds lines back, the transcript is not written out as it grows (reads
// still write it, and so does the release, so that what a hold kept back goes out with the
// printer's lines), and it can be put back to a place taken earlier: what follows that place
// is dropped, and the transcript goes on from there as if it had never been written.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "base/ByteBuffer.h"
#include "console/Screen.h"
#include "console/Terminal.h"

namespace tallymore {

class LineTerminal : public ScreenObserver, public Terminal {
 public:
  // The transcript held back before it is written out.
  static constexpr std::size_t kFlushSize = 16384;

  explicit LineTerminal(int inputFd = 0, int outputFd = 1);
  ~LineTerminal() override;

  LineTerminal(const LineTerminal&) = delete;
  LineTerminal& operator=(const LineTerminal&) = delete;

  Key ReadKey(const Screen& screen) override;
  void Beep() override {}
  bool lineMode() const override { return true; }
  ScreenObserver* observer() override { return this; }

  void OnClear() override;
  void OnPlaceCursor(int row, int column) override;
  void OnPut(unsigned char c) override;
  // The same as OnPut for each character of the run of blanks and printable ASCII characters
  // that the screen hands over: the run goes in at once as it stands (the fast path; the
  // plain one is OnPut for each character).
  void OnPutText(std::string_view text) override;
  void OnNewRow() override;
  // OnPutText and OnNewRow: the line goes in without the blanks that end it, and its end
  // after it.
  void OnPutLine(std::string_view text) override;

  // Where the transcript stands, to be put back to.
  struct Place {
    std::size_t produced = 0;   // transcript bytes so far, written out or not, and without the
                                // blanks that end the current line
    std::size_t lineStart = 0;  // where the current line starts among them
    std::uint32_t blanks = 0;   // the blanks that end it
    int row = 1;
    int column = 1;
    bool lineEndHeld = false;
  };
  Place Here() const {
    const std::size_t end = TextEnd();
    return {writtenOut_ + end, lineStart_,  static_cast<std::uint32_t>(output_.size() - end), row_,
            column_,           lineEndHeld_};
  }
  // Drops what was added since `place` (of that, what was already written out stays).
  void PutBack(const Place& place);
  // Whether the transcript waits to be written out until it is released; the release writes
  // out what it kept back.
  void HoldOutput(bool hold) {
    outputHeld_ = hold;
    if (!hold && !output_.empty()) Flush();
  }

 private:
  // The byte `ahead` places past the next one, or -1 at the end of input.
  int PeekByte(std::size_t ahead);
  // Where output_ ends without the blanks that end the current line: they are held back
  // until a character follows them, and dropped when the line ends.
  std::size_t TextEnd() const { return WithoutTrailingBlanks(output_.data(), output_.size()); }
  // The size of the `size` bytes at `data` without the blanks that end them.
  static std::size_t WithoutTrailingBlanks(const char* data, std::size_t size) {
    // Most often the last byte already is not a blank (a line's end, a report's figure).
    if (size == 0 || data[size - 1] != ' ') return size;
    // Then eight bytes at a time from the end: the last byte that is not a blank is the
    // highest one that the blanks' bits do not cancel.
    std::size_t end = size;
    for (; end >= 8; end -= 8) {
      std::uint64_t word;
      std::memcpy(&word, data + end - 8, 8);
      word ^= 0x2020202020202020;
      if (word != 0) {
        const int blankBits = std::endian::native == std::endian::little ? std::countl_zero(word)
                                                                         : std::countr_zero(word);
        return end - static_cast<std::size_t>(blankBits / 8);
      }
    }
    while (end > 0 && data[end - 1] == ' ') --end;
    return end;
  }
  // Whether the current line holds anything but blanks (a part of it written out does).
  bool LineHasText() const { return writtenOut_ + TextEnd() > lineStart_; }
  // Drops the blanks that end the current line.
  void DropBlanks() { output_.Shorten(TextEnd()); }
  // Writes out the transcript held so far; the blanks that end it stay held back.
  void Flush();
  // Writes out the transcript when it has grown to kFlushSize and the printer holds nothing.
  void FlushWhenFull() {
    if (output_.size() >= kFlushSize && !outputHeld_) Flush();
  }
  // Ends the current transcript line.
  void EndTranscriptLine() {
    output_.Shorten(TextEnd());
    output_.Push('\n');
    LineEnded();
  }
  // Notes that the transcript's current line has just ended with its line feed.
  void LineEnded() {
    lineEndHeld_ = true;
    lineStart_ = writtenOut_ + output_.size();
    column_ = 1;
  }

  int inputFd_;
  int outputFd_;

  std::string input_;
  std::size_t inputPos_ = 0;
  bool inputEnded_ = false;
  bool lineOpen_ = false;  // keys of a line have been read, and not yet its line feed

  // The transcript not yet written, the current line's blanks included as they come: a line
  // end drops the blanks that end it, so each run goes in as it stands.
  ByteBuffer output_;
  std::size_t writtenOut_ = 0;  // transcript bytes written before output_
  std::size_t lineStart_ = 0;   // where the current line starts, counted as writtenOut_ is
  bool lineEndHeld_ = false;    // whether a line has ended since the last write
  bool outputHeld_ = false;     // the printer holds lines: only reads and the release write
  int row_ = 1;                 // the screen row and column the transcript stands at
  int column_ = 1;
};

}  // namespace tallymore
