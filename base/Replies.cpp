#include "base/Replies.h"

namespace tallymore {
namespace {

// Blanks, tabs and line feeds: skipped before a reply and ignored by the number syntax.
bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }

constexpr double kSmallestInteger = -32768;
constexpr double kLargestInteger = 32767;

}  // namespace

std::optional<std::string> InterpretTextReply(std::string_view reply) {
  std::size_t start = 0;
  while (start < reply.size() && IsSkipped(reply[start])) ++start;
  reply.remove_prefix(start);

  if (!reply.empty() && reply.front() == '"') {
    const std::size_t close = reply.find('"', 1);
    if (close == std::string_view::npos) return std::string(reply.substr(1));
    if (reply.find_first_not_of(' ', close + 1) != std::string_view::npos) return std::nullopt;
    return std::string(reply.substr(1, close - 1));
  }
  if (reply.find(',') != std::string_view::npos) return std::nullopt;
  const std::size_t last = reply.find_last_not_of(' ');
  return std::string(last == std::string_view::npos ? std::string_view()
                                                    : reply.substr(0, last + 1));
}

NumericReply InterpretNumericReply(std::string_view reply, NumberKind kind) {
  // An integer reply is read at double precision and rounded once, to the whole number.
  const ParsedNumber number =
      ParseNumber(reply, kind == NumberKind::Integer ? NumberKind::Double : kind);
  NumericReply result;
  // Only what the number syntax ignores may follow the number.
  for (char c : reply.substr(number.end)) {
    if (!IsSkipped(c)) return {NumericReply::Status::Redo, 0};
  }
  if (number.overflow) return {NumericReply::Status::Overflow, 0};
  result.value = number.value;
  if (kind == NumberKind::Integer) {
    result.value = RoundHalfAway(number.value);
    if (result.value < kSmallestInteger || result.value > kLargestInteger) {
      return {NumericReply::Status::Overflow, 0};
    }
    result.value += 0.0;  // -0.4 rounds to -0; the reply is 0
  }
  return result;
}

}  // namespace tallymore
