// What the web view's tests share: the sample shop ledger they serve, and the checks of what a
// page shows against the reports.
#pragma once

#include <cstddef>
#include <string>

namespace tallymore::testing {

// The sample ledger with its first description a piece of markup and its journal repeated to
// `transactions` records, as ledger 1 of the current folder.
void WriteShopLedger(std::size_t transactions);

// How many times `piece` stands in `text`.
long Count(const std::string& text, const std::string& piece);

// Expects `page` (the home page's HTML or its DOM) to show every total of the statements'
// CSV (`statementsCsv`, as `report statements --format csv` gives it) in its row; at least six.
void ExpectStatementTotals(const std::string& page, const std::string& statementsCsv);

}  // namespace tallymore::testing
