// The question every option asks of a record field: the prompt again until the reply fits
// the field, so that what the operator confirms is what the store rule keeps. A reply that
// does not fit gets the field's own message (after a one-blank line where the option shows
// one) and the prompt again; a word the option gives a meaning of its own (such as "*" to
// keep a field or "E" to end) passes whatever the field's width. A field that takes only some
// texts (an amount, an account number) refuses a reply that fits but is none of them the same
// way, with a message of its own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "session/Session.h"

namespace tallymore {

struct FieldQuestion {
  const char* prompt;
  std::size_t width;
  const char* tooLong;           // shown for a reply longer than `width`
  const char* passes = nullptr;  // a reply taken as it is, or none
  bool blankLineFirst = false;   // a one-blank line before `tooLong` or `refused`
  // The texts the field takes, or none for any text that fits; shown for a reply that fits
  // and is not one of them.
  bool (*takes)(std::string_view reply) = nullptr;
  const char* refused = nullptr;
};

// The first reply that fits the field and is one it takes, or is `passes`.
std::string AskField(Session& session, const FieldQuestion& question);

}  // namespace tallymore
