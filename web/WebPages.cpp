/*
 * Builds the response for a page that has already been recognised. WebPageFor picks the page and
 * asks for the texts it needs; the CSV among them is split by CsvRows, turned into table rows with
 * the cells escaped, and wrapped by Frame in the common head and navigation. The figures are
 * copied from the CSV as text and never recomputed. LazyText is the state shared between requests:
 * it makes a text on first use and keeps it.
 */
#include "web/WebPages.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "base/MarkupText.h"
#include "web/CsvRows.h"

namespace tallymore {

namespace {

constexpr const char* kStyle =
    "body{font-family:sans-serif;margin:1em 2em;color:#222}\n"
    "nav a{margin-right:1em}\n"
    "table{border-collapse:collapse;margin:1em 0}\n"
    "th,td{padding:2px 8px;border-bottom:1px solid #ddd;text-align:left}\n"
    "td.n,th.n{text-align:right;font-variant-numeric:tabular-nums}\n"
    "tr.total td{font-weight:bold;border-top:1px solid #888}\n"
    "svg{max-width:100%;height:auto;display:block;margin:1em 0}\n"
    "form label{margin-right:1em}\n";

// The title and the company name are escaped here, but body is inserted as it is, so a caller must
// pass finished markup with its own texts escaped.
std::string Frame(const LedgerTexts& texts, const std::string& title, const std::string& body) {
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<link rel=\"stylesheet\" href=\"/tallymore.css\"><title>";
  page += MarkupEscape(title + " - " + texts.company);
  page +=
      "</title></head><body>\n<nav><a href=\"/\">Books</a><a href=\"/journal\">Journal</a>"
      "<a href=\"/accounts\">Accounts</a><a href=\"/summary\">Summary</a>"
      "<a href=\"/statements\">Statements</a><a href=\"/book.pdf\">Book (PDF)</a>"
      "<a href=\"/journal.csv\">Journal (CSV)</a></nav>\n<h1>";
  page += MarkupEscape(texts.company) + "</h1>\n<h2>" + MarkupEscape(title) + "</h2>\n";
  return page + body + "</body></html>\n";
}

// A figure column of a report's CSV: written to the right.
bool Figure(std::string_view text) {
  // Goes by the characters alone: -12.50 and an account number 10 count as figures, while 01/02/26
  // does not because of its slashes. An empty field is no figure.
  if (text.empty()) return false;
  for (const char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
  return true;
}

std::string Cell(const std::string& text, bool figure) {
  return std::string(figure ? "<td class=\"n\">" : "<td>") + MarkupEscape(text) + "</td>";
}

std::string HeaderRow(const CsvRow& header) {
  std::string row = "<tr>";
  for (const std::string& name : header) row += "<th>" + MarkupEscape(name) + "</th>";
  return row + "</tr>\n";
}

// The alignment is decided cell by cell, not by column. rowClass is written unescaped, so it has
// to be a fixed name.
std::string Row(const CsvRow& fields, const std::string& rowClass = "") {
  std::string row = rowClass.empty() ? "<tr>" : "<tr class=\"" + rowClass + "\">";
  for (const std::string& field : fields) row += Cell(field, Figure(field));
  return row + "</tr>\n";
}

// The whole CSV as a table, the rows whose column `totalColumn` is filled marked as totals.
std::string Table(const std::vector<CsvRow>& rows, std::size_t totalColumn, const char* id) {
  if (rows.empty()) return "<p>No lines.</p>\n";
  std::string table = std::string("<table id=\"") + id + "\">\n" + HeaderRow(rows[0]);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    // The width is compared first, so a short row is never read past its end. A totalColumn beyond
    // every row's width marks no totals at all.
    const bool total = totalColumn < rows[i].size() && !rows[i][totalColumn].empty();
    table += Row(rows[i], total ? "total" : "");
  }
  return table + "</table>\n";
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The account numbers as the pages compare them: their numeric value.
long AccountValue(const std::string& text) {
  // The numeric value makes 07 and 7 the same account. Empty text, or text with any other
  // character than a digit, gives -1, which no number can have.
  long value = 0;
  for (const char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    value = value * 10 + (c - '0');
  }
  return text.empty() ? -1 : value;
}

// A row has to pass each filter that is set; with none set, every row of at least six fields is
// kept.
bool Keeps(const JournalFilter& filter, const CsvRow& row) {
  // transaction, date, description, amount, debit account, credit account
  if (row.size() < 6) return false;
  if (filter.from || filter.through) {
    const std::optional<long> key = DateKey(row[1]);
    if (!key) return false;  // a date the exports cannot read falls outside every period
    // Both ends of the period are included: from 01/02/26 has the key 20260102 and keeps a row of
    // that same day.
    if (filter.from && *key < filter.fromKey) return false;
    if (filter.through && *key > filter.throughKey) return false;
  }
  if (filter.account) {
    const long wanted = AccountValue(*filter.account);
    // The account may stand on either side of the transaction.
    if (AccountValue(row[4]) != wanted && AccountValue(row[5]) != wanted) return false;
  }
  // Finds the text anywhere in the description, whatever the letter case.
  if (filter.text && Lower(row[2]).find(Lower(*filter.text)) == std::string::npos) return false;
  return true;
}

std::string FilterForm(const JournalFilter& f) {
  // Puts the current filter back into the form's fields, escaped for the attribute; a filter that
  // is not set gives an empty field. The page is not among the fields, so a new search starts
  // without one.
  const auto field = [](const char* name, const char* label, const std::optional<std::string>& v) {
    return std::string("<label>") + label + " <input name=\"" + name + "\" value=\"" +
           MarkupEscape(v.value_or("")) + "\" size=\"10\"></label>";
  };
  return "<form method=\"get\" action=\"/journal\">" + field("from", "From", f.from) +
         field("through", "Through", f.through) + field("account", "Account", f.account) +
         field("text", "Text", f.text) + "<button type=\"submit\">Show</button></form>\n";
}

std::string JournalPage(const JournalFilter& filter, const LedgerTexts& texts) {
  const std::vector<CsvRow> rows = CsvRows(texts.journalCsv());
  // Holds pointers into rows, which must therefore stay unchanged until the table is written.
  std::vector<const CsvRow*> kept;
  // Starts at 1 because row 0 is the header.
  for (std::size_t i = 1; i < rows.size(); ++i)
    if (Keeps(filter, rows[i])) kept.push_back(&rows[i]);
  // Rounds up: with 50 rows to a page, 101 kept rows would give (101 + 49) / 50 = 3 pages. No kept
  // rows still make one page, so that the text never says page 1 of 0.
  const long pages = std::max<long>(
      1, (static_cast<long>(kept.size()) + kJournalRowsPerPage - 1) / kJournalRowsPerPage);
  std::string body = FilterForm(filter);
  body += "<p>" + std::to_string(kept.size()) + " transactions, page " +
          std::to_string(filter.page) + " of " + std::to_string(pages) + "</p>\n";
  body += "<table id=\"journal\">\n";
  if (!rows.empty()) body += HeaderRow(rows[0]);
  // Page 1 starts at row 0 and page 2 one page length later. A page past the last one is no error:
  // the loop ends at once and the table has only its header.
  const long first = (filter.page - 1) * kJournalRowsPerPage;
  for (long i = first; i < first + kJournalRowsPerPage && i < static_cast<long>(kept.size()); ++i)
    body += Row(*kept[static_cast<std::size_t>(i)]);
  body += "</table>\n<p>";
  // The query is escaped twice for two readers: QueryForPage makes it fit a URL, and MarkupEscape
  // then writes the & between its parameters as a reference for the attribute.
  if (filter.page > 1)
    body += "<a rel=\"prev\" href=\"/journal?" +
            MarkupEscape(filter.QueryForPage(filter.page - 1)) + "\">Previous page</a> ";
  if (filter.page < pages)
    body += "<a rel=\"next\" href=\"/journal?" +
            MarkupEscape(filter.QueryForPage(filter.page + 1)) + "\">Next page</a>";
  body += "</p>\n";
  return Frame(texts, "General journal", body);
}

// The balance of each account as the accounts summary signs it, by account number value.
std::optional<std::string> SummaryBalance(const std::vector<CsvRow>& summary, long account) {
  // Matches by number value in column 0 and returns column 4 of the first match as text.
  for (std::size_t i = 1; i < summary.size(); ++i)
    if (summary[i].size() >= 5 && AccountValue(summary[i][0]) == account) return summary[i][4];
  return std::nullopt;
}

std::string AccountsPage(const LedgerTexts& texts) {
  const std::vector<CsvRow> chart = CsvRows(texts.chartCsv());
  // The chart gives the rows and their order, the summary only the balances.
  const std::vector<CsvRow> summary = CsvRows(texts.summaryCsv());
  std::string body =
      "<table id=\"accounts\">\n<tr><th>account number</th><th>account name</th>"
      "<th>account type</th><th class=\"n\">balance</th></tr>\n";
  for (std::size_t i = 1; i < chart.size(); ++i) {
    const CsvRow& row = chart[i];  // sequence number, account number, account name, type
    if (row.size() < 4) continue;
    // An account that the summary does not list keeps its row, with an empty balance.
    const std::string balance = SummaryBalance(summary, AccountValue(row[1])).value_or("");
    body += "<tr><td><a href=\"/accounts/" + MarkupEscape(row[1]) + "\">" + MarkupEscape(row[1]) +
            "</a></td>" + Cell(row[2], false) + Cell(row[3], false) + Cell(balance, true) +
            "</tr>\n";
  }
  return Frame(texts, "Chart of accounts", body + "</table>\n");
}

std::string HomePage(const LedgerTexts& texts) {
  std::string body = "<p id=\"period\">" + MarkupEscape(texts.period) + "</p>\n";
  // Every total of the statements: the lines that fill the total column.
  const std::vector<CsvRow> rows = CsvRows(texts.statementsCsv());
  body +=
      "<table id=\"totals\">\n<tr><th>statement</th><th>total</th><th class=\"n\">amount</th>"
      "</tr>\n";
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const CsvRow& row = rows[i];  // statement, section, name, amount, total
    // Only rows with a filled total column are shown; the single accounts of the statements leave
    // it empty.
    if (row.size() < 5 || row[4].empty()) continue;
    body += "<tr>" + Cell(row[0], false) + Cell(row[2], false) + Cell(row[4], true) + "</tr>\n";
  }
  body += "</table>\n";
  for (const LazyText& graph : texts.graphs) {
    const std::string& svg = graph();
    // The SVG document without its XML declaration, inline.
    const std::size_t start = svg.find("<svg");
    // A graph without an svg element leaves an empty figure, and the other graphs still show.
    body += "<figure>" + (start == std::string::npos ? "" : svg.substr(start)) + "</figure>\n";
  }
  return Frame(texts, "Books of ledger " + texts.fileNumber, body);
}

}  // namespace

// Only stores the function. The text is made at the first call, so a page that does not use it
// costs nothing.
LazyText::LazyText(std::function<std::string()> make) : shared_(std::make_shared<Shared>()) {
  shared_->make = std::move(make);
}

// Takes a new Shared instead of changing the present one, since a once_flag cannot be reset.
// Whoever still holds the earlier Shared keeps its text.
LazyText& LazyText::operator=(std::string text) {
  shared_ = std::make_shared<Shared>();
  shared_->make = [text = std::move(text)] { return text; };
  return *this;
}

const std::string& LazyText::operator()() const {
  // Static, so that the reference returned for a LazyText without a function stays valid after the
  // call.
  static const std::string kNone;
  if (!shared_) return kNone;
  // Of several threads asking at once, one makes the text and the others wait for it. If make
  // throws, the flag stays unset and the next call tries again.
  std::call_once(shared_->once, [this] { shared_->text = shared_->make(); });
  return shared_->text;
}

// Needs no ledger texts, so it can answer when those are not at hand. A status not listed keeps
// its number but gets the words for 500.
WebResponse WebErrorPage(int status) {
  const char* text = status == 404   ? "Not Found"
                     : status == 405 ? "Method Not Allowed"
                     : status == 421 ? "Misdirected Request"
                     : status == 400 ? "Bad Request"
                                     : "Internal Server Error";
  return {status, "text/html; charset=utf-8",
          "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>" +
              std::to_string(status) + " " + text + "</title></head><body><h1>" +
              std::to_string(status) + " " + text + "</h1></body></html>\n"};
}

WebResponse WebPageFor(const WebTarget& target, const LedgerTexts& texts) {
  switch (target.page) {
    case WebPage::kHome:
      return {200, "text/html; charset=utf-8", HomePage(texts)};
    case WebPage::kJournal:
      return {200, "text/html; charset=utf-8", JournalPage(target.filter, texts)};
    case WebPage::kAccounts:
      return {200, "text/html; charset=utf-8", AccountsPage(texts)};
    case WebPage::kAccount: {
      // No value means that the account has no activity to show, so a well-formed number can still
      // end in a 404.
      const std::optional<std::string> csv = texts.activityCsv(target.account);
      if (!csv) return WebErrorPage(404);
      return {
          200, "text/html; charset=utf-8",
          Frame(texts, "Account activity " + target.account, Table(CsvRows(*csv), 7, "activity"))};
    }
    // The 99 lies beyond the columns of the summary, so none of its rows is marked as a total.
    case WebPage::kSummary:
      return {200, "text/html; charset=utf-8",
              Frame(texts, "Accounts summary", Table(CsvRows(texts.summaryCsv()), 99, "summary"))};
    case WebPage::kStatements: {
      const std::vector<CsvRow> rows = CsvRows(texts.statementsCsv());
      std::vector<CsvRow> income, balance;
      for (std::size_t i = 0; i < rows.size(); ++i) {
        // The header, row 0, goes into both tables; the other rows are sorted by the statement
        // named in their first field. Reading that field needs no check, as CsvRows gives no row
        // without one.
        if (i == 0 || rows[i][0] == "income statement") income.push_back(rows[i]);
        if (i == 0 || rows[i][0] == "balance sheet") balance.push_back(rows[i]);
      }
      return {200, "text/html; charset=utf-8",
              Frame(texts, "Income statement and balance sheet",
                    "<h3>Income statement</h3>\n" + Table(income, 4, "income") +
                        "<h3>Balance sheet</h3>\n" + Table(balance, 4, "balance"))};
    }
    case WebPage::kBook: {
      std::string book = texts.book();
      // An empty book is answered with status 500 rather than as a PDF of no bytes.
      if (book.empty()) return WebErrorPage(500);
      return {200, "application/pdf", std::move(book)};
    }
    case WebPage::kJournalCsv:
      return {200, "text/csv; charset=utf-8", texts.journalCsv()};
    case WebPage::kStyle:
      return {200, "text/css; charset=utf-8", kStyle};
    case WebPage::kBadQuery:
      return WebErrorPage(400);
    case WebPage::kNotFound:
      break;
  }
  // Serves kNotFound and also any value of page that has no case above.
  return WebErrorPage(404);
}

}  // namespace tallymore
