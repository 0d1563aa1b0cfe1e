/*
 * Writes a ledger of any chosen journal length by cycling through the sample's records, and checks
 * a page's table cells against the totals in a report's CSV.
 */
#include "web/ShopPages.h"

#include <gtest/gtest.h>

#include <vector>

#include "books/LedgerSnapshot.h"
#include "close/Sample.h"
#include "support/ToolTestSupport.h"
#include "web/CsvRows.h"

namespace tallymore::testing {

void WriteShopLedger(std::size_t transactions) {
  LedgerSnapshot sample = SampleLedger();
  sample.journal[0].description = "<script>X</script>";
  std::vector<JournalRecord> journal;
  // With a sample of n records, record n is the first again, so the markup description recurs
  // through a long journal.
  for (std::size_t i = 0; journal.size() < transactions; ++i)
    journal.push_back(sample.journal[i % sample.journal.size()]);
  WriteLedgerFiles("1", sample.company, sample.accounts, journal);
}

long Count(const std::string& text, const std::string& piece) {
  long n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
    ++n;
  return n;
}

void ExpectStatementTotals(const std::string& page, const std::string& statementsCsv) {
  long totals = 0;
  for (const CsvRow& row : CsvRows(statementsCsv)) {
    // Skips the header, whose fifth field is the word "total", and rows without a total.
    if (row.size() < 5 || row[4].empty() || row[4] == "total") continue;
    ++totals;
    EXPECT_NE(page.find("<td>" + row[2] + "</td><td class=\"n\">" + row[4] + "</td>"),
              std::string::npos)
        << row[2];
  }
  // Keeps an empty or cut CSV from passing with nothing compared.
  EXPECT_GE(totals, 6);
}

}  // namespace tallymore::testing
