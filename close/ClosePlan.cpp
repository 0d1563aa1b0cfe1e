/*
 * Works out the contents of a new ledger from the image of an old one, without touching a file.
 * Planner::Run copies the chart, posts the journal into one balance per account index, refuses
 * what cannot be carried, picks the capital account and turns the other balances into opening
 * transactions against it. Balances are debit minus credit throughout, so a credit balance is
 * negative. The steps share plan_, chart_, holders_ and balances_ and must run in that order; a
 * plan with errors may be partly filled, so callers look at errors first.
 */
#include "close/ClosePlan.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "base/AccountIndex.h"
#include "base/NumberForms.h"
#include "books/ExportRules.h"
#include "books/ShownText.h"

namespace tallymore {

namespace {

bool IsStatementType(const std::string& type) {
  return type == "A" || type == "L" || type == "C" || type == "R" || type == "E";
}
// The types whose balances go on into the new ledger; R and E are left out, so those accounts
// start at zero.
bool IsBalanceSheetType(const std::string& type) {
  return type == "A" || type == "L" || type == "C";
}

// The rounded figure of a balance in cents, as the pictures lay it out; nothing when it is
// too large to be carried to the cent.
std::optional<long long> CentsOf(double balance) {
  if (!ExportableAmount(balance)) return std::nullopt;
  const std::string text = CentsText(balance);  // "-1234.56"
  // Leaving out the point turns the printed text into whole cents: "-1234.56" gives the digits
  // 123456, and the sign is put back at the end for -123456. Working from the text keeps the
  // rounding the same as the printed figure's.
  std::string digits;
  for (char c : text) {
    if (c >= '0' && c <= '9') digits += c;
  }
  const long long cents = std::atoll(digits.c_str());
  return text.starts_with('-') ? -cents : cents;
}

// An account as the refusals name it: number and name, control bytes escaped.
std::string AccountLabel(const AccountRecord& a) {
  return ShownField(a.accountNumber) + " " + ShownField(a.accountName);
}

// Debit total minus credit total of every account index, as the posting pass leaves them.
std::map<long, double> PostedBalances(const LedgerImage& old) {
  // Sums are kept by index, not by account, so account numbers that share an index fall into one
  // balance. Amounts are added unrounded.
  std::map<long, double> debit, credit;
  for (long t = 1; t <= old.journal.RecordsRead(); ++t) {
    const JournalRecord r = JournalRecord::Decode(old.journal.Record(t));
    const double amount = NumericValue(r.amount);
    const long c = AccountIndex(r.creditAccount);
    const long d = AccountIndex(r.debitAccount);
    // Indices beyond those a two-character number can have are posted nowhere.
    if (c >= kLowestAccountIndex && c <= kHighestAccountIndex) credit[c] += amount;
    // Each side is tested by itself, so an index out of range on one side does not keep the other
    // from being posted.
    if (d >= kLowestAccountIndex && d <= kHighestAccountIndex) debit[d] += amount;
  }
  std::map<long, double> balances;
  for (const auto& [k, total] : debit) balances[k] = total;
  // The bare operator[] makes a zero entry for an index that has credits but no debits, so the
  // next loop reaches every index posted on either side.
  for (const auto& [k, total] : credit) balances[k];
  for (auto& [k, balance] : balances) {
    const auto d = debit.find(k);
    const auto c = credit.find(k);
    // A side without postings counts as zero: credits of 50.00 and no debits give -50.00.
    balance = (d == debit.end() ? 0.0 : d->second) - (c == credit.end() ? 0.0 : c->second);
  }
  return balances;
}

// Holds references to the image and the options, so both must outlive it. Run fills the members
// once and is meant for a single call.
class Planner {
 public:
  Planner(const LedgerImage& old, const CloseOptions& options) : old_(old), options_(options) {}

  ClosePlan Run() {
    for (long n = 1; n <= old_.accounts.RecordsRead(); ++n) {
      // The raw bytes go into the new ledger while the decoded copy serves the checks, so the
      // account records pass over unchanged. Sequence number n is chart_[n - 1] from here on.
      plan_.accounts.push_back(old_.accounts.Record(n));
      chart_.push_back(AccountRecord::Decode(plan_.accounts.back()));
      holders_[AccountIndex(chart_.back().accountNumber)].push_back(n);
    }
    // A cut-off record matters only while it falls within the first kMostAccounts.
    if (old_.accounts.PartialBytes() > 0 && old_.accounts.WholeRecords() < kMostAccounts) {
      RefuseFault("account record " + std::to_string(old_.accounts.WholeRecords() + 1) +
                  " is cut short; the balance sheet reads it and the new ledger could not");
    }
    balances_ = PostedBalances(old_);
    // Both checks run before errors is looked at, so one refusal can list bad balances and a
    // capital problem together. Carry relies on both having found nothing.
    CheckBalances();
    ChooseCapital();
    if (!plan_.errors.empty()) return plan_;
    Carry();
    if (!plan_.errors.empty()) return plan_;
    WriteRecords();
    return plan_;
  }

