// Pictures: layout texts with numeric fields ("######.##") and text fields ("\   \") that
// lay out a list of items; the picture starts over when it runs out of fields.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/NumberField.h"
#include "base/NumberForms.h"

namespace tallymore {

struct PictureNumber {
  double value;
  NumberKind kind = NumberKind::Double;
};

// The text of an item for a text field: a view of characters that the caller keeps until the
// items are laid out (a record's field, a literal, a string that outlives the call). A view of
// a temporary string does not compile, since it would dangle.
struct PictureText {
  // Not explicit: a list of items is written with its texts as they stand.
  PictureText() = default;
  PictureText(std::string_view text) : text(text) {}
  PictureText(const char* text) : text(text) {}
  PictureText(const std::string& text) : text(text) {}
  PictureText(std::string&&) = delete;

  std::string_view text;
};

// One item for a picture: a text (for a text field) or a number (for a numeric field).
using PictureItem = std::variant<PictureText, PictureNumber>;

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
void AppendPicture(std::string_view picture, std::span<const PictureItem> items, std::string& out);

struct PictureSegments;  // a picture split into its literals and fields

// A picture split once into its layout, for a caller that lays out line after line by the same
// picture: Append and Write give the same characters as AppendPicture with the picture's text,
// without looking the text up among the pictures already split.
class PictureLayout {
 public:
  explicit PictureLayout(std::string_view picture);
  ~PictureLayout();
  PictureLayout(const PictureLayout&) = delete;
  PictureLayout& operator=(const PictureLayout&) = delete;

  void Append(std::span<const PictureItem> items, std::string& out) const;

  // Writes the characters for the items at `at` and returns the position after them. It
  // writes nothing beyond MostChars(items.size()) from `at`, but may write over the characters
  // after the position it returns up to there.
  std::size_t MostChars(std::size_t count) const;
  char* Write(std::span<const PictureItem> items, char* at) const;

 private:
  std::unique_ptr<const PictureSegments> segments_;
};

// A picture of one numeric field with literal characters around it ("######.##     "), split
// once and laid out for one number at a time without a list of items: Append and Write give the
// same characters as FormatPicture with that one number. For a report's hottest lines.
class OneNumberPicture {
 public:
  // The picture must hold exactly one field, a numeric one.
  explicit OneNumberPicture(std::string_view picture);

  void Append(double value, NumberKind kind, std::string& out) const;

  // Writes the characters at `at` and returns the position after them. It writes nothing
  // beyond MostChars() from `at`, but may write over the characters after the position it
  // returns up to there.
  std::size_t MostChars() const { return mostChars_; }
  char* Write(double value, NumberKind kind, char* at) const;

 private:
  // The literal characters before the field, those after it, then blanks (see Picture.cpp).
  std::string literals_;
  std::size_t beforeSize_ = 0;
  std::size_t afterSize_ = 0;
  NumberField field_;
  std::size_t mostChars_ = 0;
};

// Shorthand for a number item of double precision.
inline PictureItem Num(double value) { return PictureNumber{value, NumberKind::Double}; }

}  // namespace tallymore
