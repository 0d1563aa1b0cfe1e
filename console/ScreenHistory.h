// ScreenHistory keeps the rows that have left the screen, oldest first, up to a fixed number;
// when it is full each new row pushes out the oldest. It holds nothing until it is given room.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace tallymore {

class ScreenHistory {
 public:
  static constexpr std::size_t kWidth = 80;
  using RowCells = std::array<unsigned char, kWidth>;

  // Keeps at most `rows` rows from now on (0 keeps none); rows already kept are dropped.
  void SetCapacity(std::size_t rows);
  std::size_t capacity() const { return capacity_; }

  void Add(const RowCells& row);
  std::size_t size() const { return rows_.size(); }
  // Row i, 0 the oldest kept, as 80 characters.
  std::string_view Row(std::size_t i) const;

 private:
  std::size_t capacity_ = 0;
  std::vector<RowCells> rows_;  // a ring once full: rows_[oldest_] is the oldest
  std::size_t oldest_ = 0;
};

}  // namespace tallymore
