// Session is the state one run shares between the menu cycle and the option procedures: the
// console and printer, the open ledger files, the current company record, the AccountTable
// and today's date. Each option is a function of a Session that returns
// where the menu cycle re-enters.
#pragma once

#include <string>

#include "console/Console.h"
#include "printer/Printer.h"
#include "session/AccountTable.h"
#include "storage/LedgerFiles.h"
#include "storage/Records.h"

namespace tallymore {

enum class Reentry {
  CycleStart,     // close the ledger files, then reopen them and reload
  MenuRedisplay,  // files still open; show the menu again
  ProgramEnd,     // option 10: close the ledger files and end the run
};

// The column from which report headings print the whole 40-character company name.
inline constexpr int kCentringColumn = 20;

struct Session {
  Session(Console& c, PrinterChannel& p, LedgerFiles& f) : console(c), printer(p), files(f) {}

  Console& console;
  PrinterChannel& printer;
  LedgerFiles& files;

  std::string fileNumber;
  std::string todaysDate;
  CompanyRecord company;  // company record 1 as read at the last cycle start
  AccountTable accounts;

  Channel& screen() { return console.channel(); }
};

}  // namespace tallymore
