/*
 * Turns a byte stream into keys and the screen's notifications into a plain text transcript.
 * ReadKey decodes bytes that PeekByte buffers in input_, and PeekByte flushes the transcript
 * before it reads. The On... methods append to output_, while row_ and column_ track where the
 * transcript stands. Positions such as lineStart_ count from the transcript's beginning, so
 * writtenOut_ plus an offset in output_ gives one, and Flush must move both together.
 */
#include "console/LineTerminal.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "base/CodePage437.h"
#include "base/FastPaths.h"
#include "console/Console.h"

namespace tallymore {

namespace {

constexpr std::size_t kReadSize = 4096;

bool IsContinuation(int byte) { return byte >= 0x80 && byte <= 0xBF; }

}  // namespace

LineTerminal::LineTerminal(int inputFd, int outputFd) : inputFd_(inputFd), outputFd_(outputFd) {
  // Room for what a report holds back while its printer lines are held, taken once.
  output_.Reserve(2 * kFlushSize);
}

LineTerminal::~LineTerminal() {
  // A last line without its line feed gets one here, since Flush alone would hold back its
  // trailing blanks.
  if (LineHasText()) EndTranscriptLine();
  Flush();
}

int LineTerminal::PeekByte(std::size_t ahead) {
  while (inputPos_ + ahead >= input_.size() && !inputEnded_) {
    if (inputPos_ > 0) {
      // `ahead` counts from inputPos_, so dropping the consumed bytes and resetting inputPos_
      // leaves it pointing at the same byte.
      input_.erase(0, inputPos_);
      inputPos_ = 0;
    }
    Flush();  // the read may wait: whatever it answers must be on show
    char chunk[kReadSize];
    const ssize_t n = read(inputFd_, chunk, sizeof chunk);
    if (n > 0) {
      input_.append(chunk, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      // inputEnded_ stays false here, which lets ReadKey tell this -1 from the end of input: a
      // half-read line gives Break, not Enter.
      if (Console::BreakRequested()) return -1;
    } else {
      inputEnded_ = true;
    }
  }
  if (inputPos_ + ahead >= input_.size()) return -1;
  return static_cast<unsigned char>(input_[inputPos_ + ahead]);
}

Key LineTerminal::ReadKey(const Screen& /*screen*/) {
  if (lineEndHeld_) Flush();
  for (;;) {
    const int byte = PeekByte(0);
    if (byte < 0) {
      // The input may end without a last line feed; the line still is a reply.
      if (inputEnded_ && lineOpen_) {
        // Clearing this makes the next call return Break instead of a second Enter.
        lineOpen_ = false;
        return Key::Of(Key::Type::Enter);
      }
      return Key::Of(Key::Type::Break);
    }
    if (byte == '\r') {
      ++inputPos_;
      continue;
    }
    if (byte == '\n') {
      ++inputPos_;
      lineOpen_ = false;
      return Key::Of(Key::Type::Enter);
    }
    lineOpen_ = true;

    // A UTF-8 sequence of two to four bytes, when the bytes that follow make one.
    std::size_t length = byte >= 0xC2 && byte <= 0xDF   ? 2
                         : byte >= 0xE0 && byte <= 0xEF ? 3
                         : byte >= 0xF0 && byte <= 0xF4 ? 4
                                                        : 1;
    // The mask keeps the lead byte's payload bits. For C3 A9 the length is 2, the mask 1F and ch
    // starts as 3; the loop then makes it (3 << 6) | 29 hex = E9. With length 1, ch is not used.
    char32_t ch = byte & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
      const int next = PeekByte(i);
      if (!IsContinuation(next)) {
        // Only the first byte is then taken; the bytes peeked after it stay in input_ for the next
        // calls. The -1 at the end of input lands here too.
        length = 1;
        break;
      }
      ch = (ch << 6) | static_cast<char32_t>(next & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, surrogates and values past Unicode's end: E0 80 80 decodes to 0,
    // below the 0x800 that three bytes must reach.
    if (length > 1 && (ch < kSmallest[length] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))) {
      length = 1;
    }
    if (length == 1) {
      ++inputPos_;
      return Key::Char(static_cast<unsigned char>(byte));
    }
    inputPos_ += length;
    if (auto code = UnicodeToCp437(ch)) return Key::Char(*code);
    return Key::Of(Key::Type::NoFunction);
  }
}

void LineTerminal::OnClear() {
  if (LineHasText()) {
    EndTranscriptLine();
  } else {
    DropBlanks();
  }
  row_ = 1;
  column_ = 1;
}

void LineTerminal::OnPlaceCursor(int row, int column) {
  // The loop ends only because Screen clamps the row to kScrollRows, where OnNewRow stops
  // counting.
  if (row > row_) {
    while (row_ < row) OnNewRow();
  } else if (row < row_ || column < column_) {
    if (LineHasText()) {
      EndTranscriptLine();
    } else {
      DropBlanks();
    }
    column_ = 1;
    row_ = row;
  }
  // The difference cannot be negative: the branches that change rows or go left have set column_
  // back to 1.
  output_.Append(static_cast<std::size_t>(column - column_), ' ');
  column_ = column;
}

void LineTerminal::OnPut(unsigned char c) {
  ++column_;
  if (c >= ' ' && c <= '~') {
    output_.Push(static_cast<char>(c));
  } else if (c == 0) {
    output_.Push(' ');
  } else {
    std::string utf8;
    AppendUtf8(utf8, Cp437ToUnicode(c));
    output_.Append(utf8);
  }
  FlushWhenFull();
}

void LineTerminal::OnPutText(std::string_view text) {
  if (kTranscriptRunsPath == Path::Plain) {
    for (unsigned char c : text) OnPut(c);
    return;
  }
  output_.Append(text);
  column_ += static_cast<int>(text.size());
  FlushWhenFull();
}

void LineTerminal::OnPutLine(std::string_view text) {
  if (kTranscriptRunsPath == Path::Plain) {
    OnPutText(text);
    OnNewRow();
    return;
  }
  const std::size_t end = WithoutTrailingBlanks(text.data(), text.size());
  if (end == 0) {
    // A line of blanks ends the blanks held before it as well.
    DropBlanks();
    output_.Push('\n');
  } else {
    // The blanks held before the line stay: its text follows them.
    char* const to = output_.Room(end + 1);
    std::memcpy(to, text.data(), end);
    to[end] = '\n';
    output_.Added(end + 1);
  }
  // Must follow the line feed, because lineStart_ is taken from output_'s size.
  LineEnded();
  if (row_ < Screen::kScrollRows) ++row_;
  FlushWhenFull();
}

void LineTerminal::PutBack(const Place& place) {
  // With 300 bytes written out, a place at 500 keeps 200 bytes of output_; a place at 250 keeps
  // none.
  output_.Shorten(place.produced > writtenOut_ ? place.produced - writtenOut_ : 0);
  output_.Append(place.blanks, ' ');
  lineStart_ = place.lineStart;
  lineEndHeld_ = place.lineEndHeld;
  row_ = place.row;
  column_ = place.column;
}

void LineTerminal::OnNewRow() {
  EndTranscriptLine();
  if (row_ < Screen::kScrollRows) ++row_;
}

void LineTerminal::Flush() {
  const std::size_t end = TextEnd();
  std::size_t done = 0;
  while (done < end) {
    const ssize_t n = write(outputFd_, output_.data() + done, end - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // output gone (a closed pipe): the transcript is lost, the run goes on
    done += static_cast<std::size_t>(n);
  }
  // Counted in full even when the write failed, so later positions still agree with lineStart_ and
  // a saved Place.
  writtenOut_ += end;
  output_.DropFront(end);
  lineEndHeld_ = false;
}

}  // namespace tallymore
