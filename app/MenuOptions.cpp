#include "app/MenuOptions.h"

#include <array>

#include "options/accounts/ChangeAccount.h"
#include "options/accounts/ChartListing.h"
#include "options/accounts/EstablishChart.h"
#include "options/journal/JournalCorrection.h"
#include "options/journal/JournalEntry.h"
#include "options/journal/JournalListing.h"
#include "options/reports/AccountActivity.h"
#include "options/reports/AccountsSummary.h"
#include "options/reports/FinancialStatements.h"

namespace tallymore {

namespace {

// Option 10 ends the run; the menu cycle closes the ledger files on the way out.
Reentry EndRun(Session&) { return Reentry::ProgramEnd; }

// The menu lines end their option numbers in column 14.
// Every option has a hard-copy name, also those that print nothing, so that a copy from any
// of them would still say where it came from.
// clang-format off
constexpr std::array<MenuOption, 10> kMenu = {{
    {1, "MENU:        1 TO INPUT DATA",
     "1 INPUT DATA", "input-data", EnterJournalTransactions},
    {2, "             2 TO READ GENERAL JOURNAL",
     "2 READ GENERAL JOURNAL", "general-journal", JournalListing},
    {3, "             3 TO CORRECT GENERAL JOURNAL",
     "3 CORRECT GENERAL JOURNAL", "journal-correction", CorrectJournal},
    {4, "             4 TO LIST ACCOUNTS WITH ACTIVITIES",
     "4 LIST ACCOUNTS WITH ACTIVITIES", "account-activity", AccountActivityReport},
    {5, "             5 FOR ACCOUNTS SUMMARY",
     "5 ACCOUNTS SUMMARY", "accounts-summary", AccountsSummary},
    {6, "             6 TO ESTABLISH CODE OF ACCOUNTS",
     "6 ESTABLISH CODE OF ACCOUNTS", "chart-of-accounts-setup", EstablishChartOfAccounts},
    {7, "             7 TO LIST CODE OF ACCOUNTS",
     "7 LIST CODE OF ACCOUNTS", "chart-of-accounts", ListChartOfAccounts},
    {8, "             8 TO CHANGE OR ADD AN ACCOUNT",
     "8 CHANGE OR ADD AN ACCOUNT", "account-change", ChangeOrAddAccount},
    {9, "             9 FOR INCOME STATEMENT AND BALANCE SHEET",
     "9 INCOME STATEMENT AND BALANCE SHEET", "income-statement-and-balance-sheet",
     IncomeStatementAndBalanceSheet},
    {10, "            10 TO EXIT",
     "10 EXIT", "exit", EndRun},
}};
// clang-format on

}  // namespace

std::span<const MenuOption> MenuOptions() { return kMenu; }

const MenuOption* FindMenuOption(int choice) {
  for (const MenuOption& option : kMenu) {
    if (option.choice == choice) return &option;
  }
  return nullptr;
}

}  // namespace tallymore
