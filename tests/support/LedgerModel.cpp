/*
 * Keeps the expected contents of the three ledger files in memory as raw records, numbered from 1
 * as on disk. Changes arrive as encoded bytes, are decoded on reading, and can be turned into file
 * bytes for comparison or written out through the storage layer. Missing records read as zero
 * bytes, so lookups need no separate check.
 */
#include "support/LedgerModel.h"

#include <algorithm>

#include "base/NumberForms.h"

namespace tallymore::testing {

namespace {

// n must be at least 1. Writing past the end fills the gap with zero bytes: with 2 records,
// setting record 5 creates 3 and 4 as well.
void Set(std::vector<RecordBytes>& records, long n, const RecordBytes& record) {
  if (records.size() < static_cast<std::size_t>(n)) records.resize(n, RecordBytes{});
  records[n - 1] = record;
}

RecordBytes Get(const std::vector<RecordBytes>& records, long n) {
  if (n < 1 || static_cast<std::size_t>(n) > records.size()) return RecordBytes{};
  return records[n - 1];
}

}  // namespace

std::string AsString(const RecordBytes& record) {
  return std::string(record.begin(), record.end());
}

// A record cut short by the end of the bytes keeps what is there and is zero from then on; an
// offset at or past the end gives an all-zero record.
RecordBytes RecordAt(const std::string& bytes, std::size_t offset) {
  RecordBytes record{};
  if (offset < bytes.size()) {
    const std::size_t n = std::min(kRecordSize, bytes.size() - offset);
    std::copy_n(bytes.begin() + offset, n, record.begin());
  }
  return record;
}

CompanyRecord LedgerModel::Company() const {
  return CompanyRecord::Decode(company.value_or(RecordBytes{}));
}

long LedgerModel::LastTransaction() const {
  // The range is tested before the conversion to long, which is undefined for values that do not
  // fit. A count of 3.5 or -1 is treated as 0, and the journal's length then decides; a count of 7
  // over 5 records gives 7.
  const double count = ToSingle(NumericValue(Company().lastTransactionNumber));
  const long counted = count >= 0 && count <= static_cast<double>(kMostTransactions) &&
                               count == static_cast<long>(count)
                           ? static_cast<long>(count)
                           : 0;
  return std::max(counted, static_cast<long>(journal.size()));
}

JournalRecord LedgerModel::Journal(long n) const { return JournalRecord::Decode(Get(journal, n)); }

AccountRecord LedgerModel::Account(long n) const { return AccountRecord::Decode(Get(accounts, n)); }

void LedgerModel::SetJournal(long n, const RecordBytes& record) { Set(journal, n, record); }

void LedgerModel::SetAccount(long n, const RecordBytes& record) { Set(accounts, n, record); }

std::string LedgerModel::Bytes(LedgerFile file) const {
  std::string out;
  switch (file) {
    case LedgerFile::Journal:
      for (const RecordBytes& r : journal) out += AsString(r);
      break;
    case LedgerFile::Accounts:
      for (const RecordBytes& r : accounts) out += AsString(r);
      break;
    case LedgerFile::Company:
      // Without a company record the result is empty, not a record of zeros.
      if (company) out = AsString(*company);
      break;
  }
  return out;
}

void LedgerModel::WriteTo(LedgerFiles& files) const {
  for (std::size_t i = 0; i < journal.size(); ++i)
    files.WriteRecord(LedgerFile::Journal, static_cast<long>(i + 1), journal[i]);
  for (std::size_t i = 0; i < accounts.size(); ++i)
    files.WriteRecord(LedgerFile::Accounts, static_cast<long>(i + 1), accounts[i]);
  if (company) files.WriteRecord(LedgerFile::Company, 1, *company);
}

}  // namespace tallymore::testing
