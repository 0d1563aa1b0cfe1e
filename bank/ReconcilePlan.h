// ReconcilePlan holds an account of the books against a bank statement. Each statement row
// of the period is matched to a journal transaction on the account with the same amount on
// the same side and a date at most kMatchDays away; each transaction matches one row at
// most, the pairs nearest in date first (then the earlier line, then the lower transaction
// number). What no transaction matches is missing from the books; a transaction on the
// account dated in the period that no row matches is outstanding (a cheque the bank has not
// paid yet).
//
// Figures are as the balance sheet shows the account: an asset or expense debit-positive, a
// liability, capital or revenue account turned, so that a liability owed is positive. The
// book balance is the account's postings dated through the period's end, each amount read
// and rounded to cents as the posting pass reads it, joined to the account by its account
// index. Statement balance = book balance - outstanding + missing when everything is
// explained; what is not is the unexplained difference. The account reconciles when no row
// is missing and, with a closing balance known, nothing is unexplained.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bank/ChartAccounts.h"
#include "bank/Statement.h"
#include "bank/StatementLedger.h"

namespace tallymore {

inline constexpr long kMatchDays = 5;

struct ReconcileOptions {
  std::optional<std::string> from, through;  // YYYY-MM-DD
  std::optional<long long> closingCents;     // as the balance sheet shows the account
};

struct ReconciledRow {
  long line = 0;
  std::string isoDate;
  std::string description;  // UTF-8
  long long cents = 0;      // shown figure of its posting on the account
  long transaction = 0;     // the matched transaction, 0 when missing
};

struct OutstandingTransaction {
  long number = 0;
  std::string isoDate;
  std::string description;  // UTF-8
  long long cents = 0;      // shown figure of its posting on the account
};

struct ReconcilePlan {
  std::string from, through;  // the period, YYYY-MM-DD ("" when the statement has no row)
  std::optional<long long> closingCents;
  long long bookCents = 0;
  std::vector<ReconciledRow> rows;  // the statement's rows of the period, in its order
  std::vector<OutstandingTransaction> outstanding;  // by transaction number
  long missingRows = 0;
  long long missingCents = 0, outstandingCents = 0;

  // closing - book; and what missing and outstanding leave of it (closing known).
  long long DifferenceCents() const { return closingCents.value_or(0) - bookCents; }
  long long UnexplainedCents() const { return DifferenceCents() - missingCents + outstandingCents; }
  bool Reconciles() const { return missingRows == 0 && (!closingCents || UnexplainedCents() == 0); }
};

ReconcilePlan PlanReconcile(const StatementLedger& ledger, const ChartAccount& account,
                            const Statement& statement, const ReconcileOptions& options);

// Days between two YYYY-MM-DD dates, b - a.
long DaysBetween(const std::string& a, const std::string& b);

}  // namespace tallymore
