// BenchLedger writes the largest ledger the reports are measured on: 100 accounts of every
// type and 999 journal transactions with everyday descriptions, amounts and account pairs.
// The same ledger comes out on every machine, so figures stay comparable between runs.
#pragma once

#include <string>

namespace tallymore::bench {

inline constexpr int kBenchAccounts = 100;
inline constexpr int kBenchTransactions = 999;

// Writes the journal, accounts and company files of `fileNumber` in the current folder,
// replacing what they held.
void WriteBenchLedger(const std::string& fileNumber);

}  // namespace tallymore::bench
