// PrinterSink is where printer bytes go: a file, a spooler command, a PDF folder, a test
// recorder. A sink only writes bytes and ends jobs; the printer channel (printer/
// PrinterChannel.h) decides when they go, and every sink reports its faults the same way, with
// the fault messages below, so the operator sees one kind of message whatever the destination.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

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
  // The file every hard copy is appended to, for a sink that writes one file; "" otherwise.
  // Sign-on refuses a ledger one of whose files it is.
  virtual std::string FileAppendedTo() const { return ""; }

  // While a sink waits for a stalled device, a break the check reports ends the run at once
  // as a break (RunEnded with "*Break*"). Without a check, waits end only by the device or
  // by their time limit.
  void SetBreakCheck(BreakCheck check) { breakCheck_ = std::move(check); }

 protected:
  const BreakCheck& breakCheck() const { return breakCheck_; }

 private:
  BreakCheck breakCheck_;
};

}  // namespace tallymore
