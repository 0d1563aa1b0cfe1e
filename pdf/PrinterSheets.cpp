#include "pdf/PrinterSheets.h"

#include <algorithm>

#include "base/CodePage437.h"

namespace tallymore {

namespace {

constexpr char kFormFeed = '\f';

bool Blank(const PrinterSheet& sheet) {
  for (const std::u32string& line : sheet.lines) {
    if (line.find_first_not_of(U' ') != std::u32string::npos) return false;
  }
  return true;
}

}  // namespace

void PrinterSheets::Print(std::string_view bytes) {
  if (ended_) return;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char byte = bytes[i];
    const unsigned char code = static_cast<unsigned char>(byte);
    if (code >= 32) {
      // The printable bytes up to the next control code, taken together.
      std::size_t end = i + 1;
      while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) >= 32) ++end;
      PrintCharacters(bytes.substr(i, end - i));
      i = end - 1;
    } else if (byte == kFormFeed) {
      FormFeed();
    } else if (byte == '\n') {
      LineFeed();
    } else if (byte == '\r') {
      CarriageReturn();
    }
  }
}

void PrinterSheets::End() {
  if (ended_) return;
  if (!Blank(sheet_)) EjectSheet();
  ended_ = true;
}

std::optional<PrinterSheet> PrinterSheets::TakeSheet() {
  if (finished_.empty()) return std::nullopt;
  PrinterSheet sheet = std::move(finished_.front());
  finished_.pop_front();
  return sheet;
}

void PrinterSheets::FormFeed() {
  EjectSheet();
  column_ = 0;
  afterFormFeed_ = true;
}

void PrinterSheets::LineFeed() {
  if (afterFormFeed_) {
    afterFormFeed_ = false;  // the line end of the form-feed line
    return;
  }
  NextLine();
}

void PrinterSheets::PrintCharacters(std::string_view printable) {
  while (!printable.empty()) {
    afterFormFeed_ = false;
    if (column_ == kSheetColumns) NextLine();
    std::u32string& line = CurrentLine();
    // The characters that fit on the line from the column on; the rest go on the next line.
    constexpr std::size_t kColumns = kSheetColumns;
    const std::size_t column = static_cast<std::size_t>(column_);
    const std::size_t count = std::min(printable.size(), kColumns - column);
    if (line.capacity() < kColumns) line.reserve(kColumns);
    if (line.size() < column) line.resize(column, U' ');
    for (std::size_t k = 0; k < count; ++k) {
      const char32_t ch = Cp437ToUnicode(static_cast<unsigned char>(printable[k]));
      if (column + k < line.size()) {
        line[column + k] = ch;
      } else {
        line.push_back(ch);
      }
    }
    column_ += static_cast<int>(count);
    printable.remove_prefix(count);
  }
}

std::u32string& PrinterSheets::CurrentLine() {
  if (line_ == kSheetLines) EjectSheet();  // the sheet is full: print on the next one
  if (sheet_.lines.size() <= static_cast<std::size_t>(line_)) sheet_.lines.resize(line_ + 1);
  return sheet_.lines[line_];
}

// A line past the last one of the sheet is the first of the next sheet. The sheet is ejected
// only when something moves on from there, so a full sheet followed by a form feed leaves no
// blank sheet behind.
void PrinterSheets::NextLine() {
  if (line_ == kSheetLines) EjectSheet();
  column_ = 0;
  ++line_;
}

void PrinterSheets::EjectSheet() {
  for (std::u32string& line : sheet_.lines) {
    line.erase(line.find_last_not_of(U' ') + 1);
  }
  finished_.push_back(std::move(sheet_));
  sheet_ = PrinterSheet{};
  line_ = 0;
}

std::vector<PrinterSheet> LayOutSheets(std::string_view printerBytes) {
  PrinterSheets printer;
  printer.Print(printerBytes);
  printer.End();
  std::vector<PrinterSheet> sheets;
  while (std::optional<PrinterSheet> sheet = printer.TakeSheet())
    sheets.push_back(*std::move(sheet));
  return sheets;
}

}  // namespace tallymore
