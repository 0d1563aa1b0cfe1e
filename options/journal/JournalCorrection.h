// CorrectJournal is main-menu option 3: the operator names a stored transaction, sees it with
// its account names, types replacements for any of its five values ("*" keeps one), confirms
// the result, and the transaction is written back under the same number.
#pragma once

#include "session/Session.h"

namespace tallymore {

// Runs the option on open ledger files; always ends at the cycle start with the screen
// cleared. Every whole record of the journal can be corrected, whatever the company
// record counts.
Reentry CorrectJournal(Session& session);

}  // namespace tallymore
