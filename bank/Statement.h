// A bank statement read through CSV rules: the rows of a bank's CSV export, each turned by the
// rules into what one journal transaction is made from. The rules are hledger's CSV rules
// (skip, fields, separator, date-format, decimal-mark, newest-first, field assignments with
// %name and %N, if blocks and if tables, include, ...), read as hledger 1.25 reads them, so a
// rules file kept for hledger works unchanged. Reading never writes anything.
//
// The reader promises: every row of the CSV either becomes a StatementRow or is refused with
// its physical line number and the reason (a date that does not parse, an amount that does
// not, a row no rule gives an account2, ...); a rules file that cannot be used is refused
// whole with the line of the rule at fault; any bytes in either file give a clear refusal,
// never a crash or a hang. What the rules name but the journal cannot hold (code, comment,
// status, ...) is said once in `notes`.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "storage/FileOps.h"

namespace tallymore {

struct StatementDate {
  int year = 0;  // four digits, as read (two-digit years by the date-format's %y rule)
  int month = 0;
  int day = 0;
};

struct StatementRow {
  long line = 0;  // the CSV's physical line where the row's record starts (from 1)
  StatementDate date;
  std::string description;  // UTF-8, as the rules make it (not yet cut to a field)
  // The amount of account1's posting in cents: positive when account1 (the bank's account) is
  // debited, negative when it is credited. A digit past the cents is refused by the reader.
  long long cents = 0;
  std::string account1;  // as the rules write them: an account number, name or hledger name
  std::string account2;
  // The balance field of the row, when the rules assign one (balance or balance1), in cents,
  // as the bank states the balance of account1 after the row.
  std::optional<long long> balanceCents;
  // The currency symbol or code the amount carried ("$", "EUR", from the currency rule or the
  // field itself), "" when none.
  std::string currency;
};

struct RowRefusal {
  long line = 0;
  std::string reason;
};

struct Statement {
  // In the order `hledger print` shows them: by date, rows of one date in the file's order
  // (a newest-first file reversed first).
  std::vector<StatementRow> rows;
  std::vector<RowRefusal> refused;
  // Each rule the journal cannot hold, said once ("the rules assign comment, which a
  // transaction of this ledger cannot hold").
  std::vector<std::string> notes;
};

// Reads `csvPath` by the rules of `rulesPath`. False with `error` (naming the rules file and
// the line of the rule at fault, or the file that cannot be read) when the rules or a file
// cannot be used at all, or when the statement holds more than `mostRows` rows (read or
// refused): the reading stops at the first row past them, so a statement larger than a
// journal can take is never held whole. Otherwise true, with every row in `out.rows` or
// `out.refused`.
bool ReadStatement(FileOps& ops, const std::string& csvPath, const std::string& rulesPath,
                   Statement& out, std::string& error,
                   std::size_t mostRows = static_cast<std::size_t>(-1));

}  // namespace tallymore
