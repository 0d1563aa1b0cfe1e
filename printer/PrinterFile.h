// PrinterFileSink sends the printer bytes to a file, appended to what is already there, so
// an earlier hard copy is never lost. The file is opened on the first byte of a job, so a run
// without a hard copy leaves no file behind; EndJob closes it again, so every hard copy
// reopens the file by name (the operator may move a finished copy away between options).
// Every byte goes through FileOps, the seam tests use to inject faults, and is written before
// Send returns.
//
// The file may also be a FIFO or a device. A FIFO that no program reads yet, or a FIFO or
// device that stops taking bytes, is waited for as long as the time limit, then the run ends
// with "Device Timeout"; a break during that wait ends the run at once.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "printer/PrinterSink.h"
#include "storage/FileOps.h"

namespace tallymore {

class PrinterFileSink : public PrinterSink {
 public:
  static constexpr std::chrono::milliseconds kDefaultTimeout{30000};

  explicit PrinterFileSink(std::string path, FileOps& ops = RealFileOps(),
                           std::chrono::milliseconds timeout = kDefaultTimeout);
  ~PrinterFileSink() override;
  PrinterFileSink(const PrinterFileSink&) = delete;
  PrinterFileSink& operator=(const PrinterFileSink&) = delete;

  // Faults end the run, the second line naming the file and the reason: a file that cannot
  // be opened, "Device Unavailable"; a full disk, a full quota or a file size limit, "Out of
  // Paper"; any other write error, "Device Fault"; no reader or no byte taken within the time
  // limit, "Device Timeout". The file is closed after a fault.
  using PrinterSink::Send;
  void Send(std::string_view bytes, std::size_t& taken) override;
  // Closes the file (a failing close is a fault as for Send).
  void EndJob() override;
  // A file that exists must open for appending; one that does not must be creatable in an
  // existing folder. Neither is created or changed. A FIFO without a reader is usable. No
  // file of a ledger of its folder is (storage/LedgerNames.h).
  std::string Unusable() const override;
  std::string Destination() const override { return path_; }
  std::string FileAppendedTo() const override { return path_; }

  const std::string& path() const { return path_; }

 private:
  void Open();
  // Closes the file and ends the run with `fault` and `reason`.
  [[noreturn]] void Fail(const char* fault, const std::string& reason);

  std::string path_;
  FileOps& ops_;
  std::chrono::milliseconds timeout_;
  int fd_ = -1;
};

}  // namespace tallymore
