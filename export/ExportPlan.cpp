#include "export/ExportPlan.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "base/AccountIndex.h"
#include "base/NumberForms.h"
#include "books/ExportRules.h"
#include "books/ShownText.h"

namespace tallymore {

namespace {

// A stored text in a warning: in quotes, without its filling blanks and NULs, and with
// control bytes escaped.
std::string Quoted(std::string_view stored) { return "\"" + ShownField(stored) + "\""; }

std::string Transaction(long number) { return "transaction " + std::to_string(number); }

// The digits after the point of an amount text. Rounding to 15 significant digits never adds
// decimals, so a plain amount stored with at most two has none to lose.
std::size_t StoredDecimals(std::string_view stored) {
  const std::size_t point = stored.find('.');
  if (point == std::string_view::npos) return 0;
  std::size_t end = point + 1;
  while (end < stored.size() && stored[end] >= '0' && stored[end] <= '9') ++end;
  return end - point - 1;
}

void AddChart(const LedgerSnapshot& ledger, ExportPlan& plan) {
  long sequence = 0;
  plan.accounts.reserve(ledger.accounts.size());
  for (const AccountRecord& record : ledger.accounts) {
    ++sequence;
    const long index = AccountIndex(record.accountNumber);
    if (const auto found = plan.byIndex.find(index); found != plan.byIndex.end()) {
      const ExportAccount& first = plan.accounts[found->second];
      plan.warnings.push_back("account record " + std::to_string(sequence) + " (number " +
                              Quoted(record.accountNumber) + ") has the index " +
                              std::to_string(index) + " of account record " +
                              std::to_string(first.sequence) +
                              "; both are exported as one account, " + first.hledgerName);
      continue;
    }
    ExportAccount account;
    account.index = index;
    account.inChart = true;
    account.sequence = sequence;
    account.record = record;
    const std::string category = CategoryOfType(record.accountType);
    account.hledgerName = HledgerAccountName(category, index, record.accountName);
    account.beancountName = BeancountAccountName(category, index, record.accountName);
    plan.byIndex[index] = plan.accounts.size();
    plan.accounts.push_back(std::move(account));
  }
}

// An index of a journal account number that no account record holds.
void AddNotInChart(long index, const std::string& number, long transaction, ExportPlan& plan) {
  if (plan.byIndex.count(index)) return;
  ExportAccount account;
  account.index = index;
  account.hledgerName = std::string(kNotInChartHledger) + ":" + IndexLabel(index);
  account.beancountName = std::string(kNotInChartBeancount) + ":" + IndexLabel(index);
  plan.warnings.push_back(Transaction(transaction) + ": account number " + Quoted(number) +
                          " (index " + std::to_string(index) +
                          ") is in no chart account; its postings go to " + account.hledgerName);
  plan.byIndex[index] = plan.accounts.size();
  plan.accounts.push_back(account);
}

void CheckAmount(const ExportTransaction& t, const ExportOptions& options, ExportPlan& plan) {
  // The amount as it stands in a message, made only for a message.
  const auto text = [&t] { return Quoted(t.record->amount); };
  if (!IsPlainAmount(t.record->amount)) {
    plan.warnings.push_back(Transaction(t.number) + ": amount " + text() +
                            " is not a plain number; exported as its value " + CentsText(t.amount));
  } else if (StoredDecimals(t.record->amount) > 2 && LosesDecimals(t.amount)) {
    plan.warnings.push_back(Transaction(t.number) + ": amount " + text() +
                            " has more than two decimals; exported as " + CentsText(t.amount) +
                            ", so totals may differ from the program's by a cent");
  }
  if (options.format != ExportFormat::Csv && !ExportableCents(t.cents)) {
    plan.errors.push_back(Transaction(t.number) + ": amount " + text() +
                          " is too large to export (10000000000000 or more); correct it with "
                          "option 3 of the menu");
  }
}

// Gives every transaction its ISO date, or reports the undated ones.
void DateTransactions(const ExportOptions& options, ExportPlan& plan) {
  std::vector<std::optional<std::string>> dates;
  dates.reserve(plan.transactions.size());
  for (const ExportTransaction& t : plan.transactions) dates.push_back(IsoDate(t.record->date));
  std::optional<std::string> previous;
  std::size_t undated = 0;
  for (std::size_t i = 0; i < plan.transactions.size(); ++i) {
    ExportTransaction& t = plan.transactions[i];
    if (dates[i]) {
      // Taken: only the dates after an undated transaction are looked at again below.
      t.date = std::move(*dates[i]);
      previous = t.date;
      continue;
    }
    ++undated;
    const std::string what = Transaction(t.number) + ": date " + Quoted(t.record->date) +
                             " is not a month/day/year date";
    if (!options.undatedAsPrevious) {
      plan.errors.push_back(what);
      continue;
    }
    std::string reason = "the previous transaction's date";
    if (previous) {
      t.date = *previous;
    } else {
      const auto next =
          std::find_if(dates.begin() + i, dates.end(), [](const auto& d) { return d.has_value(); });
      t.date = next != dates.end() ? **next : kNoDate;
      reason =
          next != dates.end() ? "the next dated transaction's date" : "no transaction has a date";
    }
    plan.warnings.push_back(what + "; exported as " + t.date + " (" + reason + ")");
  }
  if (undated > 0 && !options.undatedAsPrevious) {
    plan.errors.push_back(std::to_string(undated) +
                          (undated == 1 ? " transaction has no usable date: correct it"
                                        : " transactions have no usable date: correct them") +
                          " with option 3 of the menu, or give --undated-as-previous");
  }
  std::string first;
  for (const ExportTransaction& t : plan.transactions) {
    if (!t.date.empty() && (first.empty() || t.date < first)) first = t.date;
  }
  plan.firstDate = first.empty() ? kNoDate : first;
}

}  // namespace

ExportPlan PlanExport(const LedgerSnapshot& ledger, const ExportOptions& options) {
  ExportPlan plan;
  plan.fileNumber = ledger.fileNumber;
  plan.companyName = CleanDescription(ledger.company.companyName);
  AddChart(ledger, plan);
  long number = 0;
  plan.transactions.reserve(ledger.journal.size());
  for (const JournalRecord& record : ledger.journal) {
    ExportTransaction t;
    t.number = ++number;
    t.record = &record;
    t.description = CleanDescription(record.description);
    t.amount = NumericValue(record.amount);
    t.cents = CentsText(t.amount);
    t.debit = AccountIndex(record.debitAccount);
    t.credit = AccountIndex(record.creditAccount);
    AddNotInChart(t.debit, record.debitAccount, t.number, plan);
    AddNotInChart(t.credit, record.creditAccount, t.number, plan);
    CheckAmount(t, options, plan);
    plan.transactions.push_back(std::move(t));
  }
  if (options.format != ExportFormat::Csv) DateTransactions(options, plan);
  // The accounts not in the chart follow the chart, by index.
  std::stable_sort(plan.accounts.begin(), plan.accounts.end(),
                   [](const ExportAccount& a, const ExportAccount& b) {
                     if (a.inChart != b.inChart) return a.inChart;
                     return !a.inChart && a.index < b.index;
                   });
  plan.byIndex.clear();
  for (std::size_t i = 0; i < plan.accounts.size(); ++i) plan.byIndex[plan.accounts[i].index] = i;
  return plan;
}

}  // namespace tallymore
