// Fuzzes FormatPicture with the pictures the reports use and up to six items built from the
// input: numbers of every kind with any bit pattern (infinities, NaNs, subnormals and huge
// values included, which NumericValue never gives but a sum of amounts might) or with a
// value from a table of edges, and texts of any bytes, in fields of either kind. It must
// always lay something out: every item that has a field gets at least that field's width.
#include "base/Picture.h"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "base/NumberForms.h"
#include "fuzz/FuzzSupport.h"

using namespace tallymore;

namespace {

// clang-format off
constexpr const char* kPictures[] = {
    "###    ",           "\\       \\",       "\\                   \\",
    "######.##     ",    "######.##",         "##         ",
    "#######.##   ",     "      ######.##",   "###     ",
    "\\        \\",      "\\                     \\", "              #######.##     ",
    "#######.##",
};
// clang-format on

constexpr double kEdges[] = {
    0.0,
    -0.0,
    0.5,
    -0.5,
    0.005,
    999999.994,
    999999.995,
    999999.996,
    -999999.995,
    1e15,
    1e16,
    1.7e38,
    -1.7e38,
    1e300,
    DBL_MAX,
    -DBL_MAX,
    DBL_MIN,
    std::numeric_limits<double>::denorm_min(),
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(),
    -std::numeric_limits<double>::quiet_NaN(),
};

constexpr NumberKind kKinds[] = {NumberKind::Integer, NumberKind::Single, NumberKind::Double};

// The width of the first field of the picture (every picture above has exactly one).
std::size_t FieldWidth(std::string_view picture) {
  const std::size_t hash = picture.find('#');
  if (hash != std::string_view::npos) {
    const std::size_t end = picture.find_first_not_of("#.", hash);
    return (end == std::string_view::npos ? picture.size() : end) - hash;
  }
  const std::size_t open = picture.find('\\');
  return picture.find('\\', open + 1) - open + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ByteReader in(data, size);
  const std::string_view picture = kPictures[in.Byte() % std::size(kPictures)];
  const int count = in.Byte() % 7;
  std::vector<PictureItem> items;
  std::deque<std::string> texts;  // what the text items are views of
  for (int i = 0; i < count; ++i) {
    const std::uint8_t choice = in.Byte();
    const NumberKind kind = kKinds[(choice >> 2) % std::size(kKinds)];
    switch (choice & 3) {
      case 0:
        items.push_back(PictureNumber{in.Bits64(), kind});
        break;
      case 1:
        items.push_back(PictureNumber{kEdges[in.Byte() % std::size(kEdges)], kind});
        break;
      case 2:  // a whole number of the size the journal's transaction numbers have
        items.push_back(
            PictureNumber{static_cast<double>(static_cast<std::int16_t>(in.U16())), kind});
        break;
      default:
        items.push_back(texts.emplace_back(in.Text(in.Byte() % 40)));
        break;
    }
  }
  const std::string laidOut = FormatPicture(picture, items);
  FUZZ_CHECK(laidOut.size() >= items.size() * FieldWidth(picture),
             std::string(picture) + " gave [" + laidOut + "]");
  // Generous bound: a field's own width, an overflow's percent sign and exponent form, and the
  // picture's literal blanks, for every item.
  FUZZ_CHECK(laidOut.size() <= (items.size() + 1) * (picture.size() + 40),
             std::to_string(laidOut.size()));
  return 0;
}
