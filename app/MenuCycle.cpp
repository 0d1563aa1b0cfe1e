/*
 * Drives the program as two nested loops: the outer one opens the ledger files and loads the
 * company and accounts, the inner one shows the menu and runs options on that loaded state. The
 * Reentry an option returns steers both. MenuRedisplay stays inside with the files open,
 * ProgramEnd returns, and any other value starts the outer loop afresh.
 */
#include "app/MenuCycle.h"

namespace tallymore {

void StartCycle(Session& session) {
  session.files.Open(session.fileNumber);
  session.files.ReadCompany(session.company);
  session.accounts.Load(session.files);
}

Reentry RunProcedure(Session& session, const std::function<Reentry(Session&)>& procedure) {
  const Reentry reentry = procedure(session);
  if (reentry != Reentry::MenuRedisplay) session.files.Close();
  return reentry;
}

int AskMenuChoice(Session& session) {
  for (const MenuOption& option : MenuOptions()) session.screen().Line(option.menuLine);
  return static_cast<int>(session.console.AskNumber("", true, NumberKind::Integer));
}

void RunMenuCycle(Session& session) {
  for (;;) {
    StartCycle(session);
    Reentry reentry = Reentry::MenuRedisplay;
    while (reentry == Reentry::MenuRedisplay) {
      const MenuOption* option = FindMenuOption(AskMenuChoice(session));
      if (option == nullptr) {
        session.screen().Line(kWrongChoice);
        // reentry is still MenuRedisplay here, so the menu shows again without the files being
        // reopened.
        continue;
      }
      // The audit log names the option that overwrote a record.
      session.files.SetActivity(option->auditLabel);
      session.printer.NameJob(session.fileNumber, option->hardCopyName);
      reentry = RunProcedure(session, option->procedure);
      if (reentry == Reentry::ProgramEnd) return;
      // Each option's hard copy is one printer job.
      session.printer.EndJob();
    }
  }
}

}  // namespace tallymore
