// The printer channel: a byte stream with its own column, CR LF line ends, an automatic line
// end after the 80th printable character, and the form-feed line. It holds the line being
// written and hands it to its sink whole at the line end (or earlier, at Flush), so the
// screen never runs more than that one line ahead of the printer. Where the screen can be put
// back (line mode's transcript), the channel may instead hold ended lines and hand them over
// many at a time: when the sink then fails, the screen goes back to where it stood when the
// line that failed ended, so what the operator sees is the same as with one line at a time.
// The sink (printer/PrinterSink.h) decides where the bytes go and how faults show.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/ByteBuffer.h"
#include "base/Channel.h"
#include "printer/JobLabel.h"
#include "printer/PrinterSink.h"

namespace tallymore {

// Told by a printer channel that holds ended lines back (PrinterChannel::HoldLines), so that
// the screen can be put back where it stood when a line that the sink failed on ended.
class HeldLineWatcher {
 public:
  virtual ~HeldLineWatcher() = default;
  // A line has ended and is held back: remember where the screen stands now, and write
  // nothing of the screen out while lines are held.
  virtual void LineHeld() = 0;
  // Every held line is with the sink: forget the places; the screen may be written out.
  virtual void LinesHandedOver() = 0;
  // The sink failed in held line `index` (from 0, in the order held since the last hand-over):
  // put the screen back to where it stood when that line ended and forget the places; the
  // screen may be written out.
  virtual void BackTo(std::size_t index) = 0;
};

class PrinterChannel final : public Channel {
 public:
  // `label`, when given, is the label of the sink's jobs, which NameJob fills.
  explicit PrinterChannel(PrinterSink& sink, JobLabel* label = nullptr)
      : sink_(&sink), label_(label) {}
  const PrinterSink& sink() const { return *sink_; }

  int Column() const override { return column_; }
  void PutChar(unsigned char c) override;
  void PutText(std::string_view text) override;
  // CR LF, and the line goes to the sink.
  void EndLine() override;
  // PutText and EndLine: a run that PutText takes at once goes in with its CR LF.
  void PutLine(std::string_view text) override;
  // The form-feed line: the bytes 12, 13, 10, handed over with the rest of the line.
  void SendFormFeed();
  // Hands the sink every held line and the part of the line written so far (main does it
  // before every wait for a key, so that the printer has every byte whenever the program
  // waits for the operator).
  void Flush();
  // Flush, then the sink's EndJob.
  void EndJob();
  // Says which ledger and report the next job prints, for sinks that name their documents.
  void NameJob(const std::string& ledger, const std::string& report) {
    if (label_ != nullptr) *label_ = JobLabel{ledger, report};
  }
  // From now on ended lines are held until they make `bytes` bytes (or Flush), and `watcher`
  // is told of each; 0 (the start) hands every line over as it ends.
  void HoldLines(std::size_t bytes, HeldLineWatcher* watcher) {
    holdBytes_ = bytes;
    watcher_ = bytes > 0 ? watcher : nullptr;
    // Room for the held lines and the one that passes the mark, taken once, and for the ends
    // of as many lines as a hold of report lines makes.
    bytes_.Reserve(bytes + kLineRoom);
    lineEnds_.reserve(bytes / kReportLineBytes);
  }

 private:
  static constexpr std::size_t kLineRoom = 256;
  static constexpr std::size_t kReportLineBytes = 32;

  // Copies a run of printable characters that ends before column 80, with room for `more`
  // bytes after it, and says whether it did (the fast path); the run then counts, and its
  // columns.
  bool PutRun(std::string_view text, std::size_t more);
  // PutText counting the columns character by character.
  void PutCounted(std::string_view text);
  // Room for more line ends, made out of line before an end is noted.
  [[gnu::noinline]] void MakeRoom();
  // A line has ended: it goes to the sink now, or is held.
  void LineEnded();
  // Hands over everything not yet handed over; nothing is held afterwards even when the sink
  // fails, and then the watcher puts the screen back to the line that failed.
  void HandOver();

  PrinterSink* sink_;
  ByteBuffer bytes_;  // bytes not yet handed over: the held lines, then the current line
  std::vector<std::size_t> lineEnds_;  // where each held line ends in bytes_
  JobLabel* label_;
  int column_ = 1;
  std::size_t holdBytes_ = 0;
  HeldLineWatcher* watcher_ = nullptr;
};

}  // namespace tallymore
