// PostingTotals holds the debit total, credit total and balance of every account index a
// two-character account number can have (see base/AccountIndex.h), filled by the posting
// pass; StatementTotals the revenue and expense totals of the income statement.
#pragma once

#include <array>
#include <string_view>

#include "base/AccountIndex.h"

namespace tallymore {

class PostingTotals {
 public:
  static constexpr long kLowest = kLowestAccountIndex;
  static constexpr long kHighest = kHighestAccountIndex;

  static bool Covers(long k) { return k >= kLowest && k <= kHighest; }

  // Entries for index k; k must be covered.
  double& debitTotal(long k) { return debit_[Slot(k)]; }
  double& creditTotal(long k) { return credit_[Slot(k)]; }
  double& balance(long k) { return balance_[Slot(k)]; }

  // The same entries for reading, with 0 for an index beyond the tables (no two-character
  // account number has one).
  double DebitTotalOf(long k) const { return Covers(k) ? debit_[Slot(k)] : 0; }
  double CreditTotalOf(long k) const { return Covers(k) ? credit_[Slot(k)] : 0; }
  double BalanceOf(long k) const { return Covers(k) ? balance_[Slot(k)] : 0; }

 private:
  static constexpr std::size_t kEntries = kHighest - kLowest + 1;
  static std::size_t Slot(long k) { return static_cast<std::size_t>(k - kLowest); }

  std::array<double, kEntries> debit_{};
  std::array<double, kEntries> credit_{};
  std::array<double, kEntries> balance_{};
};

struct StatementTotals {
  double revenueTotal = 0;
  double expenseTotal = 0;
};

}  // namespace tallymore
