#include "base/Picture.h"

#include <algorithm>
#include <cstdint>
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

// A literal of up to this many characters is copied as one chunk of this many: a picture keeps
// its literals followed by as many blanks, so that a chunk never reads beyond them.
constexpr std::size_t kLiteralChunk = 16;

// The characters a line may hold beyond the last one laid out: a literal's chunk, and a text
// field's blanks, written sixteen at a time, may reach beyond the characters they lay out (what
// follows is written over them).
constexpr std::size_t kBeyondLine = kLiteralChunk;

// Writes `count` blanks at `at`, sixteen at a time: the last sixteen may reach up to 15
// characters beyond them.
void WriteBlanks(char* at, std::size_t count) {
  if (count > 0) std::memcpy(at, "                ", 16);  // most fields: one chunk
  for (std::size_t i = 16; i < count; i += 16) std::memcpy(at + i, "                ", 16);
}

// Copies `size` characters to `at` without a call for the short texts of a record's fields:
// two chunks of a power of two that overlap where the size is not one, reading and writing
// nothing beyond the characters.
void CopyText(char* at, const char* text, std::size_t size) {
  const auto chunks = [&](auto chunk) {
    constexpr std::size_t kChunk = sizeof chunk;
    std::memcpy(&chunk, text, kChunk);
    std::memcpy(at, &chunk, kChunk);
    std::memcpy(&chunk, text + size - kChunk, kChunk);
    std::memcpy(at + size - kChunk, &chunk, kChunk);
  };
  struct Sixteen {
    char bytes[16];
  };
  if (size >= 8) {
    if (size <= 16) {
      chunks(std::uint64_t{});
    } else if (size <= 32) {
      chunks(Sixteen{});
    } else {
      std::memcpy(at, text, size);
    }
  } else if (size >= 4) {
    chunks(std::uint32_t{});
  } else if (size >= 2) {
    chunks(std::uint16_t{});
  } else if (size == 1) {
    *at = *text;
  }
}

}  // namespace

// A picture split into its fields, each with the literal characters that follow it up to the
// next field, and with what a use of it needs to know in advance.
struct PictureSegments {
  struct Field {
    bool number = false;  // a numeric field, or else a text field
    int width = 0;
    NumberField numberField;
    std::size_t after = 0;  // the literal that follows: literals[after, after + afterSize)
    std::size_t afterSize = 0;
  };
  std::string picture;      // the picture's text
  std::string literals;     // every literal of the picture, in order
  std::size_t leading = 0;  // the literal before the first field: literals[0, leading)
  std::vector<Field> fields;
  std::size_t mostChars = 0;  // the most characters one pass through the picture writes
};

