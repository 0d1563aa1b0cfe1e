// ExportPlan is what an export format writes: the ledger's accounts with their names in that
// format, and the journal records in transaction-number order with their amounts in cents
// and, for the formats that write them, their ISO dates and cleaned descriptions, together
// with the warnings and errors found on the way. It is made for one format and holds only
// what that format needs. Its texts are views: of the ledger image's bytes where a stored text
// serves as it stands, else of texts the plan keeps itself; so a plan refers to the image it
// was made from, which must outlive it, and a plan is moved, never copied.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/AccountIndex.h"
#include "books/ExportRules.h"
#include "books/LedgerImage.h"
#include "export/KeptTexts.h"
#include "storage/Records.h"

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
  long sequence = 0;  // the account record that names it (0 when not in the chart)
  // That record's name and type as stored, in the image (empty when not in the chart).
  std::string_view storedName;
  std::string_view storedType;
  // As the format writes it: the hledger or the beancount account name, or for CSV the name
  // in the chart (TrimmedText of the stored name, or of kNotInChart).
  std::string name;
};

struct ExportTransaction {
  const char* record = nullptr;  // its kRecordSize stored bytes, in the image
  std::string_view description;  // cleaned (hledger and beancount only)
  std::string_view cents;        // CentsText of the amount's value
  int number = 0;                // transaction number
  int debit = 0;                 // account indices
  int credit = 0;
  std::array<char, kIsoDateWidth> date{};  // YYYY-MM-DD (hledger and beancount only)

  std::string_view Date() const { return std::string_view(date.data(), date.size()); }
  // A field of the stored record at its full width: Stored(&JournalRecord::amount).
  std::string_view Stored(std::string JournalRecord::*member) const;
};

struct ExportPlan {
  std::string fileNumber;               // code page 437, as typed at sign-on
  std::string companyName;              // cleaned
  std::vector<ExportAccount> accounts;  // chart order, then indices not in the chart
  std::vector<ExportTransaction> transactions;
  // The earliest transaction date, or 1970-01-01 without any (beancount only).
  std::string firstDate;
  std::vector<std::string> warnings;
  std::vector<std::string> errors;  // when not empty, nothing may be written

  // The account of an index that the plan's transactions post to.
  const ExportAccount& AccountOf(long index) const {
    return accounts[static_cast<std::size_t>(positions[Slot(index)])];
  }

  // Every account index an account number can have (base/AccountIndex.h), each with a slot.
  static constexpr long kLowestIndex = kLowestAccountIndex - 1;
  static constexpr std::size_t kIndexSlots = kHighestAccountIndex + 2 - kLowestIndex;
  static constexpr std::size_t Slot(long index) {
    return static_cast<std::size_t>(index - kLowestIndex);
  }
  // The position in `accounts` of each index's account, -1 for an index without one.
  std::array<int, kIndexSlots> positions = [] {
    std::array<int, kIndexSlots> none{};
    none.fill(-1);
    return none;
  }();
  KeptTexts texts;  // what the views of the transactions show when it is not in the image
};

// The date given when no transaction of the ledger has a usable one.
inline constexpr const char* kNoDate = "1970-01-01";

// Plans the export of `ledger` (each of its three files read) in options.format.
ExportPlan PlanExport(const LedgerImage& ledger, const ExportOptions& options);

}  // namespace tallymore
