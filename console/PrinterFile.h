// PrinterFileSink sends the printer bytes to a file, appended to what is already there, so
// an earlier hard copy is never lost. The file is opened on the first byte of a job, so a run
// without a hard copy leaves no file behind; EndJob closes it again, so every hard copy
// reopens the file by name (the operator may move a finished copy away between options).
#pragma once

#include <string>
#include <string_view>

#include "console/Printer.h"

namespace tallymore {

class PrinterFileSink : public PrinterSink {
 public:
  explicit PrinterFileSink(std::string path) : path_(std::move(path)) {}
  ~PrinterFileSink() override;
  PrinterFileSink(const PrinterFileSink&) = delete;
  PrinterFileSink& operator=(const PrinterFileSink&) = delete;

  // Writes every byte before returning. A file that cannot be opened ends the run with
  // "Device Unavailable", a full disk with "Out of Paper", any other write error with
  // "Device Fault".
  void Send(std::string_view bytes) override;
  void EndJob() override;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace tallymore
