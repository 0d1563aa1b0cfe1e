// GraphModel computes the graphs of a ledger (base/GraphData.h) from a copy of its files, with
// the figures of its reports: each month's revenue and expenses are the totals the income
// statement prints for a ledger holding only that month's transactions, and each month's
// balances and capital are the figures the balance sheet prints for a ledger holding the
// transactions up to that month's end (options/reports/StatementFigures.h computes both; the
// posting pass posts them). The months run from the earliest dated transaction's month to the
// latest's. A transaction whose date does not parse (month/day/year, books/ExportRules.h) is in
// no month: every graph's note counts such transactions and sums their amounts, so none is
// left out silently. Nothing is drawn here.
//
//   monthly   revenue and expenses per month as bars, the net income per month as a line
//   balances  the balance of every asset and liability account at each month's end (a
//             liability owed positive, as the balance sheet shows it), or of those asked for
//   expenses  the expense accounts' figures for all the dated transactions, largest first,
//             those past the tenth summed as OTHER (accounts at zero are left out)
//   capital   TOTAL CAPITAL at each month's end, net income to date included, and the net
//             income to date beside it
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/GraphData.h"
#include "books/LedgerImage.h"

namespace tallymore {

enum class GraphKind { kMonthly, kBalances, kExpenses, kCapital };

inline constexpr GraphKind kEveryGraphKind[] = {GraphKind::kMonthly, GraphKind::kBalances,
                                                GraphKind::kExpenses, GraphKind::kCapital};

// "monthly", "balances", "expenses", "capital" and back.
std::optional<GraphKind> GraphKindNamed(std::string_view name);
const char* GraphKindName(GraphKind kind);

struct GraphRequest {
  GraphKind kind = GraphKind::kMonthly;
  std::string date;  // code page 437, heads the graph as it heads a report
  // For balances: the sequence numbers (1 up) of the accounts to show; all asset and
  // liability accounts when empty.
  std::vector<long> accounts;
};

// The sequence number of the asset or liability account that `number` names (by its numeric
// value, the first such account of the chart, as the reports look an account up); nothing,
// with `error` saying why, when no account has it or the account is of another type.
std::optional<long> BalanceAccount(const LedgerImage& image, const std::string& number,
                                   std::string& error);

// The graph of `image` (read whole, files present) for `request`.
GraphData BuildGraph(const LedgerImage& image, const GraphRequest& request);

// The period the journal's dated transactions cover, from the earliest date to the latest,
// as "01/02/26 TO 03/30/26"; empty when no transaction has a usable date.
std::string JournalPeriod(const LedgerImage& image);

// The note of the transactions without a usable date: "3 transactions, 412.50, have no usable
// date", "1 transaction, 12.00, has no usable date"; empty when every date is usable.
std::string UndatedNote(long count, double amount);

}  // namespace tallymore
