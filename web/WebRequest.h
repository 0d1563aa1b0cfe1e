// WebRequest reads the target of a request to the web view: its path names a page, its query
// the journal's filter. It decides what a malformed target gets (404 for a path that names
// no page, 400 for a query the page does not take) before anything of the ledger is read, and
// it reads nothing else: the target is all it is given.
//
//   /  /journal  /accounts  /accounts/NN  /summary  /statements  /book.pdf  /journal.csv
//   /tallymore.css
//   /journal?from=MM/DD/YY&through=MM/DD/YY&account=NN&text=WORD&page=N (any of them, once)
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallymore {

enum class WebPage {
  kHome,
  kJournal,
  kAccounts,
  kAccount,
  kSummary,
  kStatements,
  kBook,
  kJournalCsv,
  kStyle,
  kNotFound,
  kBadQuery
};

// The journal's filter. Dates are kept as given (MM/DD/YY) and as a sortable number
// (YYYYMMDD, years 00 to 49 taken as 20YY, 50 to 99 as 19YY).
struct JournalFilter {
  std::optional<std::string> from, through;  // as given
  long fromKey = 0, throughKey = 0;
  std::optional<std::string> account;  // one or two digits, as given
  std::optional<std::string> text;     // a word, compared without regard to case
  long page = 1;                       // from 1

  // The query that gives this filter with another page ("from=...&page=2"), escaped for a URL.
  std::string QueryForPage(long otherPage) const;
};

struct WebTarget {
  WebPage page = WebPage::kNotFound;
  std::string account;  // kAccount: the two digits
  JournalFilter filter;
};

// The page `path` (still percent-encoded) with `query` (without its '?') names.
WebTarget ReadWebTarget(std::string_view path, std::string_view query);

// The sortable number (YYYYMMDD) of a date by the exports' date rule (books/ExportRules.h,
// IsoDate: 00-69 are 2000-2069, 70-99 1970-1999), or nothing when it gives no date.
std::optional<long> DateKey(std::string_view date);

// `text` with %XX decoded (and '+' as a blank when `plusIsBlank`); nothing when a '%' is not
// followed by two hexadecimal digits or a NUL byte would result.
std::optional<std::string> PercentDecoded(std::string_view text, bool plusIsBlank);

// Whether a request's Host header names the address served: 127.0.0.1, localhost, [::1] or
// `bind` (an IPv6 address in brackets), alone or with ":port". Any other host is refused, so
// that a page of another site that a DNS name leads here cannot read the books.
bool HostServed(std::string_view host, std::string_view bind, int port);

}  // namespace tallymore
