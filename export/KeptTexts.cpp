#include "export/KeptTexts.h"

#include <cstring>
#include <utility>

namespace tallymore {

std::string_view KeptTexts::KeepInABlock(std::string_view text) {
  char* to = nullptr;
  if (text.size() > kBlockSize / 4) {
    // A long text gets a block of its own, put before the last one, which keeps its room.
    auto own = std::make_unique_for_overwrite<char[]>(text.size());
    to = own.get();
    blocks_.insert(blocks_.empty() ? blocks_.end() : blocks_.end() - 1, std::move(own));
  } else {
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize));
    to = blocks_.back().get();
    next_ = to + text.size();
    left_ = kBlockSize - text.size();
  }
  std::memcpy(to, text.data(), text.size());
  return std::string_view(to, text.size());
}

}  // namespace tallymore
