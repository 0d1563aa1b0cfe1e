/*
 * Keeps the screen's cells, cursor and scrolling, and tells an observer about changes as they are
 * made. The scrolling rows form a ring: top_ is the index where row 1 lies, and cursorRow_ caches
 * the index of the cursor's row, so it must be renewed whenever row_ or top_ changes. Text takes a
 * fast path when it fits the row and is plain ASCII; otherwise PutRows splits it at row ends. Rows
 * that scroll off or are cleared go to the history if it has capacity.
 */
#include "console/Screen.h"

#include <algorithm>

#include "base/ByteRanges.h"

namespace tallymore {

static_assert(Screen::kColumns == ScreenHistory::kWidth);

namespace {

bool IsBlank(const Screen::RowCells& row) {
  return std::all_of(row.begin(), row.end(), [](unsigned char c) { return c == ' '; });
}

}  // namespace

Screen::Screen() { Clear(); }

void Screen::Clear() {
  if (history_.capacity() > 0) {
    int last = kScrollRows;
    while (last > 0 && IsBlank(CellsOf(last))) --last;
    // Rows go in from the top down, so the history stays in reading order; blank rows below the
    // last text are left out.
    for (int r = 1; r <= last; ++r) history_.Add(CellsOf(r));
  }
  for (auto& row : cells_) row.fill(' ');
  top_ = 0;
  row_ = 1;
  column_ = 1;
  cursorRow_ = IndexOf(row_);
  if (observer_) observer_->OnClear();
}

void Screen::PlaceCursor(int row, int column) {
  row_ = std::clamp(row, 1, kScrollRows);
  column_ = std::clamp(column, 1, kColumns);
  cursorRow_ = IndexOf(row_);
  // The observer gets the clamped position, never the one asked for.
  if (observer_) observer_->OnPlaceCursor(row_, column_);
}

// Inlined in both of its callers: a line end costs little more than the call.
[[gnu::always_inline]] inline void Screen::MoveDown() {
  column_ = 1;
  if (row_ >= kScrollRows) {
    // Rows 2..24 move up one; row 24 is blanked; row 25 is never touched.
    if (history_.capacity() > 0) history_.Add(CellsOf(1));
    // Scrolling moves no cells: top_ steps on, from 23 back to 0, and the old row 1 becomes row
    // 24. So row 1 must be saved before this step, and the new row 24 looked up and blanked after
    // it.
    top_ = top_ + 1 == kScrollRows ? 0 : top_ + 1;
    cursorRow_ = IndexOf(kScrollRows);
    cells_[cursorRow_].fill(' ');
    row_ = kScrollRows;
    ++scrollCount_;
  } else {
    ++row_;
    cursorRow_ = cursorRow_ + 1 == kScrollRows ? 0 : cursorRow_ + 1;
  }
}

void Screen::NextRow() {
  MoveDown();
  if (observer_) observer_->OnNewRow();
}

inline bool Screen::CopiedInRow(std::string_view text) {
  // Strictly less, so the cursor stays on this row: from column 1 at most 79 characters pass, and
  // 80 go to PutRows, which moves down.
  return text.size() < static_cast<std::size_t>(kColumns + 1 - column_) &&
         CopyAllBytesWithin(reinterpret_cast<char*>(cells_[cursorRow_].data() + (column_ - 1)),
                            text, ' ', '~');
}

void Screen::PutText(std::string_view text) {
  // The common part: blanks and printable ASCII that end before the end of the row.
  if (CopiedInRow(text)) {
    column_ += static_cast<int>(text.size());
    if (observer_) observer_->OnPutText(text);
    return;
  }
  PutRows(text);
}

void Screen::PutLine(std::string_view text) {
  if (CopiedInRow(text)) {
    MoveDown();
    // OnPutLine stands for both the text and the row's end, so NextRow, which would also report
    // OnNewRow, is not used here.
    if (observer_) observer_->OnPutLine(text);
    return;
  }
  PutRows(text);
  NextRow();
}

void Screen::PutRows(std::string_view text) {
  while (!text.empty()) {
    // 100 characters from column 61 go in as 20, then 80 on the next row; both parts fill their
    // row, so the cursor ends at column 1 of the row after.
    const std::size_t room = static_cast<std::size_t>(kColumns - column_ + 1);
    const std::string_view part(text.data(), std::min(room, text.size()));
    char* const cells = reinterpret_cast<char*>(cells_[cursorRow_].data() + (column_ - 1));
    if (CopyAllBytesWithin(cells, part, ' ', '~')) {
      if (observer_) observer_->OnPutText(part);
      column_ += static_cast<int>(part.size());
      if (column_ > kColumns) {
        column_ = kColumns;
        NextRow();
      }
    } else {
      // NULs show as blanks and the transcript spells the rest of code page 437 out: the rare
      // part holding one goes character by character.
      for (unsigned char c : part) Put(c);
    }
    text.remove_prefix(part.size());
  }
}

void Screen::SetCell(int row, int column, unsigned char c) {
  // Writes the cell without telling the observer or moving the cursor.
  CellsOf(row)[column - 1] = c == 0 ? ' ' : c;
}

void Screen::CopyCells(Cells& out) const {
  for (int r = 1; r <= kRows; ++r) out[r - 1] = cells_[IndexOf(r)];
}

std::string Screen::Row(int r) const {
  const auto& row = cells_[IndexOf(r)];
  return std::string(row.begin(), row.end());
}

std::string Screen::TrimmedRow(int r) const {
  std::string s = Row(r);
  // For a blank row the search gives npos, and npos + 1 is 0, so the whole string is erased.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

std::string Screen::Text() const {
  std::string out;
  for (int r = 1; r <= kRows; ++r) {
    out += TrimmedRow(r);
    out += '\n';
  }
  return out;
}

}  // namespace tallymore