namespace {

PictureSegments LayoutOf(std::string_view picture) {
  PictureSegments layout;
  layout.picture = picture;
  layout.mostChars = picture.size();
  for (const Segment& s : Split(picture)) {
    if (s.kind == Segment::Kind::Literal) {
      layout.literals += s.literal;
      if (layout.fields.empty()) {
        layout.leading = s.literal.size();
      } else {
        layout.fields.back().afterSize = s.literal.size();
      }
      continue;
    }
    PictureSegments::Field& field = layout.fields.emplace_back();
    field.number = s.kind == Segment::Kind::Number;
    field.width = s.width;
    field.numberField = s.number;
    field.after = layout.literals.size();
    if (field.number) layout.mostChars += kMostBeyondWidth;
  }
  layout.literals.append(kLiteralChunk, ' ');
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

// The fields below write their characters at `at`, in the line being laid out, and return
// the position after them; they may write over up to kBeyondLine characters after it.

char* WriteTextField(std::string_view text, int width, char* at) {
  const auto columns = static_cast<std::size_t>(width);
  WriteBlanks(at, columns);
  const std::size_t shown = std::min(text.size(), columns);
  CopyText(at, text.data(), shown);
  return at + columns;
}

char* WriteField(const PictureItem& item, const PictureSegments::Field& field, char* at) {
  if (field.number) {
    if (const auto* number = std::get_if<PictureNumber>(&item)) {
      return WriteNumberField(number->value, number->kind, field.numberField, at);
    }
  } else if (const auto* text = std::get_if<PictureText>(&item)) {
    return WriteTextField(text->text, field.width, at);
  }
  // The item does not suit the field: a blank field of its width.
  WriteBlanks(at, static_cast<std::size_t>(field.width));
  return at + field.width;
}

// Copies a literal that kLiteralChunk characters follow in its picture's storage; a short one
// goes as one chunk.
char* WriteLiteral(const char* literal, std::size_t size, char* at) {
  if (size <= kLiteralChunk) {
    std::memcpy(at, literal, kLiteralChunk);
  } else {
    std::memcpy(at, literal, size);
  }
  return at + size;
}

// Lays at least one item out through the picture, which has at least one field, from `at`
// and returns the position after them.
char* WriteLaidOut(const PictureSegments& layout, std::span<const PictureItem> items, char* at) {
  // Taken out of the layout once: every character written could alias its members.
  const PictureSegments::Field* const fields = layout.fields.data();
  const std::size_t count = layout.fields.size();
  const char* const literals = layout.literals.data();
  const std::size_t leading = layout.leading;
  const PictureItem* item = items.data();
  const PictureItem* const last = item + items.size();
  for (;;) {  // one pass through the picture: the picture starts over for the next item
    at = WriteLiteral(literals, leading, at);  // the characters before the first field
    for (const PictureSegments::Field* field = fields; field != fields + count; ++field) {
      // The field, then the characters up to the next.
      at = WriteField(*item, *field, at);
      at = WriteLiteral(literals + field->after, field->afterSize, at);
      if (++item == last) return at;
    }
  }
}

// The most characters a use of the picture for `count` items writes, with those it may write
// over beyond the last.
std::size_t MostCharsOf(const PictureSegments& layout, std::size_t count) {
  if (count == 0) return 0;
  const std::size_t fields = layout.fields.size();
  if (fields == 0) return layout.picture.size();
  const std::size_t passes = fields == 1 ? count : (count + fields - 1) / fields;
  return passes * layout.mostChars + kBeyondLine;
}

// Lays the items out through the picture's fields from `at` and returns the position after
// them; a picture without fields is written once for any items.
char* WriteItems(const PictureSegments& layout, std::span<const PictureItem> items, char* at) {
  if (items.empty()) return at;
  if (layout.fields.empty()) {  // nothing to lay the items out in
    std::memcpy(at, layout.picture.data(), layout.picture.size());
    return at + layout.picture.size();
  }
  return WriteLaidOut(layout, items, at);
}

// Lines up to this long are laid out on the stack.
constexpr std::size_t kStackLine = 256;

// The same for a line too long for the stack.
[[gnu::noinline]] void AppendLong(const PictureSegments& layout, std::span<const PictureItem> items,
                                  std::size_t most, std::string& out) {
  std::string line(most, ' ');
  line.resize(static_cast<std::size_t>(WriteItems(layout, items, line.data()) - line.data()));
  out += line;
}

// Lays the items out through the picture's fields, appending to `out`: written into a buffer
// big enough for every pass the items need, then appended at once.
void AppendLaidOut(const PictureSegments& layout, std::span<const PictureItem> items,
                   std::string& out) {
  const std::size_t most = MostCharsOf(layout, items.size());
  if (most > kStackLine) {
    AppendLong(layout, items, most, out);
    return;
  }
  char line[kStackLine];
  out.append(line, static_cast<std::size_t>(WriteItems(layout, items, line) - line));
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

std::size_t PictureLayout::MostChars(std::size_t count) const {
  return MostCharsOf(*segments_, count);
}

char* PictureLayout::Write(std::span<const PictureItem> items, char* at) const {
  return WriteItems(*segments_, items, at);
}

OneNumberPicture::OneNumberPicture(std::string_view picture) {
  const std::vector<Segment> segments = Split(picture);
  std::size_t at = 0;
  std::string before;
  std::string after;
  if (at < segments.size() && segments[at].kind == Segment::Kind::Literal) {
    before = segments[at++].literal;
  }
  if (at < segments.size() && segments[at].kind == Segment::Kind::Number) {
    field_ = segments[at++].number;
  } else {
    throw std::invalid_argument("not a picture of one numeric field");
  }
  if (at < segments.size() && segments[at].kind == Segment::Kind::Literal) {
    after = segments[at++].literal;
  }
  if (at != segments.size()) throw std::invalid_argument("not a picture of one numeric field");
  beforeSize_ = before.size();
  afterSize_ = after.size();
  literals_ = before + after + std::string(kLiteralChunk, ' ');
  // The number's most characters, then the literal after it or its chunk.
  mostChars_ = beforeSize_ + static_cast<std::size_t>(field_.width() + kMostBeyondWidth) +
               std::max(afterSize_, kLiteralChunk);
}

char* OneNumberPicture::Write(double value, NumberKind kind, char* at) const {
  at = WriteLiteral(literals_.data(), beforeSize_, at);
  at = WriteNumberField(value, kind, field_, at);
  return WriteLiteral(literals_.data() + beforeSize_, afterSize_, at);
}

void OneNumberPicture::Append(double value, NumberKind kind, std::string& out) const {
  // Laid out on the stack and appended at once.
  char text[kStackLine];
  if (mostChars_ <= sizeof text) {
    out.append(text, static_cast<std::size_t>(Write(value, kind, text) - text));
  } else {
    out.append(literals_, 0, beforeSize_);
    AppendNumberField(value, kind, field_, out);
    out.append(literals_, beforeSize_, afterSize_);
  }
}

std::string FormatPicture(std::string_view picture, const std::vector<PictureItem>& items) {
  std::string out;
  AppendPicture(picture, items, out);
  return out;
}

}  // namespace tallymore
