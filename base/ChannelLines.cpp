/*
 * Composes whole lines from Channel's moves and fitted writes, each call finishing with a line
 * end.
 */
#include "base/ChannelLines.h"

namespace tallymore {

void LineAt(Channel& channel, int column, std::string_view text) {
  channel.TabTo(column);
  channel.Line(text);
}

void LineOf(Channel& channel, std::initializer_list<std::string_view> items) {
  for (std::string_view item : items) channel.WriteText(item);
  channel.EndLine();
}

}  // namespace tallymore
