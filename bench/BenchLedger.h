// BenchLedger writes the largest ledger the reports are measured on: as many accounts as a
// chart holds, of every type, and as many journal transactions as a journal holds
// (storage/Records.h), with everyday descriptions, amounts and account pairs.
// The same ledger comes out on every machine, so figures stay comparable between runs.
#pragma once

#include <string>

#include "storage/Records.h"

namespace tallymore::bench {

inline constexpr int kBenchAccounts = static_cast<int>(kMostAccounts);
inline constexpr int kBenchTransactions = static_cast<int>(kMostTransactions);

// Writes the journal, accounts and company files of `fileNumber` in the current folder,
// replacing what they held.
void WriteBenchLedger(const std::string& fileNumber);

}  // namespace tallymore::bench
