// The "book" command: the whole of a ledger in one PDF document, for the owner to read or
// print: a title page (the company, the ledger's number, the date, and the period its journal
// covers), a contents page with the page numbers, the four graphs (graphs/GraphModel.h) one to
// a page, then the chart of accounts, the general journal, the account activity of every
// account, the accounts summary, the income statement and the balance sheet, each exactly as
// its hard copy prints: the same pages the pdf command makes of the printer bytes. The
// document has an outline entry for each part and the company as its author. The reports are
// made by their options (app/ReportCommand.h) and the document by the converter program
// (drawings/ConverterRun.h), which writes it under a temporary name and renames it.
//
//   tallymore book FILE_NUMBER --output FILE.pdf [--date DATE] [--paper letter|a4]
#pragma once

#include <string>

#include "books/CommandCall.h"
#include "books/LedgerImage.h"

namespace tallymore {

// The stream of the book the converter reads (pdf/BookDocument.h), headed by `date`.
std::string BookStream(const LedgerImage& image, const std::string& fileNumber,
                       const std::string& date);

// Runs the command with the converter beside the running program.
int RunBook(CommandCall& call);
// The same with the converter given.
int RunBook(CommandCall& call, const std::string& converter);

}  // namespace tallymore
