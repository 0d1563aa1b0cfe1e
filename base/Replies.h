// The reply rules: how a typed line becomes a text reply or a numeric reply, or breaks the
// rules and earns "?Redo from start" (or "Overflow" first).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/NumberForms.h"

namespace tallymore {

inline constexpr std::size_t kMaxReplyLength = 255;
inline constexpr const char* kRedoMessage = "?Redo from start";
inline constexpr const char* kOverflowMessage = "Overflow";

// A text reply: leading blanks, tabs and line feeds skipped; a quoted text runs to the next
// quote (only blanks may follow it); otherwise up to the end with trailing blanks removed.
// A comma outside quotes, or anything but blanks after a closing quote, breaks the rules:
// the result is then empty (nullopt).
std::optional<std::string> InterpretTextReply(std::string_view reply);

struct NumericReply {
  enum class Status { Ok, Redo, Overflow };
  Status status = Status::Ok;
  double value = 0;  // Single: rounded to float; Integer: rounded half away from zero
};

// A numeric reply of the Integer or Single kind: the number syntax, then only blanks to the
// end; an empty reply is 0. Out of the kind's range (integers -32768..32767) is Overflow.
NumericReply InterpretNumericReply(std::string_view reply, NumberKind kind);

}  // namespace tallymore
