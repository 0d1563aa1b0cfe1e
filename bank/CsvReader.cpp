/*
 * Splits text into records in one forward pass, with a byte position and a line count that
 * SkipLines and Next share and move together. A caller skips any preamble first, then calls Next
 * until it returns something other than a record. A refusal is remembered, so later calls to Next
 * report the end.
 */
#include "bank/CsvReader.h"

namespace tallymore {

CsvReader::CsvReader(std::string_view text, char separator) : text_(text), separator_(separator) {
  if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
}

void CsvReader::SkipLines(long count) {
  while (count > 0 && at_ < text_.size()) {
    const std::size_t end = text_.find('\n', at_);
    const std::string_view line =
        text_.substr(at_, end == std::string_view::npos ? std::string_view::npos : end - at_);
    const bool empty = line.empty() || line == "\r";
    at_ = end == std::string_view::npos ? text_.size() : end + 1;
    // A last line without a line feed leaves the line number as it is.
    if (end != std::string_view::npos) ++line_;
    if (!empty) --count;
  }
}

CsvReader::Result CsvReader::Next(CsvRecord& out, std::string& error) {
  if (refused_) return Result::kEnd;
  // Empty lines hold no record.
  for (;;) {
    if (at_ >= text_.size()) return Result::kEnd;
    if (text_[at_] == '\n') {
      ++at_;
      ++line_;
    } else if (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') {
      at_ += 2;
      ++line_;
    } else {
      break;
    }
  }
  out.line = line_;
  out.fields.clear();
  std::string field;
  for (;;) {
    field.clear();
    if (at_ < text_.size() && text_[at_] == '"') {
      // Kept because line_ moves on inside the field; an unclosed quote is reported where it
      // opened.
      const long opened = line_;
      ++at_;
      for (;;) {
        if (at_ >= text_.size()) {
          refused_ = true;
          error = "line " + std::to_string(opened) + ": a quoted field is never closed";
          return Result::kRefused;
        }
        const char c = text_[at_++];
        if (c == '"') {
          // A doubled quote adds one quote and the field goes on; a single one closes it.
          if (at_ < text_.size() && text_[at_] == '"') {
            field += '"';
            ++at_;
            continue;
          }
          break;
        }
        if (c == '\n') ++line_;
        field += c;
      }
      // After the closing quote: the separator, the end of the record, or nothing.
      if (at_ < text_.size() && text_[at_] != separator_ && text_[at_] != '\n' &&
          !(text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') &&
          !(text_[at_] == '\r' && at_ + 1 == text_.size())) {
        refused_ = true;
        error = "line " + std::to_string(line_) + ": text after a closing quote";
        return Result::kRefused;
      }
    } else {
      // A quote after the first character is ordinary data here, and so is a carriage return in
      // mid-line.
      while (at_ < text_.size()) {
        const char c = text_[at_];
        if (c == separator_ || c == '\n') break;
        if (c == '\r' && (at_ + 1 == text_.size() || text_[at_ + 1] == '\n')) break;
        field += c;
        ++at_;
      }
    }
    out.fields.push_back(field);
    if (at_ >= text_.size()) return Result::kRecord;
    const char c = text_[at_];
    if (c == separator_) {
      ++at_;
      // A separator always opens another field, so "a," at the end of the text gives two fields,
      // the second empty.
      continue;
    }
    // The end of the record: a line feed, a carriage return and line feed, or a last
    // carriage return.
    if (c == '\r') ++at_;
    if (at_ < text_.size() && text_[at_] == '\n') {
      ++at_;
      ++line_;
    }
    return Result::kRecord;
  }
}

}  // namespace tallymore
