// Screen is the model of the 80 x 25 text screen: the cells, the cursor, and scrolling of
// rows 1 to 24. Rows and columns count from 1. Front ends only draw this model. When given room
// it also keeps the rows that have left the screen, for the operator to look back at; they are
// no part of the screen itself.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/ScreenHistory.h"

namespace tallymore {

// Told of every change to the screen in the order it happens; line mode uses it to write
// a plain transcript. All methods but OnPutText default to doing nothing.
class ScreenObserver {
 public:
  virtual ~ScreenObserver() = default;
  virtual void OnClear() {}
  virtual void OnPlaceCursor(int /*row*/, int /*column*/) {}
  virtual void OnPut(unsigned char /*c*/) {}
  // A run of characters on one row, as OnPut would see them one by one, each of them a blank
  // or a printable ASCII character (32 to 126): the screen hands every other one to OnPut.
  // It has no default, so that the screen's commonest call goes straight to the observer's.
  virtual void OnPutText(std::string_view text) = 0;
  virtual void OnNewRow() {}  // a line end, or the move after the 80th column
  // A run as OnPutText takes it, then a line end: a whole line that the screen took in one
  // piece, in one call.
  virtual void OnPutLine(std::string_view text) {
    OnPutText(text);
    OnNewRow();
  }
};

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;
  static constexpr int kScrollRows = 24;  // rows 1..24 scroll; row 25 stays blank
  using RowCells = std::array<unsigned char, kColumns>;
  using Cells = std::array<RowCells, kRows>;

  Screen();

  // All 25 rows blank, cursor at row 1, column 1.
  void Clear();
  // Moves the cursor; rows are clamped to 1..24 and columns to 1..80.
  void PlaceCursor(int row, int column);
  // Writes one character at the cursor (NUL shows as a blank) and advances; after the 80th
  // column the cursor moves to column 1 of the next row, scrolling when that was row 24.
  void Put(unsigned char c) {
    const unsigned char shown = c == 0 ? ' ' : c;
    cells_[cursorRow_][column_ - 1] = shown;
    if (observer_) observer_->OnPut(shown);
    if (column_ == kColumns) {
      NextRow();
    } else {
      ++column_;
    }
  }
  // Writes the characters as Put would, one row's part at a time: a part of blanks and
  // printable ASCII characters goes in, and to the observer, at once.
  void PutText(std::string_view text);
  // Cursor to column 1 of the next row; on row 24 rows 2..24 move up and row 24 is blanked.
  void LineEnd() { NextRow(); }
  // PutText and LineEnd; a text of blanks and printable ASCII characters that ends before the
  // end of the row goes to the observer with its line end in one call.
  void PutLine(std::string_view text);
  // Puts the cursor back at a place it held, without telling the observer: line mode puts its
  // transcript back at the same time (a printer fault found after the screen went on). The
  // cells keep what was written since; line mode never shows them.
  void ReturnCursor(int row, int column) {
    row_ = row;
    column_ = column;
    cursorRow_ = IndexOf(row);
  }
  // Changes one cell without moving the cursor or telling the observer (reply editing).
  void SetCell(int row, int column, unsigned char c);

  unsigned char Cell(int row, int column) const { return cells_[IndexOf(row)][column - 1]; }
  int row() const { return row_; }
  int column() const { return column_; }
  // Row r as 80 characters, trailing blanks included.
  std::string Row(int r) const;
  // Row r without its trailing blanks.
  std::string TrimmedRow(int r) const;
  // The 25 rows, trailing blanks removed, each followed by '\n'.
  std::string Text() const;
  // The 25 rows in screen order.
  void CopyCells(Cells& out) const;
  // Counts scrolls since the program started; the reply editor uses it to follow a reply
  // whose start has moved up.
  std::uint64_t scrollCount() const { return scrollCount_; }

  // Keeps up to `rows` of the rows that leave the screen from now on: each row that scrolls
  // off the top, and on a clear the rows down to the last one that holds anything.
  void KeepHistory(std::size_t rows) { history_.SetCapacity(rows); }
  const ScreenHistory& history() const { return history_; }

  void SetObserver(ScreenObserver* observer) { observer_ = observer; }

 private:
  // PutText of a text that reaches the end of the row or holds a character other than a blank
  // and printable ASCII: a row's part at a time.
  void PutRows(std::string_view text);
  // Copies a text that ends before the end of the row to the cursor's row, and says whether
  // it is all blanks and printable ASCII characters (then it stands there as it should);
  // the cursor stays.
  bool CopiedInRow(std::string_view text);
  // The cursor to the next row, and the observer told.
  void NextRow();
  // The cursor to the next row, scrolling on row 24; the observer is not told.
  void MoveDown();
  // The row of cells_ that shows as screen row r: rows 1..24 are a ring that starts at top_,
  // which a scroll turns instead of moving every row's characters up; row 25 stays put.
  std::size_t IndexOf(int r) const {
    if (r > kScrollRows) return kScrollRows;
    const int at = top_ + r - 1;
    return static_cast<std::size_t>(at >= kScrollRows ? at - kScrollRows : at);
  }
  RowCells& CellsOf(int row) { return cells_[IndexOf(row)]; }

  Cells cells_;
  int top_ = 0;
  int row_ = 1;
  int column_ = 1;
  std::size_t cursorRow_ = 0;  // IndexOf(row_)
  std::uint64_t scrollCount_ = 0;
  ScreenObserver* observer_ = nullptr;
  ScreenHistory history_;
};

}  // namespace tallymore
