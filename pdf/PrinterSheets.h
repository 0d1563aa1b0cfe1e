// PrinterSheets lays a printer byte stream out on sheets of paper the way the line printer
// prints it, so that a document can show each sheet as a page. The stream is code page 437
// bytes in lines ended by CR LF, with form feeds between pages. Pure: no I/O.
//
// The rules, as on the printer:
// - A form feed ends the sheet; the next character prints at the top of a new one. The line
//   end that follows a form feed (the form-feed line is the bytes 12, 13, 10) belongs to it and
//   leaves no empty line at the top of the new sheet.
// - A sheet holds kSheetLines lines, as a continuous form of 11 inches at 6 lines per inch:
//   a line past the last one runs on to the top of the next sheet.
// - Line feed moves to column 1 of the next line; carriage return back to column 1 of the
//   same line, where the next characters take the place of the ones printed there.
// - Every byte from 32 up is a character (code page 437) that takes one column; after column
//   kSheetColumns the line ends by itself. The other control codes take no column and print
//   nothing.
// - The end of the stream ends the last sheet when anything stands on it; a stream that ends
//   with a form feed has no empty sheet after it.
//
// The stream is taken piece by piece, cut anywhere, and every sheet is handed out as soon as
// the stream has moved on from it, so a stream of any length is laid out holding only the
// sheet being printed and the finished sheets not yet taken.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallymore {

inline constexpr int kSheetLines = 66;
inline constexpr int kSheetColumns = 80;

// One sheet: its lines from the top, each the characters of its columns from column 1 as
// Unicode (blanks included, trailing blanks removed). Lines below the last printed one are
// not listed.
struct PrinterSheet {
  std::vector<std::u32string> lines;

  bool operator==(const PrinterSheet&) const = default;
};

class PrinterSheets {
 public:
  // The next bytes of the stream.
  void Print(std::string_view bytes);
  // The end of the stream, after which nothing more is printed.
  void End();
  // The next finished sheet, in the order printed; nothing while none is finished.
  std::optional<PrinterSheet> TakeSheet();

 private:
  void FormFeed();
  void LineFeed();
  void CarriageReturn() { column_ = 0; }
  // Prints bytes of code 32 and up, each in the next column.
  void PrintCharacters(std::string_view printable);
  std::u32string& CurrentLine();
  void NextLine();
  void EjectSheet();

  std::deque<PrinterSheet> finished_;
  PrinterSheet sheet_;
  int line_ = 0;                // 0 to kSheetLines; kSheetLines is the top of the next sheet
  int column_ = 0;              // 0 to kSheetColumns
  bool afterFormFeed_ = false;  // a form feed was the last byte, carriage returns aside
  bool ended_ = false;
};

// The sheets of a whole stream at once.
std::vector<PrinterSheet> LayOutSheets(std::string_view printerBytes);

}  // namespace tallymore
