/*
 * Rows are appended until the capacity is reached; after that each new row overwrites the one at
 * oldest_, and Row counts on from there.
 */
#include "console/ScreenHistory.h"

namespace tallymore {

void ScreenHistory::SetCapacity(std::size_t rows) {
  capacity_ = rows;
  rows_.clear();
  rows_.shrink_to_fit();
  oldest_ = 0;
}

void ScreenHistory::Add(const RowCells& row) {
  if (capacity_ == 0) return;
  if (rows_.size() < capacity_) {
    rows_.push_back(row);
    return;
  }
  // With capacity 3 and oldest_ 2, slot 2 is overwritten and oldest_ wraps to 0.
  rows_[oldest_] = row;
  oldest_ = (oldest_ + 1) % capacity_;
}

std::string_view ScreenHistory::Row(std::size_t i) const {
  const RowCells& row = rows_[(oldest_ + i) % rows_.size()];
  return std::string_view(reinterpret_cast<const char*>(row.data()), row.size());
}

}  // namespace tallymore
