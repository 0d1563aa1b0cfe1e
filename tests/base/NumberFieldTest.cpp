// The fast paths of the number forms against their plain twins over many generated inputs:
// a number laid out in a numeric field (whole-number arithmetic against the exact decimal
// digits).
#include "base/NumberField.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/NumberForms.h"

namespace tallymore {
namespace {

// Doubles of every sort the program meets, and the awkward ones around them: amounts in
// cents, sums of amounts with their binary error, exact halves of a last decimal, whole
// numbers, neighbours of powers of ten, and any bit pattern at all (NaN, infinities and
// subnormals included).
class Doubles {
 public:
  explicit Doubles(unsigned seed) : random_(seed) {}

  double Next() {
    switch (random_() % 8) {
      case 0: {  // an amount in cents, up to 10^13 of them
        const std::int64_t limit = Power(Below(14));
        return static_cast<double>(Between(-limit, limit)) / 100;
      }
      case 1:  // a running sum of such amounts
        sum_ += static_cast<double>(Between(-99999999, 99999999)) / 100;
        return sum_;
      case 2: {  // an exact half of a last decimal: 1.005, 2.675, 0.125, 1234.565
        const int decimals = Below(6);
        return (static_cast<double>(Between(-999999999, 999999999)) * 10 + 5) /
               static_cast<double>(Power(decimals + 1));
      }
      case 3:  // a whole number, up to beyond 10^15
        return static_cast<double>(Between(-(std::int64_t{1} << 53), std::int64_t{1} << 53)) /
               static_cast<double>(Power(Below(4)));
      case 4: {  // a power of ten and its neighbours
        double p = std::pow(10.0, Between(-8, 18));
        for (int steps = Below(3); steps > 0; --steps) {
          p = std::nextafter(p, random_() % 2 ? 0.0 : HUGE_VAL);
        }
        return random_() % 2 ? -p : p;
      }
      case 5: {  // 15 to 17 significant digits at any magnitude a ledger could hold
        const double mantissa = static_cast<double>(Between(1, std::int64_t{1} << 53));
        return mantissa * std::pow(10.0, Between(-25, 2));
      }
      case 6:  // small and special values
        return kSpecial[Below(static_cast<int>(std::size(kSpecial)))];
      default:
        return std::bit_cast<double>(static_cast<std::uint64_t>(random_()));
    }
  }

  int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
  std::int64_t Between(std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random_);
  }

 private:
  static std::int64_t Power(int n) {
    std::int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
  }

  static constexpr double kSpecial[] = {0.0,
                                        -0.0,
                                        1e-5,
                                        -1e-5,
                                        0.0000099999999999999995,
                                        0.00001000000000000001,
                                        1e15,
                                        999999999999999.9,
                                        99999999999999.95,
                                        0.5,
                                        -0.5,
                                        0.005,
                                        0.004999999999999999,
                                        1.7e38,
                                        -1.7e38,
                                        1e300,
                                        5e-324,
                                        std::numeric_limits<double>::max(),
                                        std::numeric_limits<double>::infinity(),
                                        -std::numeric_limits<double>::infinity(),
                                        std::numeric_limits<double>::quiet_NaN()};

