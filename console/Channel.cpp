/*
 * Lays out text, numbers and pictures on a channel by its Column(), ending the line where an item
 * would not fit.
 */
#include "console/Channel.h"

namespace tallymore {

void Channel::WriteText(std::string_view text) {
  const int left = kWidth + 1 - Column();
  // Text wider than the line is written from column 1 as it is.
  if (static_cast<int>(text.size()) > left && Column() != 1) EndLine();
  WriteRaw(text);
}

void Channel::WriteRaw(std::string_view text) {
  for (unsigned char c : text) PutChar(c);
}

void Channel::TabTo(int n) {
  if (n < 1) n = 1;
  // Past the width it wraps: kWidth + 5 becomes 5.
  if (n > kWidth) n = (n - 1) % kWidth + 1;
  if (Column() > n) {
    EndLine();
    for (int i = 1; i < n; ++i) PutChar(' ');
    return;
  }
  while (Column() < n) PutChar(' ');
}

// From column 14 the next zone starts at 15, from 15 at 29; a zone that does not fit whole ends
// the line.
void Channel::NextZone() {
  const int column = Column();
  // First zone start (1, 15, 29, ...) to the right of the column.
  const int zone = ((column - 1) / kZoneWidth + 1) * kZoneWidth + 1;
  if (zone + kZoneWidth - 1 <= kWidth) {
    while (Column() < zone) PutChar(' ');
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
  WriteRaw(FormatPicture(picture, items));
}

}  // namespace tallymore
