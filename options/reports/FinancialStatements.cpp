#include "options/reports/FinancialStatements.h"

#include "options/reports/BalanceSheet.h"
#include "options/reports/IncomeStatement.h"
#include "session/ReportHeadings.h"

namespace tallymore {

Reentry IncomeStatementAndBalanceSheet(Session& session) {
  // Only an exact capital Y asks for the printer; N, an empty reply or YES give none.
  const bool hardCopy = AskHardCopy(session.console, kHardCopyQuestion, HardCopyRule::OnlyY);
  const IncomeStatementFigures figures = IncomeStatement(session, hardCopy);
  BalanceSheet(session, hardCopy, figures);
  session.console.ClearScreen();
  return Reentry::MenuRedisplay;
}

}  // namespace tallymore
