// TerminalCheck says, before the screen is taken over, whether a terminal can show the 80 x 25
// screen at all: its type must be known here and able to place the cursor, and a terminal
// that reports no window size (so cannot be made larger) must be at least 80 x 25. A window
// that is only too small now gets the request to enlarge it later instead.
#pragma once

#include <optional>
#include <string>

namespace tallymore {

// The one-line message (reason and way out) for a terminal of type `type` (TERM; nullptr when
// unset) whose window is `height` rows by `width` columns (0 when it reports none), or nothing
// when it can be used.
std::optional<std::string> TerminalProblem(const char* type, int height, int width);

// The same for the terminal of standard output and the TERM of the environment.
std::optional<std::string> StandardTerminalProblem();

}  // namespace tallymore
