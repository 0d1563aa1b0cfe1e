// EstablishChartOfAccounts is menu option 6: it sets the company name and writes a new chart
// of accounts at sequence numbers 1, 2, 3, ... as the operator confirms each account. Older
// records beyond the last one written stay in the accounts file. The option stops taking
// accounts after the most a chart holds (kMostAccounts, storage/Records.h).
#pragma once

#include "session/Session.h"

namespace tallymore {

// Ends at the cycle start with the screen left as it is.
Reentry EstablishChartOfAccounts(Session& session);

}  // namespace tallymore
