// RunMenuCycle is the main loop: the cycle start (open the ledger files, read the company
// record, load the AccountTable), the main menu, and the dispatch to one option, which says
// where the cycle re-enters. It returns when the operator chooses 10.
#pragma once

#include <functional>

#include "app/MenuOptions.h"
#include "session/Session.h"

namespace tallymore {

inline constexpr const char* kWrongChoice = "SOMETHING WRONG WITH ENTRY.  TRY AGAIN";

// Opens the ledger files, reads company record 1 and loads the AccountTable.
void StartCycle(Session& session);

// Runs one option procedure on open ledger files and, when it leaves for the cycle start or
// the end of the run, closes them: the one place where the menu cycle closes the ledger files.
// A run that ends (RunEnded) leaves them to main.
Reentry RunProcedure(Session& session, const std::function<Reentry(Session&)>& procedure);

// Prints the ten menu lines from the cursor and reads the choice.
int AskMenuChoice(Session& session);

void RunMenuCycle(Session& session);

}  // namespace tallymore
