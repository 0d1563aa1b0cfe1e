// The main menu as one table: for each of the ten choices, the line the menu shows, the label
// the audit log files the option's changes under, the name its hard copy goes by when filed
// as a document of its own, and the procedure that runs it. The menu cycle prints the lines,
// dispatches the choice and hands the label and the name on from this table alone, so an
// option is added or renamed in one place.
#pragma once

#include <span>

#include "session/Session.h"

namespace tallymore {

using OptionProcedure = Reentry (*)(Session&);

struct MenuOption {
  int choice;
  const char* menuLine;      // exactly as the main menu shows it
  const char* auditLabel;    // names the option in the audit log: "3 CORRECT GENERAL JOURNAL"
  const char* hardCopyName;  // small letters and hyphens: "income-statement-and-balance-sheet"
  OptionProcedure procedure;
};

// The ten options, in menu order (choice 1 first).
std::span<const MenuOption> MenuOptions();

// The option of a menu choice, or nullptr for a choice outside 1 to 10.
const MenuOption* FindMenuOption(int choice);

}  // namespace tallymore
