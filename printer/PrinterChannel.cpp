#include "printer/PrinterChannel.h"

#include <algorithm>

#include "base/ByteRanges.h"
#include "base/FastPaths.h"

namespace tallymore {

namespace {

// Printable characters take a column; control characters and NULs pass unseen.
bool Printable(unsigned char c) { return c >= 32; }

}  // namespace

void PrinterChannel::PutChar(unsigned char c) {
  bytes_.Push(static_cast<char>(c));
  if (Printable(c) && ++column_ > kWidth) EndLine();
}

// Inlined where a line ends: the commonest of them costs little more than the call.
[[gnu::always_inline]] inline void PrinterChannel::LineEnded() {
  if (watcher_ == nullptr) {
    HandOver();
    return;
  }
  watcher_->LineHeld();
  if (lineEnds_.size() == lineEnds_.capacity()) MakeRoom();
  // There is room now: saying so keeps the vector's growth out of this function, whose
  // commonest call then saves one register.
  if (lineEnds_.size() == lineEnds_.capacity()) __builtin_unreachable();
  lineEnds_.push_back(bytes_.size());
  if (bytes_.size() >= holdBytes_) HandOver();
}

inline bool PrinterChannel::PutRun(std::string_view text, std::size_t more) {
  // The common run: printable characters that end before column 80 go in at once, checked
  // as they are copied (the fast path; the plain one counts them one by one).
  const std::size_t size = text.size();
  if (kPrinterRunsPath == Path::Fast && size <= static_cast<std::size_t>(kWidth - column_) &&
      bytes_.Fits(size + more) && CopyAllBytesAtLeast(bytes_.end(), text, 32)) {
    bytes_.Added(size);
    column_ += static_cast<int>(size);
    return true;
  }
  return false;
}

void PrinterChannel::PutText(std::string_view text) {
  if (!PutRun(text, 0)) PutCounted(text);
}

void PrinterChannel::PutLine(std::string_view text) {
  if (PutRun(text, 2)) {
    char* const end = bytes_.end();
    end[0] = '\r';
    end[1] = '\n';
    bytes_.Added(2);
    column_ = 1;
    LineEnded();
    return;
  }
  PutCounted(text);
  EndLine();
}

void PrinterChannel::PutCounted(std::string_view text) {
  while (!text.empty()) {
    // The run goes up to the character that takes column 80, where the line ends by itself.
    std::size_t length = 0;
    bool wraps = false;
    while (length < text.size()) {
      if (Printable(static_cast<unsigned char>(text[length++])) && ++column_ > kWidth) {
        wraps = true;
        break;
      }
    }
    bytes_.Append(text.substr(0, length));
    text.remove_prefix(length);
    if (wraps) EndLine();
  }
}

void PrinterChannel::EndLine() {
  bytes_.Append("\r\n");
  column_ = 1;
  LineEnded();
}

void PrinterChannel::SendFormFeed() {
  bytes_.Append("\f\r\n");
  column_ = 1;
  LineEnded();
}

void PrinterChannel::Flush() {
  if (!bytes_.empty()) HandOver();
}

void PrinterChannel::EndJob() {
  Flush();
  sink_->EndJob();
}

void PrinterChannel::MakeRoom() { lineEnds_.reserve(2 * lineEnds_.capacity() + 16); }

void PrinterChannel::HandOver() {
  // The bytes count as handed over before the sink has them, so that nothing is held after a
  // fault; their storage stays as it is until the next line is written.
  const std::string_view bytes = bytes_.view();
  bytes_.Clear();
  std::size_t taken = 0;
  try {
    sink_->Send(bytes, taken);
  } catch (...) {
    // The first held line that the sink did not take whole is the one the fault came at; a
    // fault in the part of a line after the held ones leaves the screen as it is.
    const std::size_t failed = static_cast<std::size_t>(
        std::upper_bound(lineEnds_.begin(), lineEnds_.end(), taken) - lineEnds_.begin());
    const bool held = failed < lineEnds_.size();
    lineEnds_.clear();
    if (watcher_ != nullptr) {
      if (held) {
        watcher_->BackTo(failed);
      } else {
        watcher_->LinesHandedOver();
      }
    }
    throw;
  }
  lineEnds_.clear();
  if (watcher_ != nullptr) watcher_->LinesHandedOver();
}

}  // namespace tallymore
