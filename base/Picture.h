// Pictures: layout texts with numeric fields ("######.##") and text fields ("\   \") that
// lay out a list of items; the picture starts over when it runs out of fields.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/NumberForms.h"

namespace tallymore {

struct PictureNumber {
  double value;
  NumberKind kind = NumberKind::Double;
};

// One item for a picture: a text (for a text field) or a number (for a numeric field).
using PictureItem = std::variant<std::string, PictureNumber>;

// Lays out the items through the picture and returns the characters to write, in order.
// Literal characters after the last item's field, up to the next field or the picture's end,
// are included; nothing after that. A number in a numeric field is first rounded to 15
// significant digits, then to the field's decimals, half away from zero; a field that is
// too narrow overflows with a percent sign (the whole number, or the exponent form).
// An item whose kind does not match its field (a text in a numeric field or the reverse)
// is laid out as a blank field of that width.
std::string FormatPicture(std::string_view picture, const std::vector<PictureItem>& items);

// The same characters appended to `out`, so that a caller laying out line after line keeps
// one string's storage.
void AppendPicture(std::string_view picture, const std::vector<PictureItem>& items,
                   std::string& out);

// Shorthand for a number item of double precision.
inline PictureItem Num(double value) { return PictureNumber{value, NumberKind::Double}; }

}  // namespace tallymore
