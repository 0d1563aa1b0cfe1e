// EstablishChartOfAccounts is menu option 6: it sets the company name and writes a new chart
// of accounts at sequence numbers 1, 2, 3, ... as the operator confirms each account. Older
// records beyond the last one written stay in the accounts file.
#pragma once

#include "session/Session.h"

namespace tallymore {

// The chart holds at most this many accounts; the option stops taking accounts after it.
inline constexpr long kChartSize = 100;

// Ends at the cycle start with the screen left as it is.
Reentry EstablishChartOfAccounts(Session& session);

}  // namespace tallymore
