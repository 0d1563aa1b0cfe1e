#include "console/Screen.h"

#include <algorithm>
#include <cstring>
#include <numeric>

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
    for (int r = 1; r <= last; ++r) history_.Add(CellsOf(r));
  }
  for (auto& row : cells_) row.fill(' ');
  std::iota(order_.begin(), order_.end(), 0);
  row_ = 1;
  column_ = 1;
  if (observer_) observer_->OnClear();
}

void Screen::PlaceCursor(int row, int column) {
  row_ = std::clamp(row, 1, kScrollRows);
  column_ = std::clamp(column, 1, kColumns);
  if (observer_) observer_->OnPlaceCursor(row_, column_);
}

void Screen::LineEnd() { NextRow(); }

void Screen::PutText(std::string_view text) {
  while (!text.empty()) {
    const std::size_t room = static_cast<std::size_t>(kColumns - column_ + 1);
    const std::string_view part = text.substr(0, room);
    if (part.find('\0') != std::string_view::npos) {
      // NULs show as blanks: the rare run holding one goes character by character.
      for (unsigned char c : part) Put(c);
    } else {
      std::memcpy(CellsOf(row_).data() + (column_ - 1), part.data(), part.size());
      if (observer_) observer_->OnPutText(part);
      column_ += static_cast<int>(part.size());
      if (column_ > kColumns) {
        column_ = kColumns;
        NextRow();
      }
    }
    text.remove_prefix(part.size());
  }
}

void Screen::NextRow() {
  column_ = 1;
  if (row_ >= kScrollRows) {
    // Rows 2..24 move up one; row 24 is blanked; row 25 is never touched.
    if (history_.capacity() > 0) history_.Add(CellsOf(1));
    const std::uint8_t top = order_[0];
    std::memmove(order_.data(), order_.data() + 1, kScrollRows - 1);
    order_[kScrollRows - 1] = top;
    CellsOf(kScrollRows).fill(' ');
    row_ = kScrollRows;
    ++scrollCount_;
  } else {
    ++row_;
  }
  if (observer_) observer_->OnNewRow();
}

void Screen::SetCell(int row, int column, unsigned char c) {
  CellsOf(row)[column - 1] = c == 0 ? ' ' : c;
}

void Screen::CopyCells(Cells& out) const {
  for (int r = 1; r <= kRows; ++r) out[r - 1] = cells_[order_[r - 1]];
}

std::string Screen::Row(int r) const {
  const auto& row = cells_[order_[r - 1]];
  return std::string(row.begin(), row.end());
}

std::string Screen::TrimmedRow(int r) const {
  std::string s = Row(r);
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
