// ClosePlan is what closing a year writes into the new ledger: OLD's company name and chart
// of accounts (the same account records, byte for byte), and one opening transaction for
// every balance sheet account (types A, L and C) whose balance is not zero, against the
// capital account that takes the net income. Balances are those of the reports' posting pass
// (journal records 1 to 1000, joined to accounts by account index) and each is carried as the
// figure the balance sheet shows, rounded to cents as its pictures round it. So the new
// ledger's balance sheet shows OLD's figures, its revenue and expense accounts stand at zero,
// and the capital account holds its old figure plus OLD's net income.
//
// A ledger whose balance sheet could not be carried figure for figure is refused, each reason
// named: a balance on an account index that no account holds, that several accounts share, or
// whose account has a type letter other than A, L, C, R and E; an account record cut short; a
// balance too large to be stored as amounts; no capital account that can be chosen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "books/LedgerImage.h"
#include "storage/Records.h"

namespace tallymore {

struct CloseOptions {
  std::string date;                    // of the opening transactions, as stored (8 characters)
  std::optional<std::string> capital;  // the capital account's number, when given
};

inline constexpr const char* kOpeningDescription = "OPENING BALANCE";
// The largest amount one opening transaction carries: ten characters with the cents.
inline constexpr long long kLargestOpeningCents = 999999999;

// One account record carried into the new ledger.
struct CarriedBalance {
  long sequence = 0;
  AccountRecord account;
  long long cents = 0;  // its balance (debit minus credit) as the balance sheet rounds it
};

struct ClosePlan {
  std::vector<std::string> errors;  // when not empty, nothing may be written
  bool ledgerFaults = false;        // some of them are faults of the ledger's records

  long capitalSequence = 0;  // the capital account that takes the net income
  AccountRecord capital;
  long long capitalBeforeCents = 0;  // its balance sheet figure in OLD and in the new ledger
  long long capitalAfterCents = 0;
  long long netIncomeCents = 0;  // OLD's net income, as the income statement shows it

  std::vector<CarriedBalance> carried;  // chart order, the capital account left out
  std::vector<RecordBytes> accounts;    // the new ledger's account records
  std::vector<JournalRecord> journal;   // its opening transactions
  CompanyRecord company;                // its company record
};

ClosePlan PlanClose(const LedgerImage& old, const CloseOptions& options);

// Cents as an amount text: 2500 -> "25.00", -5 -> "-0.05".
std::string CentsAmount(long long cents);

}  // namespace tallymore
