// The printer channel: a byte stream with its own column, CR LF line ends, an automatic line
// end after the 80th printable character, and the form-feed line. Its sink decides where the
// bytes go (a file, a spooler command, a test recorder) and how faults show.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "base/Channel.h"
#include "printer/JobLabel.h"

namespace tallymore {

// Fault messages, as the operator sees them when a run ends on a printer fault.
inline constexpr const char* kOutOfPaper = "Out of Paper";
inline constexpr const char* kDeviceFault = "Device Fault";
inline constexpr const char* kDeviceTimeout = "Device Timeout";
inline constexpr const char* kDeviceUnavailable = "Device Unavailable";

// Where printer bytes go. Send throws RunEnded with one of the fault messages above when
// the bytes cannot be taken. EndJob finishes one hard copy (a spooler job); the menu cycle
// calls it after every option, and main before the program ends.
//
// Queue is how the printer channel hands over its bytes. A sink whose every write is a system
// call may hold queued bytes back and write a few kilobytes at once: it writes them before the
// bytes of any later Send, at Flush, at EndJob and at the latest when it is destroyed, and a
// fault in writing them ends the run with the same message, only at that later call. Other
// sinks take queued bytes at once (the default).
class PrinterSink {
 public:
  // How many queued bytes a sink that holds them back collects before it writes them.
  static constexpr std::size_t kQueueSize = 4096;

  virtual ~PrinterSink() = default;
  virtual void Send(std::string_view bytes) = 0;
  virtual void EndJob() {}
  virtual void Queue(std::string_view bytes) { Send(bytes); }
  // Writes every byte Queue held back.
  virtual void Flush() {}
  // Whether Queue treats a run of bytes as one: it takes the whole run, or a fault drops the
  // run (with whatever else is queued). The printer channel then hands over a line's
  // characters in one call and counts their columns afterwards. A sink that may fail part-way
  // through a run, keeping its first bytes, says false and gets one character per Queue call,
  // so the channel's column counts exactly the bytes taken before a fault. False unless a
  // sink says otherwise.
  virtual bool TakesRunsWhole() const { return false; }

  // Queue for one character, the printer channel's commonest call: straight into the queue
  // while the sink holds one open, through Queue otherwise.
  void QueueChar(char byte) {
    if (held_ != nullptr && held_->size() + 1 < kQueueSize) {
      held_->push_back(byte);
    } else {
      Queue(std::string_view(&byte, 1));
    }
  }

 protected:
  // A sink that holds bytes back points this at its queue while its file or command is open,
  // and sets it back to nullptr when that closes or fails; with nullptr every character goes
  // through Queue.
  std::string* held_ = nullptr;
};

// Makes the sink for a --printer destination: "|COMMAND ARGS..." for a spooler command (run
// without a shell), "pdf:DIR" for a PDF document of every hard copy in the folder DIR (named
// after `label`, which the printer channel keeps up to date), anything else a file name opened
// for appending. The sink opens its file or starts its command on the first byte, so no hard
// copy means no printer file.
std::unique_ptr<PrinterSink> MakePrinterSink(const std::string& destination,
                                             const JobLabel* label = nullptr);

inline constexpr const char* kDefaultPrinterFile = "PRINTER.PRN";

class PrinterChannel : public Channel {
 public:
  // `label`, when given, is the label of the sink's jobs, which NameJob fills.
  explicit PrinterChannel(PrinterSink& sink, JobLabel* label = nullptr)
      : sink_(&sink), label_(label) {}

  int Column() const override { return column_; }
  void PutChar(unsigned char c) override;
  // Hands the sink a run at a time (up to each automatic line end) when it takes runs whole;
  // one character at a time otherwise.
  void PutText(std::string_view text) override;
  void EndLine() override;
  // The form-feed line: the bytes 12, 13, 10. It ends a hard copy or a page, so whatever the
  // sink holds back is written with it.
  void SendFormFeed();
  // Writes whatever the sink holds back (before a wait, say, so that the printer has every
  // line so far).
  void Flush() { sink_->Flush(); }
  void EndJob() { sink_->EndJob(); }
  // Says which ledger and report the next job prints, for sinks that name their documents.
  void NameJob(const std::string& ledger, const std::string& report) {
    if (label_ != nullptr) *label_ = JobLabel{ledger, report};
  }

 private:
  PrinterSink* sink_;
  JobLabel* label_;
  int column_ = 1;
};

}  // namespace tallymore
