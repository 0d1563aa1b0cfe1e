/*
 * Turns the raw path and query of a request into a WebTarget, and checks its Host header.
 * ReadWebTarget decodes the path once and matches it whole against a table or the two-digit
 * account form; only for the journal does it go on to split the query and hand each decoded pair
 * to TakeParameter, which fills the JournalFilter. What cannot be read is reported through the
 * target's page value. QueryForPage goes the other way, writing a filter as a query that
 * ReadWebTarget reads back.
 */
#include "web/WebRequest.h"

#include <cctype>
#include <string>

#include "books/ExportRules.h"

namespace tallymore {

namespace {

// The -1 lies outside 0 to 15, so a caller can tell a bad character from the digit 0.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The bytes of a query value that a URL may carry as they are.
bool Unreserved(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '.' || c == '_' ||
         c == '~' || c == '/';
}

std::string UrlEncoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    if (Unreserved(c)) {
      out += c;
    } else {
      out += '%';
      // Without the cast a byte above 127 could be a negative char and index before kHex. For '&',
      // 0x26, the two halves are 2 and 6, giving %26.
      out += kHex[static_cast<unsigned char>(c) >> 4];
      out += kHex[static_cast<unsigned char>(c) & 15];
    }
  }
  return out;
}

// Takes one parameter of the journal's query; false when its name or value is not taken.
bool TakeParameter(const std::string& name, const std::string& value, JournalFilter& filter) {
  if (name == "from" || name == "through") {
    std::optional<std::string>& date = name == "from" ? filter.from : filter.through;
    // A filter date is written MM/DD/YY, as the reports write dates.
    const bool form = value.size() == 8 && value[2] == '/' && value[5] == '/' &&
                      AllDigits(value.substr(0, 2)) && AllDigits(value.substr(3, 2)) &&
                      AllDigits(value.substr(6, 2));
    const std::optional<long> key = form ? DateKey(value) : std::nullopt;
    // Nothing is stored until the date is known to be good, so the text and its key always change
    // together.
    if (!key) return false;
    date = value;
    (name == "from" ? filter.fromKey : filter.throughKey) = *key;
    return true;
  }
  if (name == "account") {
    if (!AllDigits(value) || value.size() > 2) return false;
    filter.account = value;
    return true;
  }
  if (name == "text") {
    // A word: no blanks, and as long as a description can be.
    if (value.empty() || value.size() > 20) return false;
    for (const char c : value)
      if (c == ' ' || static_cast<unsigned char>(c) < 32) return false;
    filter.text = value;
    return true;
  }
  if (name == "page") {
    // At most nine digits fit even a 32-bit long, so std::stol cannot throw. Refusing a leading 0
    // keeps out page 0 and spellings such as 01.
    if (!AllDigits(value) || value.size() > 9 || value[0] == '0') return false;
    filter.page = std::stol(value);
    return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> PercentDecoded(std::string_view text, bool plusIsBlank) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '%') {
      // A digit missing at the end of the text counts as -1, so a final "%4" is refused without
      // reading past the end.
      const int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
      const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
      if (high < 0 || low < 0) return std::nullopt;
      c = static_cast<char>(high * 16 + low);
      // The loop's own step passes the '%'. A '+' that came from %2B is not looked at again, so it
      // stays a plus even when plusIsBlank is set.
      i += 2;
    } else if (c == '+' && plusIsBlank) {
      c = ' ';
    }
    if (c == '\0') return std::nullopt;
    out += c;
  }
  return out;
}

std::optional<long> DateKey(std::string_view date) {
  // The exports' date rule: two-digit years 00-69 are 2000-2069, 70-99 1970-1999, and the
  // date must exist in the calendar.
  const std::optional<std::string> iso = IsoDate(date);
  if (!iso) return std::nullopt;
  // 03/30/26 becomes 2026 * 10000 + 3 * 100 + 30 = 20260330, so comparing keys as numbers compares
  // the dates.
  return std::stol(iso->substr(0, 4)) * 10000 + std::stol(iso->substr(5, 2)) * 100 +
         std::stol(iso->substr(8, 2));
}

