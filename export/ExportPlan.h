// ExportPlan is what every export format writes: the ledger's accounts keyed by account index
// with their names for each tool, and the journal records in transaction-number order with
// their ISO dates and amounts, together with the warnings and errors found on the way.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "books/LedgerSnapshot.h"

namespace tallymore {

enum class ExportFormat { Hledger, Beancount, Csv };

struct ExportOptions {
  ExportFormat format = ExportFormat::Hledger;
  std::string currency = "USD";
  bool undatedAsPrevious = false;  // an undated transaction takes the previous one's date
};

// One account of the export. Account records whose numbers share an index are one account,
// named by the first of them, as in the reports; an index that the journal uses and no
// account record holds gets an account of its own under "Equity:Not In Chart".
struct ExportAccount {
  long index = 0;
  bool inChart = false;
  long sequence = 0;     // the account record that names it (0 when not in the chart)
  AccountRecord record;  // that record, as stored
  std::string hledgerName;
  std::string beancountName;
};

struct ExportTransaction {
  long number = 0;                        // transaction number
  const JournalRecord* record = nullptr;  // as stored, in the snapshot the plan was made from
  std::string date;                       // YYYY-MM-DD (hledger and beancount only)
  std::string description;                // cleaned
  double amount = 0;                      // NumericValue of the amount text
  std::string cents;                      // CentsText of the amount
  long debit = 0;                         // account indices
  long credit = 0;
};

struct ExportPlan {
  std::string fileNumber;               // code page 437, as typed at sign-on
  std::string companyName;              // cleaned
  std::vector<ExportAccount> accounts;  // chart order, then indices not in the chart
  std::map<long, std::size_t> byIndex;  // account index -> position in accounts
  std::vector<ExportTransaction> transactions;
  std::string firstDate;  // the earliest transaction date, or 1970-01-01 without any
  std::vector<std::string> warnings;
  std::vector<std::string> errors;  // when not empty, nothing may be written

  const ExportAccount& AccountOf(long index) const { return accounts[byIndex.at(index)]; }
};

// The date given when no transaction of the ledger has a usable one.
inline constexpr const char* kNoDate = "1970-01-01";

// The plan refers to the journal records of `ledger`, which must outlive it.
ExportPlan PlanExport(const LedgerSnapshot& ledger, const ExportOptions& options);

}  // namespace tallymore
