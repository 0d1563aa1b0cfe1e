// The printer channel: a byte stream with its own column, CR LF line ends, an automatic line
// end after the 80th printable character, and the form-feed line. It holds the line being
// written and hands it to its sink whole at the line end (or earlier, at Flush), so the
// screen never runs more than that one line ahead of the printer. Where the screen can be put
// back (line mode's transcript), the channel may instead hold ended lines and hand them over
// many at a time: when the sink then fails, the screen goes back to where it stood when the
// line that failed ended, so what the operator sees is the same as with one line at a time.
// The sink decides where the bytes go (a file, a spooler command, a test recorder) and how
// faults show; it only writes bytes and ends jobs.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Channel.h"
#include "printer/JobLabel.h"

namespace tallymore {

// Fault messages, as the operator sees them when a run ends on a printer fault.
inline constexpr const char* kOutOfPaper = "Out of Paper";
inline constexpr const char* kDeviceFault = "Device Fault";
inline constexpr const char* kDeviceTimeout = "Device Timeout";
inline constexpr const char* kDeviceUnavailable = "Device Unavailable";

// Ends the run on a printer fault: throws RunEnded whose message is the fault message, a line
// end, and "destination: reason" (for example "PRINTER.PRN: Permission denied"). main shows
// the two lines on rows of their own. Every sink reports its faults through this.
[[noreturn]] void ThrowPrinterFault(const char* fault, const std::string& destination,
                                    const std::string& reason);

// Where printer bytes go.
class PrinterSink {
 public:
  // Whether the operator has asked to break the run; asked while a sink waits for a device
  // that takes no bytes.
  using BreakCheck = std::function<bool()>;

  virtual ~PrinterSink() = default;

  // Writes every byte before it returns, or ends the run through ThrowPrinterFault (or as a
  // break, while it waits) with only a part of them taken. Either way `taken` has been raised
  // by the bytes the destination took, as they went, so that the channel knows at which byte
  // a fault came. A sink holds nothing back.
  virtual void Send(std::string_view bytes, std::size_t& taken) = 0;
  // The same when the caller needs no count.
  void Send(std::string_view bytes) {
    std::size_t taken = 0;
    Send(bytes, taken);
  }
  // Finishes one hard copy (a spooler job); the menu cycle calls it after every option, and
  // main before the program ends. Faults as for Send. After a fault the job is given up: the
  // next byte starts a new one.
  virtual void EndJob() {}
  // Why the destination cannot take hard copies, or "" when it seems it can. main asks before
  // sign-on, so that a printer that cannot work is refused before the operator starts; it
  // creates and starts nothing.
  virtual std::string Unusable() const { return ""; }
  // The destination as the operator named it, for messages.
  virtual std::string Destination() const = 0;

  // While a sink waits for a stalled device, a break the check reports ends the run at once
  // as a break (RunEnded with "*Break*"). Without a check, waits end only by the device or
  // by their time limit.
  void SetBreakCheck(BreakCheck check) { breakCheck_ = std::move(check); }

 protected:
  const BreakCheck& breakCheck() const { return breakCheck_; }

 private:
  BreakCheck breakCheck_;
};

// Makes the sink for a --printer destination: "|COMMAND ARGS..." for a spooler command (run
// without a shell), "pdf:DIR" for a PDF document of every hard copy in the folder DIR (named
// after `label`, which the printer channel keeps up to date), anything else a file name opened
// for appending. The sink opens its file or starts its command on the first byte, so no hard
// copy means no printer file.
std::unique_ptr<PrinterSink> MakePrinterSink(const std::string& destination,
                                             const JobLabel* label = nullptr);

inline constexpr const char* kDefaultPrinterFile = "PRINTER.PRN";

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

class PrinterChannel : public Channel {
 public:
  // `label`, when given, is the label of the sink's jobs, which NameJob fills.
  explicit PrinterChannel(PrinterSink& sink, JobLabel* label = nullptr)
      : sink_(&sink), label_(label) {}

  int Column() const override { return column_; }
  void PutChar(unsigned char c) override;
  void PutText(std::string_view text) override;
  // CR LF, and the line goes to the sink.
  void EndLine() override;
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
  }

 private:
  // A line has ended: it goes to the sink now, or is held.
  void LineEnded();
  // Hands over everything not yet handed over; nothing is held afterwards even when the sink
  // fails, and then the watcher puts the screen back to the line that failed.
  void HandOver();

  PrinterSink* sink_;
  std::string bytes_;  // bytes not yet handed over: the held lines, then the current line
  std::vector<std::size_t> lineEnds_;  // where each held line ends in bytes_
  JobLabel* label_;
  int column_ = 1;
  std::size_t holdBytes_ = 0;
  HeldLineWatcher* watcher_ = nullptr;
};

}  // namespace tallymore
