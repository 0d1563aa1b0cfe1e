// ReportCsv turns the hard copy of a report back into CSV rows: one row per line item, read
// from the printed lines themselves (see app/PrintedLine.h), so that every row and figure is
// the report's own, rounded as the report rounds it. A header row names the columns; figures
// are plain decimals a spreadsheet can sum; texts are UTF-8 without their filling blanks, as
// the text form shows them (HardCopyLineText: a form feed of a stored text is \x0C).
// Rows follow RFC 4180 with CR LF line ends, as the export's CSV.
//
//   journal     transaction, date, description, amount, debit account, credit account
//   activity    account number, account name, transaction, date, description, debit, credit,
//               account total, status: a row per posting, then a total row per account
//   summary     account index, account name, debit, credit, debit - credit
//   statements  statement, section, name, amount, total: account lines (and the net income
//               carried into capital, in cents though the balance sheet writes it in full)
//               fill amount, total lines fill total, so each section's amounts sum to its
//               total
//   chart       sequence number, account number, account name, account type
#pragma once

#include <string>
#include <vector>

#include "app/ReportKind.h"

namespace tallymore {

// The CSV of a report from the lines of its hard copy (code page 437, as HardCopyLines gives
// them). False with `error` naming the line when a line is not what the report prints: its
// number among the lines given, and the transaction of a journal listing or posting line.
bool ReportCsv(ReportKind kind, const std::vector<std::string>& lines, std::string& csv,
               std::string& error);

}  // namespace tallymore
