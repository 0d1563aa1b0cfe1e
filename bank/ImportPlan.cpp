/*
 * Sorts the rows of a statement into new, already stored and refused. PlanImport settles on one
 * currency and counts the journal's transactions by key. Then a row must pass the currency check
 * and MakeRowRecord, after which it either uses up one counted transaction or takes the next
 * number. Both TransactionKey forms build their text in Key, so a stored record and a row can be
 * compared by plain string equality.
 */
#include "bank/ImportPlan.h"

#include <algorithm>
#include <map>

#include "base/AccountIndex.h"
#include "books/ExportRules.h"

namespace tallymore {

namespace {

std::string Key(const std::string& iso, long long cents, long debit, long credit) {
  return iso + "|" + std::to_string(cents) + "|" + std::to_string(debit) + "|" +
         std::to_string(credit);
}

// The currency most rows carry (the first seen of those carried equally often).
std::string CommonCurrency(const Statement& statement) {
  std::map<std::string, long> counts;
  std::vector<std::string> seen;
  for (const StatementRow& row : statement.rows) {
    // The map is sorted by text, so `seen` keeps the order of first appearance that settles a tie:
    // USD, EUR gives USD, while USD, EUR, EUR gives EUR.
    if (counts[row.currency]++ == 0) seen.push_back(row.currency);
  }
  std::string best;
  long most = 0;
  for (const std::string& c : seen) {
    if (counts[c] > most) {
      most = counts[c];
      best = c;
    }
  }
  return best;
}

}  // namespace

std::optional<std::string> TransactionKey(const JournalRecord& record) {
  const std::optional<std::string> iso = IsoDate(record.date);
  const std::optional<long long> cents = StoredCents(record.amount);
  if (!iso || !cents) return std::nullopt;
  return Key(*iso, *cents, AccountIndex(record.debitAccount), AccountIndex(record.creditAccount));
}

std::string TransactionKey(const RowRecord& row) {
  return Key(row.isoDate, row.cents, row.debitIndex, row.creditIndex);
}

ImportPlan PlanImport(const Chart& chart, const std::vector<JournalRecord>& journal,
                      long lastStored, const Statement& statement) {
  ImportPlan plan;
  plan.lastStored = lastStored;
  plan.refused = statement.refused;
  plan.currency = CommonCurrency(statement);
  std::map<std::string, long> stored;  // transactions of each key the journal holds
  for (const JournalRecord& r : journal) {
    if (const std::optional<std::string> key = TransactionKey(r)) ++stored[*key];
  }
  long next = lastStored;
  for (const StatementRow& row : statement.rows) {
    if (row.currency != plan.currency) {
      plan.refused.push_back({row.line, "the amount carries the currency \"" + row.currency +
                                            "\", the other rows \"" + plan.currency +
                                            "\"; a ledger holds one currency"});
      continue;
    }
    std::string reason;
    std::optional<RowRecord> record = MakeRowRecord(chart, row, reason);
    if (!record) {
      plan.refused.push_back({row.line, reason});
      continue;
    }
    // A key the journal lacks starts at 0, so its row is new. With lastStored 40, one equal
    // transaction stored and three equal rows, the first row brings the count to 0 and the other
    // two become 41 and 42.
    long& held = stored[TransactionKey(*record)];
    if (held > 0) {
      --held;
      plan.alreadyThere.push_back(row.line);
      continue;
    }
    plan.added.push_back({row.line, ++next, std::move(*record)});
  }
  // The reader's refusals were copied in first and those found here appended, so the two groups
  // are merged by line.
  std::stable_sort(plan.refused.begin(), plan.refused.end(),
                   [](const RowRefusal& a, const RowRefusal& b) { return a.line < b.line; });
  if (next > kMostTransactions) {
    plan.tooMany = "the journal holds " + std::to_string(lastStored) + " transactions and " +
                   std::to_string(plan.added.size()) + " more would pass the " +
                   std::to_string(kMostTransactions) + " it can hold";
  }
  return plan;
}

}  // namespace tallymore
