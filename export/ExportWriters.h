// The three export formats, each written from an ExportPlan without errors: an hledger
// journal (which ledger reads too), a beancount file, and CSV with one row per journal record.
#pragma once

#include <string>

#include "export/ExportPlan.h"

namespace tallymore {

// Account declarations, then one transaction per journal record in transaction-number order:
// "DATE (NUMBER) DESCRIPTION" and the debit and the credit posting, each with its amount in
// two decimals and the commodity options.currency (declared once with its display format).
std::string WriteHledger(const ExportPlan& plan, const ExportOptions& options);

// The operating currency, one "open" per account dated on the first transaction date, then
// one "*" transaction per journal record with its number as metadata.
std::string WriteBeancount(const ExportPlan& plan, const ExportOptions& options);

// A header row and one row per journal record, CRLF line ends (RFC 4180): transaction number, date,
// description and amount text as stored (trailing blanks removed, code page 437 as UTF-8),
// the amount's value in two decimals, and each account number with its chart name
// ("*NOT IN CHART*" when no account record holds its index). A text cell a spreadsheet would
// take for a formula gets a leading apostrophe (InertCell).
std::string WriteCsv(const ExportPlan& plan);

}  // namespace tallymore