  std::mt19937_64 random_;
  double sum_ = 0;
};

// Fields as the pictures write them, from "#" to wide ones with many decimals.
NumberField RandomField(Doubles& random) {
  NumberField field;
  field.before = 1 + random.Below(random.Below(4) == 0 ? 20 : 10);
  field.point = random.Below(3) != 0;
  field.decimals = field.point ? random.Below(random.Below(8) == 0 ? 20 : 5) : 0;
  return field;
}

std::string Field(const NumberField& f) {
  return std::string(f.before, '#') + (f.point ? "." + std::string(f.decimals, '#') : "");
}

TEST(NumberFieldPaths, FastAndPlainLayOutTheSameCharacters) {
  Doubles random(20261230);
  for (int i = 0; i < 200000; ++i) {
    const double value = random.Next();
    const NumberField field = RandomField(random);
    const NumberKind kind = random.Below(2) ? NumberKind::Double : NumberKind::Single;
    std::string fast;
    std::string plain;
    AppendNumberField(value, kind, field, fast, Path::Fast);
    AppendNumberField(value, kind, field, plain, Path::Plain);
    ASSERT_EQ(fast, plain) << "value " << std::hexfloat << value << " in " << Field(field);
    ASSERT_LE(plain.size(), static_cast<std::size_t>(field.width() + kMostBeyondWidth)) << plain;
  }
}

// Amounts in whole cents, the numbers a ledger holds most, up to 10^13 cents and beyond: their
// neighbouring doubles (most of which stand for the same 15 digits), doubles near cents that
// are not, halves of a cent's tenth and of a unit, in fields of 0 to 10 decimals.
TEST(NumberFieldPaths, AmountsInCentsLayOutAsByThePlainPath) {
  Doubles random(20260101);
  for (int i = 0; i < 200000; ++i) {
    const std::int64_t limit = std::int64_t{1} << random.Below(46);  // up to 7 x 10^13 cents
    std::int64_t cents = random.Between(-limit, limit);
    if (random.Below(4) == 0) cents = cents / 10 * 10 + 5;  // a half of the last decimal but one
    double value = static_cast<double>(cents) / 100;
    if (random.Below(6) == 0) value = std::nextafter(value, random.Below(2) ? 0.0 : HUGE_VAL);
    // Near a whole number of cents but not one: a fraction of a cent, or a part in 10^12.
    if (random.Below(6) == 0) value = static_cast<double>(cents * 10 + random.Below(10)) / 1000;
    if (random.Below(6) == 0) value += value * 1e-12 * (random.Below(2) ? 1 : -1);
    if (random.Below(50) == 0) value = random.Below(2) ? 1e11 : std::nextafter(1e11, 0.0);
    NumberField field;
    field.before = 1 + random.Below(16);
    field.point = random.Below(5) != 0;
    field.decimals = field.point ? random.Below(11) : 0;
    std::string fast;
    std::string plain;
    AppendNumberField(value, NumberKind::Double, field, fast, Path::Fast);
    AppendNumberField(value, NumberKind::Double, field, plain, Path::Plain);
    ASSERT_EQ(fast, plain) << "value " << std::hexfloat << value << " in " << Field(field);
  }
}

// The fast path settles a number in double precision unless its scaled fraction lies within a
// few parts in 10^15 of a half; there it takes the 15 digits in whole numbers. Halves of the
// field's last decimal, moved by a few parts in 10^15 and by a few units in the last binary
// place either way, reach both sides of that margin and the half itself, with a sign, in
// fields of 0 to 10 decimals.
TEST(NumberFieldPaths, NumbersBesideAHalfOfTheLastDecimalLayOutAsByThePlainPath) {
  Doubles random(20260808);
  for (int i = 0; i < 200000; ++i) {
    NumberField field;
    field.before = 1 + random.Below(16);
    field.point = random.Below(5) != 0;
    field.decimals = field.point ? random.Below(11) : 0;
    const std::int64_t limit = std::int64_t{1} << random.Below(48);
    const double units = static_cast<double>(random.Between(0, limit)) + 0.5;
    double value = units / std::pow(10.0, field.decimals);
    value *= 1 + static_cast<double>(random.Between(-12, 12)) * 1e-15;
    for (int steps = random.Below(4); steps > 0; --steps) {
      value = std::nextafter(value, random.Below(2) ? 0.0 : HUGE_VAL);
    }
    if (random.Below(2)) value = -value;
    std::string fast;
    std::string plain;
    AppendNumberField(value, NumberKind::Double, field, fast, Path::Fast);
    AppendNumberField(value, NumberKind::Double, field, plain, Path::Plain);
    ASSERT_EQ(fast, plain) << "value " << std::hexfloat << value << " in " << Field(field);
  }
}

// The fast path writes a number whose body fits its field in place and sends any other to the
// overflow forms, and divides the units in 32 bits when they fit them: numbers whose digits
// just fill the positions before the point (with a minus, one fewer) or reach one beyond, and
// units beside 2^32, with either sign, in fields of 1 to 9 positions and 0 to 4 decimals.
TEST(NumberFieldPaths, NumbersAtTheEdgeOfTheirFieldLayOutAsByThePlainPath) {
  for (int before = 1; before <= 9; ++before) {
    for (int decimals = 0; decimals <= 4; ++decimals) {
      const NumberField field{before, decimals > 0, decimals};
      const double unit = 1 / std::pow(10.0, decimals);
      std::vector<double> values;
      for (int places : {before - 1, before, before + 1}) {
        const double edge = std::pow(10.0, places);
        for (double v : {edge, edge - unit, edge + unit, edge - unit / 2, unit, unit / 2, 0.0}) {
          values.push_back(v);
        }
      }
      for (std::uint64_t units : {std::uint64_t{UINT32_MAX} - 1, std::uint64_t{UINT32_MAX},
                                  std::uint64_t{UINT32_MAX} + 1}) {
        values.push_back(static_cast<double>(units) * unit);
      }
      for (double v : values) {
        for (double value : {v, -v}) {
          std::string fast;
          std::string plain;
          AppendNumberField(value, NumberKind::Double, field, fast, Path::Fast);
          AppendNumberField(value, NumberKind::Double, field, plain, Path::Plain);
          ASSERT_EQ(fast, plain) << "value " << std::hexfloat << value << " in " << Field(field);
        }
      }
    }
  }
}

// The fast path writes over the characters after the field up to its most characters (its
// blanks go eight at a time), and never beyond them.
TEST(NumberFieldPaths, WriteNothingBeyondTheFieldsMostCharacters) {
  Doubles random(20260809);
  for (int i = 0; i < 20000; ++i) {
    const NumberField field = RandomField(random);
    const double value = random.Next();
    const auto most = static_cast<std::size_t>(field.width() + kMostBeyondWidth);
    for (Path path : {Path::Fast, Path::Plain}) {
      std::string buffer(most + 16, '@');
      const char* end = WriteNumberField(value, NumberKind::Double, field, buffer.data(), path);
      ASSERT_LE(end - buffer.data(), static_cast<std::ptrdiff_t>(most));
      ASSERT_EQ(buffer.substr(most), std::string(16, '@'))
          << "value " << std::hexfloat << value << " in " << Field(field);
    }
  }
}

}  // namespace
}  // namespace tallymore
