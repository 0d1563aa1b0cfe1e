// RunMenuCycle is the main loop: the cycle start (open the ledger files, read the company
// record, load the AccountTable), the main menu, and the dispatch to one option, which says
// where the cycle re-enters. It returns when the operator chooses 10.
#pragma once

#include <functional>
#include <optional>

#include "ledger/Session.h"

namespace tallymore {

inline constexpr const char* kWrongChoice = "SOMETHING WRONG WITH ENTRY.  TRY AGAIN";
inline constexpr int kExitChoice = 10;

using OptionProcedure = Reentry (*)(Session&);

// The procedure of menu choice 1..9, or nothing for any other choice.
std::optional<OptionProcedure> FindOption(int choice);

// Opens the ledger files, reads company record 1 and loads the AccountTable.
void StartCycle(Session& session);

// Prints the ten menu lines from the cursor and reads the choice.
int AskMenuChoice(Session& session);

void RunMenuCycle(Session& session);

}  // namespace tallymore
