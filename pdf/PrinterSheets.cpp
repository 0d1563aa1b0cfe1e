#include "pdf/PrinterSheets.h"

#include "base/CodePage437.h"

namespace tallymore {

namespace {

constexpr char kFormFeed = '\f';

// The sheet being printed and the print position on it.
class SheetPrinter {
 public:
  std::vector<PrinterSheet> Finish() {
    if (!Blank(sheet_)) EjectSheet();
    return std::move(sheets_);
  }

  void FormFeed() {
    EjectSheet();
    column_ = 0;
    afterFormFeed_ = true;
  }

  void LineFeed() {
    if (afterFormFeed_) {
      afterFormFeed_ = false;  // the line end of the form-feed line
      return;
    }
    NextLine();
  }

  void CarriageReturn() { column_ = 0; }

  void Print(char32_t ch) {
    afterFormFeed_ = false;
    if (column_ == kSheetColumns) NextLine();
    std::u32string& line = CurrentLine();
    if (line.size() <= static_cast<std::size_t>(column_)) line.resize(column_ + 1, U' ');
    line[column_++] = ch;
  }

 private:
  static bool Blank(const PrinterSheet& sheet) {
    for (const std::u32string& line : sheet.lines) {
      if (line.find_first_not_of(U' ') != std::u32string::npos) return false;
    }
    return true;
  }

  std::u32string& CurrentLine() {
    if (line_ == kSheetLines) EjectSheet();  // the sheet is full: print on the next one
    if (sheet_.lines.size() <= static_cast<std::size_t>(line_)) sheet_.lines.resize(line_ + 1);
    return sheet_.lines[line_];
  }

  // A line past the last one of the sheet is the first of the next sheet. The sheet is
  // ejected only when something moves on from there, so a full sheet followed by a form feed
  // leaves no blank sheet behind.
  void NextLine() {
    if (line_ == kSheetLines) EjectSheet();
    column_ = 0;
    ++line_;
  }

  void EjectSheet() {
    for (std::u32string& line : sheet_.lines) {
      line.erase(line.find_last_not_of(U' ') + 1);
    }
    sheets_.push_back(std::move(sheet_));
    sheet_ = PrinterSheet{};
    line_ = 0;
  }

  std::vector<PrinterSheet> sheets_;
  PrinterSheet sheet_;
  int line_ = 0;                // 0 to kSheetLines; kSheetLines is the top of the next sheet
  int column_ = 0;              // 0 to kSheetColumns
  bool afterFormFeed_ = false;  // a form feed was the last byte, carriage returns aside
};

}  // namespace

std::vector<PrinterSheet> LayOutSheets(std::string_view printerBytes) {
  SheetPrinter printer;
  for (const char byte : printerBytes) {
    const unsigned char code = static_cast<unsigned char>(byte);
    if (byte == kFormFeed) {
      printer.FormFeed();
    } else if (byte == '\n') {
      printer.LineFeed();
    } else if (byte == '\r') {
      printer.CarriageReturn();
    } else if (code >= 32) {
      printer.Print(Cp437ToUnicode(code));
    }
  }
  return printer.Finish();
}

}  // namespace tallymore
