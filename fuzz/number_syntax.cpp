// Fuzzes the number syntax with arbitrary bytes: ParseNumber in every kind, NumericValue (the
// value of every stored amount and account number) and InterpretNumericReply (every numeric
// reply). None may give a NaN or an infinity, NumericValue stays within +/-1.7E38 and gives
// the very double the full syntax gives (its fast path for the commonest stored texts may not
// differ from it even in the sign of a zero), a parse never ends past the text, and an accepted
// reply holds a value of its kind. A plain amount (the only amount journal entry and correction
// take) reads as the decimal number it spells, as the C library reads the same characters.
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/NumberForms.h"
#include "base/Replies.h"
#include "fuzz/FuzzSupport.h"

using namespace tallymore;

namespace {

constexpr double kSmallestInteger = -32768;
constexpr double kLargestInteger = 32767;

void CheckParse(std::string_view text, NumberKind kind) {
  const ParsedNumber number = ParseNumber(text, kind);
  FUZZ_CHECK(std::isfinite(number.value), std::to_string(number.value));
  FUZZ_CHECK(number.end <= text.size(), std::to_string(number.end));
  FUZZ_CHECK(std::fabs(number.value) <= kOverflowMagnitude, std::to_string(number.value));
  // An overflow, and only an overflow, reads as the largest magnitude.
  FUZZ_CHECK(number.overflow == (std::fabs(number.value) == kOverflowMagnitude),
             std::to_string(number.value));
  if (kind == NumberKind::Single && !number.overflow)
    FUZZ_CHECK(ToSingle(number.value) == number.value, std::to_string(number.value));
}

void CheckReply(std::string_view text, NumberKind kind) {
  const NumericReply reply = InterpretNumericReply(text, kind);
  FUZZ_CHECK(std::isfinite(reply.value), std::to_string(reply.value));
  if (reply.status != NumericReply::Status::Ok) {
    FUZZ_CHECK(reply.value == 0, std::to_string(reply.value));
    return;
  }
  FUZZ_CHECK(std::fabs(reply.value) < kOverflowMagnitude, std::to_string(reply.value));
  if (kind == NumberKind::Integer) {
    FUZZ_CHECK(reply.value == std::round(reply.value), std::to_string(reply.value));
    FUZZ_CHECK(reply.value >= kSmallestInteger && reply.value <= kLargestInteger,
               std::to_string(reply.value));
    // Its text form reads back as the same whole number.
    const std::string shown = NumberText(reply.value, NumberKind::Integer);
    FUZZ_CHECK(NumericValue(shown) == reply.value, shown);
  } else {
    FUZZ_CHECK(ToSingle(reply.value) == reply.value, std::to_string(reply.value));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (NumberKind kind : {NumberKind::Integer, NumberKind::Single, NumberKind::Double})
    CheckParse(text, kind);

  const double value = NumericValue(text);
  FUZZ_CHECK(std::isfinite(value), std::to_string(value));
  FUZZ_CHECK(std::fabs(value) <= kOverflowMagnitude, std::to_string(value));
  const double plain = ParseNumber(text, NumberKind::Double).value;
  FUZZ_CHECK(std::bit_cast<std::uint64_t>(value) == std::bit_cast<std::uint64_t>(plain),
             std::to_string(value) + " against " + std::to_string(plain));
  for (NumberKind kind : {NumberKind::Single, NumberKind::Double}) {
    const std::string shown = NumberText(value, kind);
    FUZZ_CHECK(!shown.empty() && (shown[0] == ' ' || shown[0] == '-'), shown);
  }

  if (IsPlainAmount(text)) {
    const std::string copy(text);  // no NUL: a plain amount holds none
    double spelled = std::strtod(copy.c_str(), nullptr);
    if (std::fabs(spelled) < DBL_MIN) spelled = 0;
    if (std::fabs(spelled) >= kOverflowMagnitude)
      spelled = std::copysign(kOverflowMagnitude, spelled);
    FUZZ_CHECK(value == spelled, copy + " reads as " + std::to_string(value));
  }

  // Replies are at most 255 characters; longer texts are cut as the editor would.
  const std::string_view reply = text.substr(0, kMaxReplyLength);
  CheckReply(reply, NumberKind::Integer);
  CheckReply(reply, NumberKind::Single);
  return 0;
}
