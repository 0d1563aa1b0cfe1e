// RecordingPrinter is a printer sink for tests: it keeps every byte it is sent, counts the
// jobs, and can be told to fail with a fault message after a number of bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "printer/Printer.h"
#include "base/RunEnded.h"

namespace tallymore {

class RecordingPrinter : public PrinterSink {
 public:
  void Send(std::string_view bytes) override {
    if (!failAfter_) {
      bytes_.append(bytes);
      return;
    }
    for (char c : bytes) {
      if (failAfter_ && bytes_.size() >= *failAfter_) throw RunEnded(failMessage_);
      bytes_.push_back(c);
    }
  }
  // A recorder told to fail keeps the bytes before the fault, so it takes one at a time.
  bool TakesRunsWhole() const override { return !failAfter_; }
  void EndJob() override {
    if (bytes_.size() > jobStart_) ++jobs_;
    jobStart_ = bytes_.size();
  }
  // After `count` bytes have been taken, every further byte fails with `message`.
  void FailAfter(std::size_t count, std::string message) {
    failAfter_ = count;
    failMessage_ = std::move(message);
  }

  const std::string& bytes() const { return bytes_; }
  int jobs() const { return jobs_; }
  void Clear() { bytes_.clear(); jobStart_ = 0; }

 private:
  std::string bytes_;
  std::size_t jobStart_ = 0;
  int jobs_ = 0;
  std::optional<std::size_t> failAfter_;
  std::string failMessage_;
};

}  // namespace tallymore
