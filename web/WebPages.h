// WebPages makes the pages of the web view from what the reports make of one reading of the
// ledger (LedgerTexts): the CSV of each report's hard copy, the graphs as SVG and the book.
// No page computes a figure of its own: each table is the rows of its report's CSV, each
// total the report's total, so a page shows the report's figures to the cent. Every text
// from the ledger is escaped (base/MarkupText.h); the pages use no script, no inline style and
// no resource but the stylesheet, so that the Content-Security-Policy can forbid the rest.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "web/WebRequest.h"

namespace tallymore {

// A text made when it is first asked for, once, by whichever thread asks first: a page needs
// only its own report, so a new reading of the files costs only the reports asked for.
class LazyText {
 public:
  LazyText() = default;
  explicit LazyText(std::function<std::string()> make);
  LazyText& operator=(std::string text);  // a text already made
  const std::string& operator()() const;

 private:
  struct Shared {
    std::once_flag once;
    std::function<std::string()> make;
    std::string text;
  };
  std::shared_ptr<Shared> shared_;
};

// What the reports make of one reading of the ledger, texts in UTF-8.
struct LedgerTexts {
  std::string fileNumber;  // as the files are named
  std::string company;
  std::string period;  // "01/02/26 TO 03/30/26", or empty
  LazyText journalCsv, chartCsv, summaryCsv, statementsCsv;
  LazyText graphs[4];  // the SVG of each graph, in the graph command's order
  // The activity CSV of the account with the number as the chart holds it (two digits), or
  // nothing when no account has it.
  std::function<std::optional<std::string>(const std::string& account)> activityCsv;
  // The book as the book command makes it; empty when it could not be made.
  std::function<std::string()> book;
};

struct WebResponse {
  int status = 200;
  std::string contentType = "text/html; charset=utf-8";
  std::string body;
};

inline constexpr long kJournalRowsPerPage = 100;

// The response to `target`, made from `texts`.
WebResponse WebPageFor(const WebTarget& target, const LedgerTexts& texts);

// The response for a status without a page of its own (404, 405, 421, 400).
WebResponse WebErrorPage(int status);

}  // namespace tallymore
