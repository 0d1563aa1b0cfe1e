// LineReader reads a text file through FileOps one line at a time, in chunks from the file
// position, so that a file of any size costs one chunk and one line of memory: a line longer
// than the limit the caller gives is read past, and only its first bytes are kept.
#pragma once

#include <cstddef>
#include <string>

#include "storage/FileOps.h"

namespace tallymore {

class LineReader {
 public:
  LineReader(FileOps& ops, int fd, std::size_t longest) : ops_(ops), fd_(fd), longest_(longest) {}

  // The next line, without its line feed, into `line`. False at the end of the file and on a
  // read error (failed() tells which; errno is then set).
  bool Next(std::string& line);

  // About the line Next gave last: it was longer than the limit (`line` holds its first
  // `longest` bytes), or the file ended before its line feed.
  bool tooLong() const { return tooLong_; }
  bool unterminated() const { return unterminated_; }
  bool failed() const { return failed_; }

 private:
  // Reads the next chunk; false at the end of the file or on an error.
  bool Fill();

  FileOps& ops_;
  int fd_;
  std::size_t longest_;
  std::string chunk_;
  std::size_t at_ = 0;  // the first byte of chunk_ not yet taken
  bool tooLong_ = false;
  bool unterminated_ = false;
  bool failed_ = false;
  bool atEnd_ = false;
};

}  // namespace tallymore
