// YearLedger makes ledgers for the tests of closing a year and of the command-line reports: a
// chart with accounts of all five types and a chosen number of capital accounts, every
// account with an index of its own, and a journal of dated transactions with two-decimal
// amounts between accounts of the chart, so that the balance sheet balances to the cent.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "storage/Records.h"

namespace tallymore::testing {

struct YearLedger {
  CompanyRecord company;
  std::vector<AccountRecord> accounts;
  std::vector<JournalRecord> journal;
};

struct YearLedgerShape {
  unsigned seed = 1;
  int accounts = 20;  // at least capitals + 4
  int capitals = 1;
  int transactions = 60;  // at most kMostTransactions
  // Amounts in the millions and negative ones among them, whose figures and totals overflow
  // the reports' pictures (in the forms that keep every digit).
  bool wideAmounts = false;
};

YearLedger MakeYearLedger(const YearLedgerShape& shape);

// A test name for a shape: "Seed6With100Accounts5Capitals999Transactions"; test output
// prints a shape so too.
std::string ShapeName(const YearLedgerShape& shape);
void PrintTo(const YearLedgerShape& shape, std::ostream* out);

// Writes the three files of the ledger in the current folder as plain bytes.
void WriteYearLedger(const std::string& fileNumber, const YearLedger& ledger);

}  // namespace tallymore::testing
