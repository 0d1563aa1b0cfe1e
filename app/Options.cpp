#include "accounts/ChangeAccount.h"
#include "accounts/ChartListing.h"
#include "accounts/EstablishChart.h"
#include "app/MenuCycle.h"
#include "journal/JournalCorrection.h"
#include "journal/JournalEntry.h"
#include "journal/JournalListing.h"
#include "reports/AccountActivity.h"
#include "reports/AccountsSummary.h"
#include "reports/FinancialStatements.h"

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
    default:
      return std::nullopt;
  }
}

}  // namespace tallymore
