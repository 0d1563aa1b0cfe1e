/*
 * Pairs statement rows with the account's postings and totals what is left on both sides.
 * PlanReconcile needs its order: the period first, then the postings with the book balance, the
 * rows with the closing balance, the pairs, and last the leftovers. Dates are compared as
 * YYYY-MM-DD text and turned into day numbers just to measure distance. Postings are held
 * debit-positive and pass through `shown` before they meet a row or a total.
 */
#include "bank/ReconcilePlan.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "bank/RowRecord.h"
#include "base/AccountIndex.h"
#include "books/ExportRules.h"

namespace tallymore {

namespace {

// Days since 1970-01-01 of a civil date (the proleptic Gregorian calendar).
long DayNumber(const std::string& iso) {
  long y = std::atol(iso.substr(0, 4).c_str());
  const long m = std::atol(iso.substr(5, 2).c_str());
  const long d = std::atol(iso.substr(8, 2).c_str());
  // Years run from March here, so January and February count to the year before and the leap day
  // falls at the end of a year.
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 2000-03-01 is day 0 of era 5, an era being 400 years or 146097 days: 5 * 146097 - 719468 =
  // 11017.
  return era * 146097 + doe - 719468;
}

bool TurnedType(const std::string& type) { return type == "L" || type == "C" || type == "R"; }

struct Posting {
  long number = 0;
  std::string isoDate;
  long long cents = 0;  // debit-positive
};

}  // namespace

long DaysBetween(const std::string& a, const std::string& b) { return DayNumber(b) - DayNumber(a); }

ReconcilePlan PlanReconcile(const StatementLedger& ledger, const ChartAccount& account,
                            const Statement& statement, const ReconcileOptions& options) {
  ReconcilePlan plan;
  const bool turned = TurnedType(account.record.accountType);
  const auto shown = [turned](long long debitPositive) {
    return turned ? -debitPositive : debitPositive;
  };
  // The period: the options, or the statement's earliest and latest dates.
  std::string earliest, latest;
  for (const StatementRow& row : statement.rows) {
    const std::string iso = IsoText(row.date);
    if (earliest.empty() || iso < earliest) earliest = iso;
    if (latest.empty() || iso > latest) latest = iso;
  }
  plan.from = options.from.value_or(earliest);
  plan.through = options.through.value_or(latest);

  // The account's postings: every dated journal transaction on it.
  const long index = AccountIndex(account.record.accountNumber);
  std::vector<Posting> postings;
  for (std::size_t n = 0; n < ledger.journal.size(); ++n) {
    const JournalRecord& r = ledger.journal[n];
    const bool debit = AccountIndex(r.debitAccount) == index;
    const bool credit = AccountIndex(r.creditAccount) == index;
    if (debit == credit) continue;  // not on the account, or on both of its sides
    const std::optional<std::string> iso = IsoDate(r.date);
    const std::optional<long long> cents = StoredCents(r.amount);
    if (!iso || !cents) continue;
    const long long posted = debit ? *cents : -*cents;
    // Slot n of the journal holds transaction n + 1; the loop over outstanding postings subtracts
    // the 1 again to find the record.
    postings.push_back({static_cast<long>(n + 1), *iso, posted});
    // Postings before `from` count too, since a balance runs from the start of the books. An empty
    // `through` sets no end.
    if (plan.through.empty() || *iso <= plan.through) plan.bookCents += shown(posted);
  }

  // The rows of the period, and the closing balance of its latest row.
  const StatementRow* latestRow = nullptr;
  for (const StatementRow& row : statement.rows) {
    const std::string iso = IsoText(row.date);
    if (iso < plan.from || iso > plan.through) continue;
    plan.rows.push_back({row.line, iso, row.description, shown(row.cents), 0});
    if (latestRow == nullptr || IsoText(latestRow->date) <= iso) latestRow = &row;
  }
  plan.closingCents = options.closingCents;
  if (!plan.closingCents && latestRow != nullptr && latestRow->balanceCents)
    plan.closingCents = *latestRow->balanceCents;

  // Every pair within the days allowed, nearest first; each side taken once.
  std::vector<std::tuple<long, long, std::size_t, std::size_t>> pairs;
  for (std::size_t i = 0; i < plan.rows.size(); ++i) {
    // Postings outside the period take part as well: one of January 30 can match a row of February
    // 2, three days away.
    for (std::size_t j = 0; j < postings.size(); ++j) {
      if (shown(postings[j].cents) != plan.rows[i].cents) continue;
      const long days = std::labs(DaysBetween(plan.rows[i].isoDate, postings[j].isoDate));
      if (days <= kMatchDays) pairs.emplace_back(days, plan.rows[i].line, i, j);
    }
  }
  std::sort(pairs.begin(), pairs.end(), [&postings](const auto& a, const auto& b) {
    return std::tuple(std::get<0>(a), std::get<1>(a), postings[std::get<3>(a)].number) <
           std::tuple(std::get<0>(b), std::get<1>(b), postings[std::get<3>(b)].number);
  });
  std::vector<bool> taken(postings.size(), false);
  for (const auto& [days, line, i, j] : pairs) {
    // Nearest first decides who gets a contested posting. For one dated the 10th and equal rows of
    // the 8th and the 10th, the pair 0 days apart comes first, so the row of the 8th stays missing
    // unless another posting fits.
    if (plan.rows[i].transaction != 0 || taken[j]) continue;
    plan.rows[i].transaction = postings[j].number;
    taken[j] = true;
  }
  for (const ReconciledRow& row : plan.rows) {
    if (row.transaction != 0) continue;
    ++plan.missingRows;
    plan.missingCents += row.cents;
  }
  for (std::size_t j = 0; j < postings.size(); ++j) {
    const Posting& p = postings[j];
    // An unmatched posting outside the period is not listed; with an empty `through` none is.
    if (taken[j] || p.isoDate < plan.from || p.isoDate > plan.through) continue;
    const JournalRecord& r = ledger.journal[static_cast<std::size_t>(p.number - 1)];
    plan.outstanding.push_back(
        {p.number, p.isoDate, CleanDescription(r.description), shown(p.cents)});
    plan.outstandingCents += shown(p.cents);
  }
  return plan;
}

}  // namespace tallymore
