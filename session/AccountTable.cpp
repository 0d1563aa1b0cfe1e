/*
 * Keeps each account's number and name with the number's parsed value beside them, so a lookup
 * parses only its argument. Load and Set write both arrays together; changing one alone would make
 * lookups answer for an old number.
 */
#include "session/AccountTable.h"

#include "base/NumberForms.h"

namespace tallymore {

void AccountTable::Load(const LedgerFiles& files) {
  // One record read into, and entries assigned in place: at every cycle start after the
  // first the texts go into the storage they already have.
  AccountRecord record;
  for (int n = 1; n <= kMostAccounts; ++n) {
    if (!files.ReadAccount(n, record)) return;
    entries_[n - 1].number = record.accountNumber;
    entries_[n - 1].name = record.accountName;
    values_[n - 1] = NumericValue(record.accountNumber);
  }
}

void AccountTable::Set(int sequence, AccountEntry e) {
  // Must precede the move, which may leave e.number empty.
  values_[sequence - 1] = NumericValue(e.number);
  entries_[sequence - 1] = std::move(e);
}

AccountTable::TransactionNames AccountTable::LookupTransactionAccounts(
    std::string_view debit, std::string_view credit) const {
  const double d = NumericValue(debit);
  const double c = NumericValue(credit);
  int debitIndex = 0;
  int creditIndex = 0;
  // There is no early exit: with number 12 in entries 3 and 7 this ends at 7, while
  // LookupAccountNumber returns 3.
  for (int i = 1; i <= kMostAccounts; ++i) {
    const double v = values_[i - 1];
    if (v == d) debitIndex = i;
    if (v == c) creditIndex = i;
  }
  TransactionNames names;
  names.debitFound = debitIndex != 0;
  names.creditFound = creditIndex != 0;
  names.debitName = names.debitFound ? entry(debitIndex).name : kNotInChart;
  names.creditName = names.creditFound ? entry(creditIndex).name : kNotInChart;
  return names;
}

std::optional<int> AccountTable::LookupAccountNumber(std::string_view number) const {
  const double a = NumericValue(number);
  for (int i = 1; i <= kMostAccounts; ++i) {
    if (values_[i - 1] == a) return i;
  }
  return std::nullopt;
}

}  // namespace tallymore
