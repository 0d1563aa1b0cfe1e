// The message a step of a test ends the run with: RunEnded's text, or "" when the step ends
// normally. For tests of the pieces that end a run on a fault, such as the printer's sinks.
#pragma once

#include <string>

#include "base/RunEnded.h"

namespace tallymore::testing {

template <typename Step>
std::string FaultOf(Step step) {
  try {
    step();
  } catch (const RunEnded& ended) {
    return ended.what();
  }
  return "";
}

}  // namespace tallymore::testing
