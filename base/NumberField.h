// NumberField lays out one number in a numeric field of a picture ("######.##"): rounded to
// 15 significant digits, then to the field's decimals, half away from zero, right-aligned;
// a field that is too narrow overflows with a percent sign, followed by the whole number when
// it needs at most 4 more positions and by the exponent form otherwise.
//
// Two paths give the same characters. The plain one works on the exact decimal digits of the
// number (ExactDigits, RoundSignificant). The fast one, for the amounts a ledger holds (what
// fits its field or overflows it by the whole number, up to 10^19 units of the field's last
// decimal), rounds in double precision where the outcome is certain and from the number's 15
// digits in 128-bit whole numbers near a half, and writes the field in its place without a
// string or a call into the maths library; it hands everything else to the plain path.
#pragma once

#include <string>

#include "base/FastPaths.h"
#include "base/NumberForms.h"

namespace tallymore {

struct NumberField {
  int before = 0;      // # positions before the point (P)
  bool point = false;  // whether the field has a point
  int decimals = 0;    // # positions after the point (D)

  int width() const { return before + (point ? 1 + decimals : 0); }
};

// The most characters a field writes beyond its width: the exponent form of a one-position
// field with a three-digit exponent ("% 1D+308" in "#") writes 7.
inline constexpr int kMostBeyondWidth = 7;

// Writes `value` laid out in `field` at `at`, at most field.width() + kMostBeyondWidth
// characters, and returns the position after them; `kind` gives the exponent letter of the
// exponent form (E for Single, D otherwise). The characters after the returned position, up to
// field.width() + kMostBeyondWidth from `at`, may be written over as well: the caller writes
// what follows there, or leaves them out.
char* WriteNumberField(double value, NumberKind kind, const NumberField& field, char* at,
                       Path path = kNumberFieldWholePath);

// The same characters appended to `out`.
void AppendNumberField(double value, NumberKind kind, const NumberField& field, std::string& out,
                       Path path = kNumberFieldWholePath);

}  // namespace tallymore
