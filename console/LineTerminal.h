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
// still write it), and it can be put back to a place taken earlier: what follows that place
// is dropped, and the transcript goes on from there as if it had never been written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/Screen.h"
#include "console/Terminal.h"

namespace tallymore {

class LineTerminal : public Terminal, public ScreenObserver {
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
  // The same as OnPut for each character; a run of blanks and printable ASCII is copied at
  // once (the fast path; the plain one is OnPut for each character).
  void OnPutText(std::string_view text) override;
  void OnNewRow() override;

  // Where the transcript stands, to be put back to.
  struct Place {
    std::size_t produced = 0;  // transcript bytes so far, written out or not
    std::size_t blanks = 0;
    bool lineHasText = false;
    bool lineEndHeld = false;
    int row = 1;
    int column = 1;
  };
  Place Here() const {
    return {writtenOut_ + output_.size(), blanks_, lineHasText_, lineEndHeld_, row_, column_};
  }
  // Drops what was added since `place` (of that, what was already written out stays).
  void PutBack(const Place& place);
  // Whether the transcript waits to be written out until it is released; a release writes
  // it out when it has grown to kFlushSize.
  void HoldOutput(bool hold);

 private:
  // The byte `ahead` places past the next one, or -1 at the end of input.
  int PeekByte(std::size_t ahead);
  // Writes out the transcript held so far; trailing blanks stay held back.
  void Flush();
  // Ends the current transcript line.
  void EndTranscriptLine();

  int inputFd_;
  int outputFd_;

  std::string input_;
  std::size_t inputPos_ = 0;
  bool inputEnded_ = false;
  bool lineOpen_ = false;  // keys of a line have been read, and not yet its line feed

  std::string output_;          // transcript not yet written
  std::size_t writtenOut_ = 0;  // transcript bytes written before output_
  std::size_t blanks_ = 0;      // blanks at the end of the current line, not yet written
  bool lineHasText_ = false;
  bool lineEndHeld_ = false;  // whether a line has ended since the last write
  bool outputHeld_ = false;   // the printer holds lines: only reads write the transcript
  int row_ = 1;               // the screen row and column the transcript stands at
  int column_ = 1;
};

}  // namespace tallymore
