#include "pdf/PrinterSheets.h"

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
  for (const char byte : bytes) {
    const unsigned char code = static_cast<unsigned char>(byte);
    if (byte == kFormFeed) {
      FormFeed();
    } else if (byte == '\n') {
      LineFeed();
    } else if (byte == '\r') {
      CarriageReturn();
    } else if (code >= 32) {
      PrintCharacter(Cp437ToUnicode(code));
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

void PrinterSheets::PrintCharacter(char32_t ch) {
  afterFormFeed_ = false;
  if (column_ == kSheetColumns) NextLine();
  std::u32string& line = CurrentLine();
  const std::size_t column = static_cast<std::size_t>(column_++);
  if (line.size() == column) {
    // The usual case, a line printed from left to right: the line's room is taken once.
    if (line.capacity() < kSheetColumns) line.reserve(kSheetColumns);
    line.push_back(ch);
    return;
  }
  if (line.size() < column) line.resize(column, U' ');
  if (line.size() == column) {
    line.push_back(ch);
  } else {
    line[column] = ch;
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
