// JournalListing is main-menu option 2: it lists the general journal from the first
// transaction or a chosen one, one line per transaction, on the screen and, when asked, as a
// paged hard copy on the printer.
#pragma once

#include "session/Session.h"

namespace tallymore {

// Runs the option on open ledger files. The hard-copy reply "E" leaves the heading on the
// screen and returns MenuRedisplay with the files open; otherwise the listing ends with a
// cleared screen, and the option returns CycleStart.
Reentry JournalListing(Session& session);

}  // namespace tallymore