std::string JournalFilter::QueryForPage(long otherPage) const {
  std::string query;
  const auto add = [&query](const char* name, const std::string& value) {
    query += query.empty() ? "" : "&";
    query += std::string(name) + "=" + UrlEncoded(value);
  };
  if (from) add("from", *from);
  if (through) add("through", *through);
  if (account) add("account", *account);
  if (text) add("text", *text);
  add("page", std::to_string(otherPage));
  return query;
}

WebTarget ReadWebTarget(std::string_view path, std::string_view query) {
  WebTarget target;
  const std::optional<std::string> decoded = PercentDecoded(path, false);
  if (!decoded) return target;
  const std::string& p = *decoded;
  static constexpr struct {
    const char* path;
    WebPage page;
  } kPages[] = {{"/", WebPage::kHome},
                {"/journal", WebPage::kJournal},
                {"/accounts", WebPage::kAccounts},
                {"/summary", WebPage::kSummary},
                {"/statements", WebPage::kStatements},
                {"/book.pdf", WebPage::kBook},
                {"/journal.csv", WebPage::kJournalCsv},
                {"/tallymore.css", WebPage::kStyle}};
  for (const auto& known : kPages)
    if (p == known.path) target.page = known.page;
  // The prefix is 10 characters, so a length of 12 leaves exactly two: /accounts/07 gives account
  // 07, while /accounts/7 stays not found.
  if (p.starts_with("/accounts/") && p.size() == 12 && AllDigits(p.substr(10))) {
    target.page = WebPage::kAccount;
    target.account = p.substr(10);
  }
  // An unknown path keeps its 404 even when it has a query; only a known page can get the 400.
  if (target.page == WebPage::kNotFound || query.empty()) return target;
  // Only the journal takes a query; the other pages refuse one, as a query they cannot use.
  if (target.page != WebPage::kJournal) {
    target.page = WebPage::kBadQuery;
    return target;
  }
  // Each parameter once: a name given again is refused, whatever its value.
  std::string seen;
  std::size_t start = 0;
  while (start <= query.size()) {
    std::size_t end = query.find('&', start);
    if (end == std::string_view::npos) end = query.size();
    const std::string_view pair = query.substr(start, end - start);
    const std::size_t equals = pair.find('=');
    // The pair is split before it is decoded, so an escaped %26 or %3D belongs to the value and
    // separates nothing. Without '=' the whole pair is the name and the value is missing, which is
    // refused.
    const std::optional<std::string> name = PercentDecoded(pair.substr(0, equals), true);
    const std::optional<std::string> value = equals == std::string_view::npos
                                                 ? std::nullopt
                                                 : PercentDecoded(pair.substr(equals + 1), true);
    if (!name || !value || !TakeParameter(*name, *value, target.filter)) {
      target.page = WebPage::kBadQuery;
      return target;
    }
    // The commas on both sides make this a match of whole names. By now the filter already holds
    // the second value, so it means nothing once the page is kBadQuery.
    if (seen.find("," + *name + ",") != std::string::npos) {
      target.page = WebPage::kBadQuery;
      return target;
    }
    seen += "," + *name + ",";
    // After the last pair this passes query.size() and ends the loop. A trailing '&' leaves start
    // equal to the size, which gives one more, empty pair and so a refusal.
    start = end + 1;
  }
  return target;
}

bool HostServed(std::string_view host, std::string_view bind, int port) {
  const std::string withPort = ":" + std::to_string(port);
  std::string name(host);
  // Only the served port is cut off: with port 8093, localhost:8093 becomes localhost, but
  // localhost:80 keeps its port and matches nothing below.
  if (name.ends_with(withPort)) name.resize(name.size() - withPort.size());
  std::string lower;
  for (const char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string served =
      bind.find(':') != std::string_view::npos ? "[" + std::string(bind) + "]" : std::string(bind);
  return lower == "127.0.0.1" || lower == "localhost" || lower == "[::1]" || lower == served;
}

}  // namespace tallymore
