// Two line shapes that the screens and reports write again and again: one text starting at a
// given column (headings, the company name at the centring column), and a line of several
// items written one after the other (a label and its values).
#pragma once

#include <initializer_list>
#include <string_view>

#include "base/Channel.h"

namespace tallymore {

// TabTo(column), the text under the fit rule, a line end.
void LineAt(Channel& channel, int column, std::string_view text);

// Each item under the fit rule of its own, so an item longer than what is left of the line
// starts the next one; then a line end.
void LineOf(Channel& channel, std::initializer_list<std::string_view> items);

}  // namespace tallymore
