// KeptTexts holds texts that views are taken of: each Keep copies a text into blocks of memory
// that are never moved or freed while the KeptTexts lives, and returns a view of the copy. So
// the views stay good however many texts are kept after them, and when the KeptTexts itself
// is moved; it is never copied. Small texts share blocks, so keeping one costs no allocation.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace tallymore {

class KeptTexts {
 public:
  KeptTexts() = default;
  KeptTexts(KeptTexts&& other) noexcept { *this = std::move(other); }
  KeptTexts& operator=(KeptTexts&& other) noexcept {
    blocks_ = std::move(other.blocks_);
    next_ = std::exchange(other.next_, nullptr);
    left_ = std::exchange(other.left_, 0);
    return *this;
  }
  KeptTexts(const KeptTexts&) = delete;
  KeptTexts& operator=(const KeptTexts&) = delete;

  std::string_view Keep(std::string_view text) {
    if (text.empty()) return {};
    if (text.size() > left_) return KeepInABlock(text);
    char* const to = next_;
    std::memcpy(to, text.data(), text.size());
    next_ += text.size();
    left_ -= text.size();
    return std::string_view(to, text.size());
  }

 private:
  // Keeps a text that does not fit where the last block is free.
  std::string_view KeepInABlock(std::string_view text);

  static constexpr std::size_t kBlockSize = 4096;
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* next_ = nullptr;  // where the last block of kBlockSize is free, for `left_` bytes
  std::size_t left_ = 0;
};

}  // namespace tallymore
