// AccountTable holds the account number and name of sequence numbers 1 to kMostAccounts
// (storage/Records.h) as loaded at every cycle start, and the two lookups that find accounts
// in it by numeric value.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/AccountIndex.h"
#include "storage/LedgerFiles.h"
#include "storage/Records.h"

namespace tallymore {

struct AccountEntry {
  std::string number;  // 2 characters as stored, or empty when the record does not exist
  std::string name;    // 20 characters as stored, or empty
};

class AccountTable {
 public:
  // Reads account records 1, 2, ... up to kMostAccounts, stopping at the first one not present;
  // entries beyond it keep what they held.
  void Load(const LedgerFiles& files);

  // Entry for sequence number 1..kMostAccounts.
  const AccountEntry& entry(int sequence) const { return entries_[sequence - 1]; }
  void Set(int sequence, AccountEntry e);

  struct TransactionNames {
    std::string debitName;  // the entry's name, or kNotInChart
    std::string creditName;
    bool debitFound = false;
    bool creditFound = false;
  };
  // Both accounts of a transaction, by numeric value; every entry is visited, so the last
  // match wins. An empty entry has the value 0.
  TransactionNames LookupTransactionAccounts(std::string_view debit, std::string_view credit) const;
  // The first sequence number whose account number has the value of `number`, or nothing.
  std::optional<int> LookupAccountNumber(std::string_view number) const;

 private:
  std::array<AccountEntry, kMostAccounts> entries_;
  // The numeric value of each entry's number, taken when the entry is set: the lookups compare
  // a number with every entry's.
  std::array<double, kMostAccounts> values_{};
};

}  // namespace tallymore
