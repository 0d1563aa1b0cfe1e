// RowRecord turns one statement row into the journal record that stores it: account1 (the
// bank's account) is debited and account2 credited for a positive amount, the other way
// round for a negative one, stored as its absolute value; the date as MM/DD/YY; the
// description in code page 437 (bank/StoredText.h), cut to the field's 20 characters by the
// store rule. A row that cannot be stored so that the export reads it back as the statement
// has it is refused with the reason: a year MM/DD/YY would read back as another (the export
// reads 70-99 as 1970-1999 and 00-69 as 2000-2069), an amount wider than the journal's
// 10-character field, an account no chart account holds, no account2 at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "bank/ChartAccounts.h"
#include "bank/Statement.h"
#include "storage/Records.h"

namespace tallymore {

// The largest amount in cents whose text ("9999999.99") fits the journal's amount field.
inline constexpr long long kLargestStoredCents = [] {
  long long most = 0;
  for (std::size_t digit = 1; digit < JournalRecord::kAmountWidth; ++digit) most = most * 10 + 9;
  return most;
}();

struct RowRecord {
  JournalRecord record;
  long long cents = 0;  // the stored amount, in cents (the absolute value of the row's)
  long debitIndex = 0, creditIndex = 0;  // the account indices of the two accounts
  std::string isoDate;                   // YYYY-MM-DD, as the export reads the date
  bool cut = false;                      // the description was longer than its field
  bool transliterated = false;           // a character was written as another
  std::string description;               // the whole description in code page 437
};

// The record of `row`, or nothing with `reason`.
std::optional<RowRecord> MakeRowRecord(const Chart& chart, const StatementRow& row,
                                       std::string& reason);

// "MM/DD/YY" of a date whose year MM/DD/YY reads back as itself; nothing for another.
std::optional<std::string> StoredDate(const StatementDate& date);

// "YYYY-MM-DD".
std::string IsoText(const StatementDate& date);

// A stored amount in cents as the reports read and round it (its numeric value, rounded to
// cents as the pictures round it); nothing when it is too large to be carried to the cent.
std::optional<long long> StoredCents(std::string_view amount);

// Cents as an amount text: 2500 -> "25.00", -5 -> "-0.05".
std::string AmountText(long long cents);

}  // namespace tallymore