 private:
  // Records a reason without blaming OLD's records; RefuseFault also sets ledgerFaults, on which
  // RunClose adds its hint about the check command.
  void Refuse(const std::string& why) { plan_.errors.push_back(why); }
  void RefuseFault(const std::string& why) {
    plan_.errors.push_back(why);
    plan_.ledgerFaults = true;
  }

  // An index without postings has a zero balance. The result is empty only for a balance that
  // CheckBalances has refused, so the value_or(0) put on it in Carry hides nothing.
  std::optional<long long> Figure(long index) {
    const auto found = balances_.find(index);
    return CentsOf(found == balances_.end() ? 0.0 : found->second);
  }

  // Every index with a balance must belong to exactly one account of a statement type.
  void CheckBalances() {
    for (const auto& [index, balance] : balances_) {
      const std::optional<long long> cents = CentsOf(balance);
      if (!cents) {
        RefuseFault("the balance of account index " + std::to_string(index) +
                    " is too large to be carried to the cent (" +
                    NumberText(balance, NumberKind::Double).substr(balance < 0 ? 0 : 1) + ")");
        continue;
      }
      // Tested after rounding, so a remainder of 0.004 on an index without an account does not
      // stop the close.
      if (*cents == 0) continue;
      const auto holders = holders_.find(index);
      const std::string what = "account index " + std::to_string(index) + " has the balance " +
                               CentsAmount(*cents) + " but ";
      if (holders == holders_.end()) {
        RefuseFault(what + "no account of the chart holds it");
      } else if (holders->second.size() > 1) {
        RefuseFault(what + "several accounts share it (sequence numbers " +
                    Sequences(holders->second) + ")");
      } else if (!IsStatementType(chart_[holders->second.front() - 1].accountType)) {
        const AccountRecord& a = chart_[holders->second.front() - 1];
        RefuseFault(what + "its account " + AccountLabel(a) + " has the type \"" +
                    ShownField(a.accountType) + "\", not A, L, C, R or E");
      }
    }
  }

  static std::string Sequences(const std::vector<long>& sequences) {
    std::string out;
    for (long n : sequences) out += (out.empty() ? "" : ", ") + std::to_string(n);
    return out;
  }

  // Sets capitalSequence and capital, or records why it cannot. A given --capital is looked up
  // even when the chart has just one capital account.
  void ChooseCapital() {
    std::vector<long> capitals;
    for (long n = 1; n <= static_cast<long>(chart_.size()); ++n) {
      if (chart_[n - 1].accountType == "C") capitals.push_back(n);
    }
    if (options_.capital) {
      const double wanted = NumericValue(*options_.capital);
      for (long n = 1; n <= static_cast<long>(chart_.size()); ++n) {
        // The first account with the number's value, as the lookups find it.
        if (NumericValue(chart_[n - 1].accountNumber) != wanted) continue;
        // The search stops at the first match whatever its type, so a later type C account of the
        // same number is not tried.
        if (chart_[n - 1].accountType != "C") {
          Refuse("account " + AccountLabel(chart_[n - 1]) + " has the type \"" +
                 ShownField(chart_[n - 1].accountType) +
                 "\"; --capital must name a capital account (type C)");
          return;
        }
        plan_.capitalSequence = n;
        break;
      }
      // Sequence numbers start at 1, so 0 means that the loop found no match.
      if (plan_.capitalSequence == 0) {
        Refuse("no account of the chart has the number " + *options_.capital);
        return;
      }
    } else if (capitals.empty()) {
      Refuse("the chart has no capital account (type C) to take the net income");
      return;
    } else if (capitals.size() > 1) {
      std::string names;
      for (long n : capitals) names += (names.empty() ? "" : ", ") + AccountLabel(chart_[n - 1]);
      Refuse("the chart has " + std::to_string(capitals.size()) + " capital accounts (type C): " +
             names + "; name the one that takes the net income with --capital NUMBER");
      return;
    } else {
      plan_.capitalSequence = capitals.front();
    }
    plan_.capital = chart_[plan_.capitalSequence - 1];
  }

