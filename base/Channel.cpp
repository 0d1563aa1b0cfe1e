#include "base/Channel.h"

namespace tallymore {

namespace {
constexpr std::string_view kBlanks =
    "                                                                                ";
static_assert(kBlanks.size() == Channel::kWidth);
}  // namespace

void Channel::WriteText(std::string_view text) {
  const int left = kWidth + 1 - Column();
  if (static_cast<int>(text.size()) > left && Column() != 1) EndLine();
  WriteRaw(text);
}

void Channel::WriteRaw(std::string_view text) { PutText(text); }

void Channel::TabTo(int n) {
  if (n < 1) n = 1;
  if (n > kWidth) n = (n - 1) % kWidth + 1;
  if (Column() > n) {
    EndLine();
    PutText(kBlanks.substr(0, n - 1));
    return;
  }
  if (Column() < n) PutText(kBlanks.substr(0, n - Column()));
}

void Channel::NextZone() {
  const int column = Column();
  // First zone start (1, 15, 29, ...) to the right of the column.
  const int zone = ((column - 1) / kZoneWidth + 1) * kZoneWidth + 1;
  if (zone + kZoneWidth - 1 <= kWidth) {
    if (Column() < zone) PutText(kBlanks.substr(0, zone - Column()));
  } else if (column != 1) {
    EndLine();
  }
}

void Channel::WriteNumber(double value, NumberKind kind) {
  std::string text = NumberText(value, kind);
  text += ' ';
  WriteText(text);
}

void Channel::WriteWithPicture(std::string_view picture, const std::vector<PictureItem>& items) {
  laidOut_.clear();
  AppendPicture(picture, items, laidOut_);
  WriteRaw(laidOut_);
}

void Channel::WriteWithPicture(std::string_view picture, std::initializer_list<PictureItem> items) {
  laidOut_.clear();
  AppendPicture(picture, std::span<const PictureItem>(items.begin(), items.size()), laidOut_);
  WriteRaw(laidOut_);
}

void Channel::WriteWithPicture(const PictureLayout& picture,
                               std::initializer_list<PictureItem> items) {
  laidOut_.clear();
  picture.Append(std::span<const PictureItem>(items.begin(), items.size()), laidOut_);
  WriteRaw(laidOut_);
}

}  // namespace tallymore
