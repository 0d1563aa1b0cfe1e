// The three export formats, each written from an ExportPlan without errors, made for it:
// - hledger (which ledger reads too): account declarations, then one transaction per journal
//   record in transaction-number order, "DATE (NUMBER) DESCRIPTION" and the debit and the
//   credit posting, each with its amount in two decimals and the commodity options.currency
//   (declared once with its display format);
// - beancount: the operating currency, one "open" per account dated on the first transaction
//   date, then one "*" transaction per journal record with its number as metadata;
// - CSV: a header row and one row per journal record, CRLF line ends (RFC 4180): transaction
//   number, date, description and amount text as stored (trailing blanks removed, code page
//   437 as UTF-8), the amount's value in two decimals, and each account number with its chart
//   name ("*NOT IN CHART*" when no account record holds its index). A text cell a spreadsheet
//   would take for a formula gets a leading apostrophe (InertCell).
// In hledger and beancount the posting amounts stand right-aligned in one column after the
// widest account name.
#pragma once

#include "export/ExportOutput.h"
#include "export/ExportPlan.h"

namespace tallymore {

// Writes the plan in options.format (the format it was made for) to `sink`, a piece at a
// time (export/ExportOutput.h).
void WriteExport(const ExportPlan& plan, const ExportOptions& options,
                 const ExportOutput::Sink& sink);

}  // namespace tallymore
