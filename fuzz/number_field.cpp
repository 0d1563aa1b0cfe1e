// Fuzzes the fast path of the number fields against its plain twin: a number laid out in a
// numeric field of any shape (whole-number arithmetic against the exact decimal digits). The
// values are any bit pattern, or amounts in cents and whole numbers, where the fast path does
// its work, and numbers at and beside a half of a last decimal, where it turns from double
// precision to the 15 digits; the two paths must give the same characters.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/NumberField.h"
#include "base/NumberForms.h"
#include "fuzz/FuzzSupport.h"

using namespace tallymore;

namespace {

double Value(fuzz::ByteReader& in) {
  const std::uint8_t choice = in.Byte();
  const double raw = in.Bits64();
  std::int64_t whole = 0;
  std::memcpy(&whole, &raw, sizeof whole);
  switch (choice % 5) {
    case 0:
      return raw;
    case 1:  // an amount in cents, up to 10^17 of them
      return static_cast<double>(whole % 100000000000000000) / 100;
    case 2:  // a whole number, scaled by a power of ten
      return static_cast<double>(whole % (std::int64_t{1} << 54)) / std::pow(10.0, choice / 4 % 8);
    case 3:  // an exact half of a last decimal
      return (static_cast<double>(whole % 1000000000000) * 10 + 5) /
             std::pow(10.0, 1 + choice / 4 % 8);
    default:  // beside such a half by parts in 10^15, where double precision stops settling it
      return (static_cast<double>(whole % 1000000000000) * 10 + 5) /
             std::pow(10.0, 1 + choice / 5 % 8) *
             (1 + (static_cast<int>(static_cast<std::uint64_t>(whole) >> 59) - 16) * 1e-15);
  }
}

std::string Hex(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return std::to_string(bits);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ByteReader in(data, size);
  const double value = Value(in);
  NumberField field;
  field.before = 1 + in.Byte() % 24;
  const std::uint8_t shape = in.Byte();
  field.point = shape % 3 != 0;
  field.decimals = field.point ? shape / 3 % 22 : 0;
  const NumberKind kind = shape & 0x80 ? NumberKind::Single : NumberKind::Double;

  std::string fast;
  std::string plain;
  AppendNumberField(value, kind, field, fast, Path::Fast);
  AppendNumberField(value, kind, field, plain, Path::Plain);
  FUZZ_CHECK(fast == plain, "bits " + Hex(value) + ": fast [" + fast + "] plain [" + plain +
                                "] before " + std::to_string(field.before) + " decimals " +
                                std::to_string(field.decimals));
  FUZZ_CHECK(plain.size() <= static_cast<std::size_t>(field.width() + kMostBeyondWidth), plain);
  return 0;
}
