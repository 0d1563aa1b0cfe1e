// CsvReader reads the records of character-separated text as RFC 4180 says: a field may be
// quoted, and a quoted field may hold the separator, doubled quotes (one quote each) and line
// breaks; records end at a line feed or a carriage return and line feed. A byte-order mark at
// the start is skipped, and empty lines hold no record. The separator is any one byte but the
// quote and the line breaks (comma, semicolon, TAB in practice).
//
// It promises: every record is named by the physical line (from 1) where it starts; a record
// that breaks the format (a quoted field never closed, text after a closing quote) is a clear
// refusal with the line where the fault is, after which nothing more is read; lines skipped by
// SkipLines are never read as CSV, so a preamble need not be well formed. It reads from a view
// of text it does not own and never holds more than the record it is reading.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tallymore {

struct CsvRecord {
  long line = 0;
  std::vector<std::string> fields;
};

class CsvReader {
 public:
  CsvReader(std::string_view text, char separator);

  // Passes over `count` non-empty physical lines (empty ones are not counted), unread.
  void SkipLines(long count);

  enum class Result { kRecord, kEnd, kRefused };
  // The next record into `out`; kRefused with `error` ("line N: ...") when the text breaks the
  // format there, kEnd once the text is used up.
  Result Next(CsvRecord& out, std::string& error);

  // The physical line the reader has reached (from 1).
  long line() const { return line_; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  long line_ = 1;
  char separator_;
  bool refused_ = false;
};

}  // namespace tallymore
