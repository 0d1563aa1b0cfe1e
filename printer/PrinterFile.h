// PrinterFileSink sends the printer bytes to a file, appended to what is already there, so
// an earlier hard copy is never lost. The file is opened on the first byte of a job, so a run
// without a hard copy leaves no file behind; EndJob closes it again, so every hard copy
// reopens the file by name (the operator may move a finished copy away between options).
// Queued bytes (the printer channel's) are written kQueueSize at a time, not one system call
// per character.
#pragma once

#include <string>
#include <string_view>

#include "printer/Printer.h"

namespace tallymore {

class PrinterFileSink : public PrinterSink {
 public:
  explicit PrinterFileSink(std::string path) : path_(std::move(path)) {}
  ~PrinterFileSink() override;
  PrinterFileSink(const PrinterFileSink&) = delete;
  PrinterFileSink& operator=(const PrinterFileSink&) = delete;

  // Writes every byte (queued ones first) before returning. A file that cannot be opened
  // ends the run with "Device Unavailable", a full disk with "Out of Paper", any other write
  // error with "Device Fault".
  void Send(std::string_view bytes) override;
  // Opens the file at once (so "Device Unavailable" shows on the first byte) and holds the
  // bytes back until kQueueSize of them are queued; the first line of a job is written when
  // it ends.
  void Queue(std::string_view bytes) override;
  void Flush() override;
  // Queued bytes only fail when the queue is written, and a fault drops the whole queue.
  bool TakesRunsWhole() const override { return true; }
  // Writes the queued bytes and closes the file.
  void EndJob() override;

  const std::string& path() const { return path_; }

 private:
  void Open();
  // Writes all of `bytes`; on an error closes the file, drops the queue and throws.
  void Write(std::string_view bytes);

  std::string path_;
  int fd_ = -1;
  std::string queued_;
  bool firstLine_ = false;  // no line of this job written yet
};

}  // namespace tallymore
