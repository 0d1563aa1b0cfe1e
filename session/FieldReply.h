// The question every option asks of a record field: the prompt again until the reply fits
// the field, so that what the operator confirms is what the store rule keeps. A reply that
// does not fit gets the field's own message (after a one-blank line where the option shows
// one) and the prompt again; a word the option gives a meaning of its own (such as "*" to
// keep a field or "E" to end) passes whatever the field's width.
#pragma once

#include <cstddef>
#include <string>

#include "session/Session.h"

namespace tallymore {

struct FieldQuestion {
  const char* prompt;
  std::size_t width;
  const char* tooLong;           // shown for a reply longer than `width`
  const char* passes = nullptr;  // a reply taken as it is, or none
  bool blankLineFirst = false;   // a one-blank line before `tooLong`
};

// The first reply that fits the field or is `passes`.
std::string AskField(Session& session, const FieldQuestion& question);

}  // namespace tallymore
