// RecordingPrinter is a printer sink for tests: it keeps every byte it is sent, counts the
// jobs, and can be told to fail with a fault message after a number of bytes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/RunEnded.h"
#include "printer/PrinterSink.h"

namespace tallymore {

class RecordingPrinter : public PrinterSink {
 public:
  // Takes the bytes; one told to fail keeps those before the fault and throws its message.
  using PrinterSink::Send;
  void Send(std::string_view bytes, std::size_t& taken) override {
    ++sends_;
    if (failAfter_ && bytes_.size() + bytes.size() > *failAfter_) {
      const std::size_t part = *failAfter_ - std::min(*failAfter_, bytes_.size());
      bytes_.append(bytes.substr(0, part));
      taken += part;
      throw RunEnded(failMessage_);
    }
    bytes_.append(bytes);
    taken += bytes.size();
  }
  void EndJob() override {
    if (bytes_.size() > jobStart_) ++jobs_;
    jobStart_ = bytes_.size();
  }
  std::string Destination() const override { return "RECORDER"; }
  // After `count` bytes have been taken, every further byte fails with `message`.
  void FailAfter(std::size_t count, std::string message) {
    failAfter_ = count;
    failMessage_ = std::move(message);
  }

  const std::string& bytes() const { return bytes_; }
  int jobs() const { return jobs_; }
  // How many times Send was called: the channel hands over one line at a time unless it
  // holds lines.
  int sends() const { return sends_; }
  void Clear() {
    bytes_.clear();
    jobStart_ = 0;
  }

 private:
  std::string bytes_;
  std::size_t jobStart_ = 0;
  int jobs_ = 0;
  int sends_ = 0;
  std::optional<std::size_t> failAfter_;
  std::string failMessage_;
};

}  // namespace tallymore
