// PrintedLine reads one line of a hard copy back into the items it was printed from, left to
// right, the inverse of the channel and picture rules: literal texts, blanks up to a column
// (TabTo, counting only printable characters, as the printer does), text fields by their
// width in characters, numeric picture fields in every form a picture writes (the overflow
// forms with the percent sign included), and numbers in their text form (WriteNumber).
// Numbers come back as plain decimal texts, such as a spreadsheet sums: "-1234.50".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tallymore {

class PrintedLine {
 public:
  explicit PrintedLine(std::string line) : line_(std::move(line)) {}

  // Each takes its item when it stands next and says whether it did.
  bool Literal(std::string_view text);
  bool ToColumn(int column);
  std::optional<std::string> Text(std::size_t width);
  // A numeric field of `picture` ("######.##", "###"): the figure with the picture's decimals.
  std::optional<std::string> Field(std::string_view picture);
  // A number's text form and the blank after it; the figure with at least two decimals.
  std::optional<std::string> NumberForm();
  // Whatever is left.
  std::string Rest();
  bool AtEnd() const { return at_ == line_.size(); }

 private:
  void Take(std::size_t count);

  std::string line_;
  std::size_t at_ = 0;
  int column_ = 1;
};

// The plain decimal text of a number given by its sign, its digits with or without a point,
// and a power of ten, with at least `decimals` decimals: ("-", "12345.68", 6, 2) gives
// "-12345680000.00", ("", ".5", 0, 2) gives "0.50".
std::string PlainDecimal(bool negative, std::string_view mantissa, int exponent, int decimals);

}  // namespace tallymore
