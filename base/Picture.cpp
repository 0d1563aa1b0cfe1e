#include "base/Picture.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "base/NumberField.h"

namespace tallymore {
namespace {

// One piece of a picture: literal characters, a text field or a numeric field.
struct Segment {
  enum class Kind { Literal, Text, Number };
  Kind kind = Kind::Literal;
  std::string literal;  // Literal
  int width = 0;        // Text and Number: the columns of the field
  NumberField number;   // Number
};

std::vector<Segment> Split(std::string_view picture) {
  std::vector<Segment> segments;
  auto literal = [&](char c) {
    if (segments.empty() || segments.back().kind != Segment::Kind::Literal) segments.emplace_back();
    segments.back().literal += c;
  };
  std::size_t i = 0;
  while (i < picture.size()) {
    if (picture[i] == '#') {
      Segment field;
      field.kind = Segment::Kind::Number;
      NumberField& number = field.number;
      while (i < picture.size() && picture[i] == '#') ++number.before, ++i;
      // A point belongs to the field only when a # follows it.
      if (i + 1 < picture.size() && picture[i] == '.' && picture[i + 1] == '#') {
        number.point = true;
        ++i;
        while (i < picture.size() && picture[i] == '#') ++number.decimals, ++i;
      }
      field.width = number.width();
      segments.push_back(field);
      continue;
    }
    if (picture[i] == '\\') {
      std::size_t j = i + 1;
      while (j < picture.size() && picture[j] == ' ') ++j;
      if (j < picture.size() && picture[j] == '\\') {
        Segment field;
        field.kind = Segment::Kind::Text;
        field.width = static_cast<int>(j - i + 1);
        segments.push_back(field);
        i = j + 1;
        continue;
      }
    }
    literal(picture[i++]);
  }
  return segments;
}

// The fields below write their characters at `at`, in the line being laid out, and return
// the position after them.

char* WriteTextField(const std::string& text, int width, char* at) {
  const std::size_t shown = std::min(text.size(), static_cast<std::size_t>(width));
  std::memcpy(at, text.data(), shown);
  std::memset(at + shown, ' ', width - shown);
  return at + width;
}

char* WriteLiteral(const Segment& literal, char* at) {
  std::memcpy(at, literal.literal.data(), literal.literal.size());
  return at + literal.literal.size();
}

char* WriteField(const PictureItem& item, const Segment& field, char* at) {
  if (field.kind == Segment::Kind::Text) {
    if (const auto* text = std::get_if<std::string>(&item)) {
      return WriteTextField(*text, field.width, at);
    }
  } else if (const auto* number = std::get_if<PictureNumber>(&item)) {
    return WriteNumberField(number->value, number->kind, field.number, at);
  }
  std::memset(at, ' ', field.width);  // the item does not suit the field
  return at + field.width;
}

}  // namespace

// A picture split into its segments, with what a use of it needs to know in advance.
struct PictureSegments {
  std::vector<Segment> segments;
  std::size_t fields = 0;     // text and numeric fields
  std::size_t mostChars = 0;  // the most characters one pass through the picture writes
  std::string picture;        // the picture's text
};

namespace {

PictureSegments LayoutOf(std::string_view picture) {
  PictureSegments layout;
  layout.segments = Split(picture);
  layout.mostChars = picture.size();
  for (const Segment& s : layout.segments) {
    if (s.kind != Segment::Kind::Literal) ++layout.fields;
    if (s.kind == Segment::Kind::Number) layout.mostChars += kMostBeyondWidth;
  }
  layout.picture = picture;
  return layout;
}

// The segments of a picture. The program uses a handful of fixed pictures for every line of
// its reports, so each is split once and kept.
const PictureSegments& KnownLayout(std::string_view picture) {
  static constexpr std::size_t kKept = 64;
  // Reserved once, so a reference handed out stays valid while more pictures are added.
  static std::vector<PictureSegments> known = [] {
    std::vector<PictureSegments> v;
    v.reserve(kKept);
    return v;
  }();
  for (const PictureSegments& k : known) {
    if (k.picture == picture) return k;
  }
  if (known.size() < kKept) {
    known.push_back(LayoutOf(picture));
    return known.back();
  }
  static PictureSegments unkept;
  unkept = LayoutOf(picture);
  return unkept;
}

// Lines up to this long are laid out on the stack.
constexpr std::size_t kStackLine = 256;

// Lays the items out through the picture's segments, appending to `out`.
void AppendLaidOut(const PictureSegments& layout, std::span<const PictureItem> items,
                   std::string& out) {
  if (items.empty()) return;
  if (layout.fields == 0) {  // nothing to lay the items out in
    out += layout.picture;
    return;
  }
  // The characters are written into a buffer big enough for every pass the items need, then
  // appended at once.
  const std::size_t passes = (items.size() + layout.fields - 1) / layout.fields;
  const std::size_t most = passes * layout.mostChars;
  char onStack[kStackLine];
  std::string onHeap;
  if (most > kStackLine) onHeap.resize(most);
  char* const start = most > kStackLine ? onHeap.data() : onStack;
  char* at = start;
  const std::vector<Segment>& segments = layout.segments;
  std::size_t next = 0;
  for (const PictureItem& item : items) {
    // The characters before the field, the field, then the characters up to the next field.
    for (; segments[next].kind == Segment::Kind::Literal; ++next) {
      at = WriteLiteral(segments[next], at);
    }
    at = WriteField(item, segments[next++], at);
    for (; next < segments.size() && segments[next].kind == Segment::Kind::Literal; ++next) {
      at = WriteLiteral(segments[next], at);
    }
    if (next == segments.size()) next = 0;  // the picture starts over for the next item
  }
  out.append(start, static_cast<std::size_t>(at - start));
}

}  // namespace

void AppendPicture(std::string_view picture, const std::vector<PictureItem>& items,
                   std::string& out) {
  AppendPicture(picture, std::span<const PictureItem>(items), out);
}

void AppendPicture(std::string_view picture, std::span<const PictureItem> items, std::string& out) {
  if (items.empty()) return;
  AppendLaidOut(KnownLayout(picture), items, out);
}

PictureLayout::PictureLayout(std::string_view picture)
    : segments_(std::make_unique<const PictureSegments>(LayoutOf(picture))) {}

PictureLayout::~PictureLayout() = default;

void PictureLayout::Append(std::span<const PictureItem> items, std::string& out) const {
  AppendLaidOut(*segments_, items, out);
}

OneNumberPicture::OneNumberPicture(std::string_view picture) {
  const std::vector<Segment> segments = Split(picture);
  std::size_t at = 0;
  if (at < segments.size() && segments[at].kind == Segment::Kind::Literal) {
    before_ = segments[at++].literal;
  }
  if (at < segments.size() && segments[at].kind == Segment::Kind::Number) {
    field_ = segments[at++].number;
  } else {
    throw std::invalid_argument("not a picture of one numeric field");
  }
  if (at < segments.size() && segments[at].kind == Segment::Kind::Literal) {
    after_ = segments[at++].literal;
  }
  if (at != segments.size()) throw std::invalid_argument("not a picture of one numeric field");
}

void OneNumberPicture::Append(double value, NumberKind kind, std::string& out) const {
  // The literals and the field laid out on the stack and appended at once.
  char text[kStackLine];
  const std::size_t most =
      before_.size() + static_cast<std::size_t>(field_.width() + kMostBeyondWidth) + after_.size();
  if (most <= sizeof text) {
    std::memcpy(text, before_.data(), before_.size());
    char* at = WriteNumberField(value, kind, field_, text + before_.size());
    std::memcpy(at, after_.data(), after_.size());
    out.append(text, static_cast<std::size_t>(at + after_.size() - text));
  } else {
    out += before_;
    AppendNumberField(value, kind, field_, out);
    out += after_;
  }
}

std::string FormatPicture(std::string_view picture, const std::vector<PictureItem>& items) {
  std::string out;
  AppendPicture(picture, items, out);
  return out;
}

}  // namespace tallymore
