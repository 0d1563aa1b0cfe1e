/*
 * Builds the shared writing rules on a channel's own Column, PutText and EndLine. Moves and fit
 * checks first ask for the current column, then send blanks or end the line. Pictures are laid out
 * in the one laidOut_ buffer and sent from there without the fit rule.
 */
#include "base/Channel.h"

namespace tallymore {

namespace {
constexpr std::string_view kBlanks =
    "                                                                                ";
static_assert(kBlanks.size() == Channel::kWidth);

// The first `n` blanks of a line (n from 0 to 80).
std::string_view Blanks(int n) { return {kBlanks.data(), static_cast<std::size_t>(n)}; }
}  // namespace

void Channel::WriteText(std::string_view text) {
  const int column = Column();
  // At column 75 six characters still fit (81 - 75) and a seventh brings the line end. At column 1
  // a line end would gain no room, so a longer text goes out as it is.
  if (column != 1 && static_cast<int>(text.size()) > kWidth + 1 - column) EndLine();
  PutText(text);
}

void Channel::MoveTo(int n) {
  if (n < 1) n = 1;
  // Columns past 80 wrap round: 81 becomes 1, 95 becomes 15.
  if (n > kWidth) n = (n - 1) % kWidth + 1;
  const int column = Column();
  if (column > n) {
    EndLine();
    PutText(Blanks(n - 1));
  } else if (column < n) {
    PutText(Blanks(n - column));
  }
}

void Channel::NextZone() {
  const int column = Column();
  // First zone start (1, 15, 29, ...) to the right of the column.
  const int zone = ((column - 1) / kZoneWidth + 1) * kZoneWidth + 1;
  // From column 57 the next zone would be 71 to 84, past column 80, so the line ends instead.
  if (zone + kZoneWidth - 1 <= kWidth) {
    PutText(Blanks(zone - column));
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