  // One carried balance per balance sheet account, in chart order; the net income as the
  // income statement totals it.
  void Carry() {
    const long capitalIndex = AccountIndex(plan_.capital.accountNumber);
    // Take balances of 100.00 for cash, -40.00 for a loan, -50.00 for capital, -20.00 for revenue
    // and 10.00 for expenses. Cash and loan are carried, carriedTotal is 10000 - 4000 = 6000
    // cents, and capital goes from 50.00 to 60.00, the net income being 20.00 - 10.00.
    long long carriedTotal = 0;
    double revenueTotal = 0, expenseTotal = 0;
    for (long n = 1; n <= static_cast<long>(chart_.size()); ++n) {
      const AccountRecord& a = chart_[n - 1];
      const long index = AccountIndex(a.accountNumber);
      const auto balance = balances_.find(index);
      // Subtracting turns the credit balance of a revenue account into a positive total. Both
      // totals stay unrounded until their difference is taken.
      if (balance != balances_.end() && a.accountType == "R") revenueTotal -= balance->second;
      if (balance != balances_.end() && a.accountType == "E") expenseTotal += balance->second;
      const long long cents = Figure(index).value_or(0);
      if (!IsBalanceSheetType(a.accountType) || cents == 0) continue;
      // Capital is the other side of every opening transaction, so its own balance gets none; it
      // is kept, with the sign turned, for the report.
      if (index == capitalIndex) {
        plan_.capitalBeforeCents = -cents;
        continue;
      }
      plan_.carried.push_back({n, a, cents});
      carriedTotal += cents;
    }
    // The capital account balances every carried figure.
    plan_.capitalAfterCents = carriedTotal;
    // Net income is for the report alone; no opening transaction is made from it, as capital
    // receives it through the carried balances.
    plan_.netIncomeCents = CentsOf(revenueTotal - expenseTotal).value_or(0);
  }

  void WriteRecords() {
    for (const CarriedBalance& c : plan_.carried) {
      // A debit balance is debited to its account and credited to capital; a credit balance
      // the other way round. Amounts too wide for the ten characters go in several parts.
      long long left = c.cents < 0 ? -c.cents : c.cents;
      while (left > 0) {
        // A balance of two and a half times kLargestOpeningCents becomes three records: two at the
        // limit and one with the remaining half.
        const long long part = left < kLargestOpeningCents ? left : kLargestOpeningCents;
        left -= part;
        JournalRecord r;
        r.date = options_.date;
        r.description = kOpeningDescription;
        r.amount = CentsAmount(part);
        r.debitAccount = c.cents > 0 ? c.account.accountNumber : plan_.capital.accountNumber;
        r.creditAccount = c.cents > 0 ? plan_.capital.accountNumber : c.account.accountNumber;
        plan_.journal.push_back(r);
      }
    }
    const long count = static_cast<long>(plan_.journal.size());
    // Tested after the loop so that the message can give the full number needed.
    if (count > kMostTransactions) {
      Refuse("the balances need " + std::to_string(count) +
             " opening transactions, more than the " + std::to_string(kMostTransactions) +
             " a journal holds");
      return;
    }
    const RecordBytes company =
        old_.company.bytes.size() >= kRecordSize ? old_.company.Record(1) : PaddedCompany();
    // The name comes from OLD, but the count is that of the opening transactions just made, so
    // that it agrees with the new journal.
    plan_.company.companyName = CompanyRecord::Decode(company).companyName;
    plan_.company.lastTransactionNumber = NumberText(count, NumberKind::Single);
  }

  // A company record cut short reads with its missing bytes as zeros.
  RecordBytes PaddedCompany() const {
    // Called only when the file has fewer than kRecordSize bytes; a longer one would be copied
    // past the end of the array. An empty file gives all zeros.
    RecordBytes bytes{};
    std::copy(old_.company.bytes.begin(), old_.company.bytes.end(), bytes.begin());
    return bytes;
  }

  const LedgerImage& old_;
  const CloseOptions& options_;
  ClosePlan plan_;
  std::vector<AccountRecord> chart_;           // account records 1 up to kMostAccounts
  std::map<long, std::vector<long>> holders_;  // account index -> sequence numbers
  std::map<long, double> balances_;            // account index -> posted balance
};

}  // namespace

std::string CentsAmount(long long cents) {
  const long long magnitude = cents < 0 ? -cents : cents;
  char text[48];
  // The sign is printed apart from the whole units, because -5 / 100 is 0 and would lose it: -5
  // cents gives "-0.05".
  std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "", magnitude / 100,
                magnitude % 100);
  return text;
}

ClosePlan PlanClose(const LedgerImage& old, const CloseOptions& options) {
  return Planner(old, options).Run();
}

}  // namespace tallymore
