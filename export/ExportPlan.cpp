/*
 * Turns a ledger image into the accounts, transactions, warnings and errors that one export format
 * is written from. PlanExport runs the helpers in a fixed order: the chart accounts, then for each
 * journal record its account indices, amount and description, then the dates, and last the order
 * of the accounts outside the chart. The helpers share the plan, where positions maps an account
 * index to a place in accounts, so whatever reorders accounts must update positions too. Trouble
 * found in the data is gathered as messages while planning goes on, so one run reports it
 * together.
 */
#include "export/ExportPlan.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "base/NumberForms.h"
#include "books/ShownText.h"

namespace tallymore {

namespace {

constexpr auto kDateField = FieldOf(kJournalFields, &JournalRecord::date);
constexpr auto kDescriptionField = FieldOf(kJournalFields, &JournalRecord::description);
constexpr auto kAmountField = FieldOf(kJournalFields, &JournalRecord::amount);
constexpr auto kDebitField = FieldOf(kJournalFields, &JournalRecord::debitAccount);
constexpr auto kCreditField = FieldOf(kJournalFields, &JournalRecord::creditAccount);
constexpr auto kNumberField = FieldOf(kAccountFields, &AccountRecord::accountNumber);
constexpr auto kNameField = FieldOf(kAccountFields, &AccountRecord::accountName);
constexpr auto kTypeField = FieldOf(kAccountFields, &AccountRecord::accountType);
constexpr auto kCompanyNameField = FieldOf(kCompanyFields, &CompanyRecord::companyName);

std::string_view RecordOf(const ExportTransaction& t) {
  return std::string_view(t.record, kRecordSize);
}

// A stored text in a warning: in quotes, without its filling blanks and NULs, and with
// control bytes escaped.
std::string Quoted(std::string_view stored) { return "\"" + ShownField(stored) + "\""; }

std::string Transaction(long number) { return "transaction " + std::to_string(number); }

// The digits after the point of an amount text. Rounding to 15 significant digits never adds
// decimals, so a plain amount stored with at most two has none to lose.
std::size_t StoredDecimals(std::string_view stored) {
  const std::size_t point = stored.find('.');
  if (point == std::string_view::npos) return 0;
  // For "12.345" the point is at 2 and end stops at 6, giving 6 - 2 - 1 = 3. Filling blanks after
  // the digits are not counted, and "7." gives 0.
  std::size_t end = point + 1;
  while (end < stored.size() && stored[end] >= '0' && stored[end] <= '9') ++end;
  return end - point - 1;
}

// The name the format writes for a chart account.
std::string ChartAccountName(ExportFormat format, long index, std::string_view type,
                             std::string_view name) {
  switch (format) {
    case ExportFormat::Hledger:
      return HledgerAccountName(CategoryOfType(type), index, name);
    case ExportFormat::Beancount:
      return BeancountAccountName(CategoryOfType(type), index, name);
    case ExportFormat::Csv:
      break;
  }
  return TrimmedText(name);
}

// The hledger name of an account, which the warnings give whatever the format.
std::string HledgerNameOf(const ExportAccount& account) {
  if (!account.inChart) return std::string(kNotInChartHledger) + ":" + IndexLabel(account.index);
  return HledgerAccountName(CategoryOfType(account.storedType), account.index, account.storedName);
}

void AddAccount(ExportAccount account, ExportPlan& plan) {
  // The size before the push is the place the account is about to take, and its index must be read
  // before the account is moved from.
  plan.positions[ExportPlan::Slot(account.index)] = static_cast<int>(plan.accounts.size());
  plan.accounts.push_back(std::move(account));
}

void AddChart(const LedgerImage& ledger, ExportFormat format, ExportPlan& plan) {
  const long records = ledger.accounts.RecordsRead();
  plan.accounts.reserve(static_cast<std::size_t>(records));
  for (long sequence = 1; sequence <= records; ++sequence) {
    const std::string_view record = ledger.accounts.RecordText(sequence);
    const std::string_view number = FieldText(record, kNumberField);
    const long index = AccountIndex(number);
    // The first record of an index gives the account its name and type; a later one causes a
    // warning and adds nothing, so an index never has two accounts.
    if (const int found = plan.positions[ExportPlan::Slot(index)]; found >= 0) {
      const ExportAccount& first = plan.accounts[static_cast<std::size_t>(found)];
      plan.warnings.push_back("account record " + std::to_string(sequence) + " (number " +
                              Quoted(number) + ") has the index " + std::to_string(index) +
                              " of account record " + std::to_string(first.sequence) +
                              "; both are exported as one account, " + HledgerNameOf(first));
      continue;
    }
    ExportAccount account;
    account.index = index;
    account.inChart = true;
    account.sequence = sequence;
    account.storedName = FieldText(record, kNameField);
    account.storedType = FieldText(record, kTypeField);
    account.name = ChartAccountName(format, index, account.storedType, account.storedName);
    AddAccount(std::move(account), plan);
  }
}

// An index of a journal account number that no account record holds.
void AddNotInChart(long index, std::string_view number, long transaction, ExportFormat format,
                   ExportPlan& plan) {
  // A chart account or an earlier use already fills the slot, so a missing index is warned about
  // once, at its first use, even when the debit and credit of one transaction share it.
  if (plan.positions[ExportPlan::Slot(index)] >= 0) return;
  ExportAccount account;
  account.index = index;
  switch (format) {
    case ExportFormat::Hledger:
      account.name = std::string(kNotInChartHledger) + ":" + IndexLabel(index);
      break;
    case ExportFormat::Beancount:
      account.name = std::string(kNotInChartBeancount) + ":" + IndexLabel(index);
      break;
    case ExportFormat::Csv:
      account.name = TrimmedText(kNotInChart);
      break;
  }
  plan.warnings.push_back(Transaction(transaction) + ": account number " + Quoted(number) +
                          " (index " + std::to_string(index) +
                          ") is in no chart account; its postings go to " + HledgerNameOf(account));
  AddAccount(std::move(account), plan);
}

// Gives the transaction its cents, with the warnings and errors its amount text calls for.
void PlanAmount(ExportTransaction& t, const ExportOptions& options, ExportPlan& plan) {
  const std::string_view stored = FieldText(RecordOf(t), kAmountField);
  const double value = NumericValue(stored);
  // The figure is copied into plan.texts, so the view in t.cents stays good as long as the plan
  // does.
  t.cents = plan.texts.Keep(CentsText(value));
  // The amount as it stands in a message, made only for a message.
  const auto text = [stored] { return Quoted(stored); };
  // Text that is not a plain number gets this warning alone. Decimals are counted only for a plain
  // amount: "12.34" has 2 and passes, while "12.345" has 3 and is left to LosesDecimals to judge.
  if (!IsPlainAmount(stored)) {
    plan.warnings.push_back(Transaction(t.number) + ": amount " + text() +
                            " is not a plain number; exported as its value " +
                            std::string(t.cents));
  } else if (StoredDecimals(stored) > 2 && LosesDecimals(value)) {
    plan.warnings.push_back(Transaction(t.number) + ": amount " + text() +
                            " has more than two decimals; exported as " + std::string(t.cents) +
                            ", so totals may differ from the program's by a cent");
  }
  // Size is an error only for hledger and beancount; a CSV export takes the figure as it is.
  if (options.format != ExportFormat::Csv && !ExportableCents(t.cents)) {
    plan.errors.push_back(Transaction(t.number) + ": amount " + text() +
                          " is too large to export (10000000000000 or more); correct it with "
                          "option 3 of the menu");
  }
}

// The date array starts zeroed, so a NUL first byte marks a transaction without a date. This
// relies on WriteIsoDate leaving that byte zero when it fails.
bool Dated(const ExportTransaction& t) { return t.date[0] != '\0'; }

// Gives every transaction its ISO date, or reports the undated ones.
void DateTransactions(const ExportOptions& options, ExportPlan& plan) {
  std::size_t undated = 0;
  for (ExportTransaction& t : plan.transactions) {
    if (!WriteIsoDate(FieldText(RecordOf(t), kDateField), t.date.data())) ++undated;
  }
  const ExportTransaction* previous = nullptr;  // the last dated transaction
  // The count is not lowered inside the loop: with no undated transaction the loop is skipped,
  // otherwise it visits them all to keep previous current.
  for (std::size_t i = 0; i < plan.transactions.size() && undated > 0; ++i) {
    ExportTransaction& t = plan.transactions[i];
    if (Dated(t)) {
      previous = &t;
      continue;
    }
    const std::string what = Transaction(t.number) + ": date " +
                             Quoted(t.Stored(&JournalRecord::date)) +
                             " is not a month/day/year date";
    if (!options.undatedAsPrevious) {
      plan.errors.push_back(what);
      continue;
    }
    std::string reason = "the previous transaction's date";
    if (previous != nullptr) {
      t.date = previous->date;
    } else {
      // Reached only before the first dated transaction. The search starts at i, past those
      // already filled in, so a borrowed date is not taken for a stored one: two undated
      // transactions before one of 2024-03-05 both get that date, and with none dated each gets
      // kNoDate.
      const auto next = std::find_if(plan.transactions.begin() + static_cast<std::ptrdiff_t>(i),
                                     plan.transactions.end(), Dated);
      const bool found = next != plan.transactions.end();
      std::memcpy(t.date.data(), found ? next->date.data() : kNoDate, kIsoDateWidth);
      reason = found ? "the next dated transaction's date" : "no transaction has a date";
    }
    plan.warnings.push_back(what + "; exported as " + std::string(t.Date()) + " (" + reason + ")");
  }
  if (undated > 0 && !options.undatedAsPrevious) {
    plan.errors.push_back(std::to_string(undated) +
                          (undated == 1 ? " transaction has no usable date: correct it"
                                        : " transactions have no usable date: correct them") +
                          " with option 3 of the menu, or give --undated-as-previous");
  }
  if (options.format != ExportFormat::Beancount) return;  // the one format that needs it
  const ExportTransaction* first = nullptr;
  for (const ExportTransaction& t : plan.transactions) {
    // ISO dates compare byte by byte in calendar order, 2023-12-31 before 2024-01-01. Filled-in
    // dates count too, but a date still zeroed must be passed over, as it would sort before every
    // real one.
    if (Dated(t) && (first == nullptr || t.date < first->date)) first = &t;
  }
  plan.firstDate = first != nullptr ? std::string(first->Date()) : kNoDate;
}

}  // namespace

std::string_view ExportTransaction::Stored(std::string JournalRecord::*member) const {
  // The member pointer identifies the field's entry in the table; a member that kJournalFields
  // does not list gives an empty view.
  for (const RecordField<JournalRecord>& field : kJournalFields) {
    if (field.member == member) return FieldText(RecordOf(*this), field);
  }
  return {};
}

ExportPlan PlanExport(const LedgerImage& ledger, const ExportOptions& options) {
  ExportPlan plan;
  plan.fileNumber = ledger.fileNumber;
  // A trailing part of a record does not count, as the ledger files treat it as not present.
  if (ledger.company.RecordsRead() > 0) {
    plan.companyName = CleanDescription(FieldText(ledger.company.RecordText(1), kCompanyNameField));
  }
  // The chart goes in before the journal is read, because AddNotInChart takes an empty slot to
  // mean that no account record holds the index.
  AddChart(ledger, options.format, plan);
  const std::size_t chart = plan.accounts.size();
  // CSV writes the stored date and description instead, so for it an unusable date is neither a
  // warning nor an error.
  const bool lines = options.format != ExportFormat::Csv;  // dated lines with descriptions
  const long records = ledger.journal.RecordsRead();
  plan.transactions.resize(static_cast<std::size_t>(records));
  std::string spare;  // a description that the cleaning changes
  for (long n = 1; n <= records; ++n) {
    const std::string_view record = ledger.journal.RecordText(n);
    ExportTransaction& t = plan.transactions[static_cast<std::size_t>(n - 1)];
    t.record = record.data();
    t.number = static_cast<int>(n);
    const std::string_view debit = FieldText(record, kDebitField);
    const std::string_view credit = FieldText(record, kCreditField);
    t.debit = static_cast<int>(AccountIndex(debit));
    t.credit = static_cast<int>(AccountIndex(credit));
    AddNotInChart(t.debit, debit, t.number, options.format, plan);
    AddNotInChart(t.credit, credit, t.number, options.format, plan);
    PlanAmount(t, options, plan);
    if (lines) {
      const std::string_view cleaned =
          CleanedDescription(FieldText(record, kDescriptionField), spare);
      // Only a view into spare is copied: the next record reuses spare, which would change the
      // text under earlier views.
      t.description = cleaned.data() == spare.data() ? plan.texts.Keep(cleaned) : cleaned;
    }
  }
  // Runs after the loop because an undated transaction may take the date of a later one.
  if (lines) DateTransactions(options, plan);
  // The accounts not in the chart follow the chart, by index.
  const auto notInChart = plan.accounts.begin() + static_cast<std::ptrdiff_t>(chart);
  const auto byIndex = [](const ExportAccount& a, const ExportAccount& b) {
    return a.index < b.index;
  };
  if (!std::is_sorted(notInChart, plan.accounts.end(), byIndex)) {
    // Each index occurs once here, so there are no ties. Sorting moves accounts, so their slots
    // are rewritten: with five chart accounts and the indices 9 and 4 found in that order, 4 moves
    // to position 5 and 9 to position 6.
    std::sort(notInChart, plan.accounts.end(), byIndex);
    for (std::size_t i = chart; i < plan.accounts.size(); ++i)
      plan.positions[ExportPlan::Slot(plan.accounts[i].index)] = static_cast<int>(i);
  }
  return plan;
}

}  // namespace tallymore
