/*
 * Next cuts lines out of the chunk held in chunk_, from at_ on, and calls Fill for another when
 * at_ reaches its end, so one line may be pieced together from several chunks.
 */
#include "storage/LineReader.h"

#include <algorithm>

namespace tallymore {

namespace {

constexpr std::size_t kChunk = 64 * 1024;

}  // namespace

bool LineReader::Fill() {
  // Both flags are final: after the end or an error no further read is tried.
  if (atEnd_ || failed_) return false;
  chunk_.resize(kChunk);
  const ssize_t got = ops_.Read(fd_, chunk_.data(), chunk_.size());
  if (got < 0) {
    failed_ = true;
    chunk_.clear();
  } else {
    chunk_.resize(static_cast<std::size_t>(got));
    atEnd_ = got == 0;
  }
  at_ = 0;
  return !chunk_.empty();
}

bool LineReader::Next(std::string& line) {
  line.clear();
  tooLong_ = false;
  unterminated_ = false;
  bool any = false;
  for (;;) {
    if (at_ == chunk_.size() && !Fill()) {
      // The file ended (or failed) inside a line, or before one began.
      unterminated_ = any && !failed_;
      return any && !failed_;
    }
    any = true;
    const std::size_t end = chunk_.find('\n', at_);
    const std::size_t stop = end == std::string::npos ? chunk_.size() : end;
    // With longest_ 5, "abcdefgh" and its line feed leave "abcde" in line and set tooLong_, while
    // at_ still passes all nine bytes.
    const std::size_t room = longest_ - std::min(longest_, line.size());
    const std::size_t take = std::min(stop - at_, room);
    line.append(chunk_, at_, take);
    if (take < stop - at_) tooLong_ = true;
    at_ = stop;
    if (end != std::string::npos) {
      ++at_;
      return true;
    }
  }
}

}  // namespace tallymore
