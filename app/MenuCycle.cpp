#include "app/MenuCycle.h"

#include "app/HardCopyNames.h"
#include "storage/AuditEntry.h"

namespace tallymore {

namespace {

constexpr const char* kMenuLines[] = {
    "MENU:        1 TO INPUT DATA",
    "             2 TO READ GENERAL JOURNAL",
    "             3 TO CORRECT GENERAL JOURNAL",
    "             4 TO LIST ACCOUNTS WITH ACTIVITIES",
    "             5 FOR ACCOUNTS SUMMARY",
    "             6 TO ESTABLISH CODE OF ACCOUNTS",
    "             7 TO LIST CODE OF ACCOUNTS",
    "             8 TO CHANGE OR ADD AN ACCOUNT",
    "             9 FOR INCOME STATEMENT AND BALANCE SHEET",
    "            10 TO EXIT",
};

}  // namespace

void StartCycle(Session& session) {
  if (session.files.isOpen()) session.files.Close();
  session.files.Open(session.fileNumber);
  session.files.ReadCompany(session.company);
  session.accounts.Load(session.files);
}

int AskMenuChoice(Session& session) {
  for (const char* line : kMenuLines) session.screen().Line(line);
  return static_cast<int>(session.console.AskNumber("", true, NumberKind::Integer));
}

void RunMenuCycle(Session& session) {
  for (;;) {
    StartCycle(session);
    Reentry reentry = Reentry::MenuRedisplay;
    while (reentry == Reentry::MenuRedisplay) {
      const int choice = AskMenuChoice(session);
      if (choice == kExitChoice) {
        session.files.Close();
        return;
      }
      std::optional<OptionProcedure> option = FindOption(choice);
      if (!option) {
        session.screen().Line(kWrongChoice);
        continue;
      }
      // The audit log names the option that overwrote a record.
      session.files.SetActivity(MenuActivity(choice));
      session.printer.NameJob(session.fileNumber, HardCopyName(choice));
      reentry = (*option)(session);
      // Each option's hard copy is one printer job.
      session.printer.EndJob();
    }
  }
}

}  // namespace tallymore
