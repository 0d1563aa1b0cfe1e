// Small builders the journal tests share: runs of blanks, and the exact 128 bytes of a record
// from its field bytes.
#pragma once

#include <string>
#include <vector>

#include "storage/Records.h"

namespace tallymore::testing {

using Lines = std::vector<std::string>;

// n blanks.
inline std::string B(int n) { return std::string(n, ' '); }

// A 128-byte record: the given field bytes, then zero bytes.
inline std::string Rec(std::string fields) {
  fields.resize(kRecordSize, '\0');
  return fields;
}

}  // namespace tallymore::testing
