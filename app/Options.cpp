/*
 * Maps a menu choice from 1 to 9 to the function that carries it out, handing back the pointer
 * without calling it.
 */
#include "options/accounts/ChangeAccount.h"
#include "options/accounts/ChartListing.h"
#include "options/accounts/EstablishChart.h"
#include "app/MenuCycle.h"
#include "options/journal/JournalCorrection.h"
#include "options/journal/JournalEntry.h"
#include "options/journal/JournalListing.h"
#include "options/reports/AccountActivity.h"
#include "options/reports/AccountsSummary.h"
#include "options/reports/FinancialStatements.h"

namespace tallymore {

std::optional<OptionProcedure> FindOption(int choice) {
  switch (choice) {
    case 1:
      return EnterJournalTransactions;
    case 2:
      return JournalListing;
    case 3:
      return CorrectJournal;
    case 4:
      return AccountActivityReport;
    case 5:
      return AccountsSummary;
    case 6:
      return EstablishChartOfAccounts;
    case 7:
      return ListChartOfAccounts;
    case 8:
      return ChangeOrAddAccount;
    case 9:
      return IncomeStatementAndBalanceSheet;
    // Choice 10 lands here as well as numbers off the menu, such as 0 or 11, so an empty result
    // alone does not tell a caller which of the two it was.
    default:
      return std::nullopt;
  }
}

}  // namespace tallymore
