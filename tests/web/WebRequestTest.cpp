// The web view's reading of a request: escaping of the ledger's texts, which page a target
// names and what a malformed one gets, the journal filter's query with another page, and the
// Host names served.
#include "web/WebRequest.h"

#include <gtest/gtest.h>

#include "base/MarkupText.h"

namespace tallymore::testing {
namespace {

// Covers the five characters that get a reference; the slash is left alone, so the closing tag
// keeps it. The quotes matter because escaped texts also stand inside attribute values.
TEST(WebRequest, EveryMarkupCharacterIsEscaped) {
  EXPECT_EQ(MarkupEscape("<script>X</script>"), "&lt;script&gt;X&lt;/script&gt;");
  EXPECT_EQ(MarkupEscape("A&B \"C\" 'D'"), "A&amp;B &quot;C&quot; &#39;D&#39;");
  // Bytes of 0x80 and above pass unchanged: these two- and three-byte UTF-8 sequences would break
  // if the escaping touched single bytes of them.
  EXPECT_EQ(MarkupEscape("CAF\xC3\x89 \xE2\x99\xA5"), "CAF\xC3\x89 \xE2\x99\xA5");
}

// An account path takes exactly two digits after percent-decoding, so %31%30 is account 10, while
// 1 and 100 name no page. The case +1 has the right length and still fails, which shows that the
// characters are checked too. A query on a page that takes none gives kBadQuery, not kNotFound.
TEST(WebRequest, PathsNameTheirPagesAndNothingElse) {
  const struct {
    const char* path;
    const char* query;
    WebPage page;
    const char* account;
  } kCases[] = {
      {"/", "", WebPage::kHome, ""},
      {"/journal", "", WebPage::kJournal, ""},
      {"/accounts", "", WebPage::kAccounts, ""},
      {"/accounts/10", "", WebPage::kAccount, "10"},
      {"/accounts/%31%30", "", WebPage::kAccount, "10"},
      {"/accounts/1", "", WebPage::kNotFound, ""},
      {"/accounts/100", "", WebPage::kNotFound, ""},
      {"/accounts/1a", "", WebPage::kNotFound, ""},
      {"/accounts/+1", "", WebPage::kNotFound, ""},
      {"/accounts/%00", "", WebPage::kNotFound, ""},
      {"/accounts/%0", "", WebPage::kNotFound, ""},
      {"/accounts/", "", WebPage::kNotFound, ""},
      {"/../1N", "", WebPage::kNotFound, ""},
      {"/1N", "", WebPage::kNotFound, ""},
      {"/%2e%2e/1", "", WebPage::kNotFound, ""},
      {"/journal/", "", WebPage::kNotFound, ""},
      {"/summary", "", WebPage::kSummary, ""},
      {"/statements", "", WebPage::kStatements, ""},
      {"/book.pdf", "", WebPage::kBook, ""},
      {"/journal.csv", "", WebPage::kJournalCsv, ""},
      {"/tallymore.css", "", WebPage::kStyle, ""},
      {"/summary", "x=1", WebPage::kBadQuery, ""},
      {"", "", WebPage::kNotFound, ""},
  };
  for (const auto& c : kCases) {
    const WebTarget target = ReadWebTarget(c.path, c.query);
    EXPECT_EQ(target.page, c.page) << c.path << "?" << c.query;
    EXPECT_EQ(target.account, c.account) << c.path;
  }
}

// The account filter is looser than the account path: account=7 is taken here, though /accounts/1
// is no page. A repeated name is refused even when both values agree, as in page=1&page=1.
TEST(WebRequest, TheJournalTakesEachFilterOnceAndRefusesTheMalformed) {
  const struct {
    const char* query;
    bool taken;
  } kCases[] = {
      {"from=01/02/26", true},
      {"from=01%2F02%2F26&through=03/31/26", true},
      {"account=10&text=bike&page=2", true},
      {"account=7", true},
      {"text=SALES+WEEK", false},  // a word has no blank
      {"text=", false},
      {"from=1/2/26", false},
      {"from=13/01/26", false},
      {"from=02/32/26", false},
      {"through=01-02-26", false},
      {"account=100", false},
      {"account=x", false},
      {"page=0", false},
      {"page=01", false},
      {"page=-1", false},
      {"page=9999999999", false},
      {"page=2&page=3", false},
      {"page=1&page=1", false},
      {"from=01/02/26&from=01/02/26", false},
      {"color=red", false},
      {"page", false},
      {"page=%zz", false},
      {"text=%00", false},
      {"&", false},
  };
  for (const auto& c : kCases) {
    const WebTarget target = ReadWebTarget("/journal", c.query);
    EXPECT_EQ(target.page == WebPage::kJournal, c.taken) << c.query;
  }
  // The filters are given with text first, while the query built below puts from first: the order
  // comes from the filter, not from the request.
  const WebTarget target = ReadWebTarget("/journal", "text=bike&from=01/02/26&page=3");
  EXPECT_EQ(target.filter.page, 3);
  // The key is year * 10000 + month * 100 + day, here 20260000 + 100 + 2, so comparing keys
  // compares dates.
  EXPECT_EQ(target.filter.fromKey, 20260102);
  // The other page keeps the whole filter, escaped for a URL.
  EXPECT_EQ(target.filter.QueryForPage(4), "from=01/02/26&text=bike&page=4");
  // The value decodes to A&B=. Written back unescaped, its & would end the parameter and B would
  // be read as another name.
  const WebTarget odd = ReadWebTarget("/journal", "text=A%26B%3D");
  EXPECT_EQ(odd.filter.QueryForPage(2), "text=A%26B%3D&page=2");
  // The round trip must give the same text, or the filter would change from one page to the next.
  EXPECT_EQ(ReadWebTarget("/journal", odd.filter.QueryForPage(2)).filter.text, "A&B=");
}

// Filter dates and the journal's dates are read by the exports' one rule, so a period means
// what the exports and the other commands take it to mean.
TEST(WebRequest, DatesAreReadAsTheExportsReadThem) {
  // The two-digit year turns between 69 and 70: 69 is read as 2069 and 70 as 1970.
  EXPECT_EQ(DateKey("12/31/69"), 20691231);
  EXPECT_EQ(DateKey("01/01/70"), 19700101);
  EXPECT_EQ(DateKey("3/5/26"), 20260305);  // a journal date as typed
  EXPECT_FALSE(DateKey("02/30/26"));       // no such day
  // A filter date goes through the same century rule, but its form is stricter than DateKey's: the
  // query needs two digits in each part, where a journal date may be typed 3/5/26.
  EXPECT_EQ(ReadWebTarget("/journal", "from=01/02/60").filter.fromKey, 20600102);
  EXPECT_EQ(ReadWebTarget("/journal", "from=1/2/26").page, WebPage::kBadQuery);  // MM/DD/YY
}

TEST(WebRequest, AThousandParametersAreRefusedAsOne) {
  std::string query;
  // The first parameter gets no separator, since an empty parameter is malformed by itself and
  // would hide what is tested here.
  for (int i = 0; i < 1000; ++i) query += (i ? "&" : "") + std::string("account=1");
  EXPECT_EQ(ReadWebTarget("/journal", query).page, WebPage::kBadQuery);
}

TEST(WebRequest, OnlyTheServedHostsAreAnswered) {
  const struct {
    const char* host;
    const char* bind;
    bool served;
  } kCases[] = {
      {"127.0.0.1", "127.0.0.1", true},          {"127.0.0.1:8093", "127.0.0.1", true},
      {"localhost:8093", "127.0.0.1", true},     {"LOCALHOST", "127.0.0.1", true},
      {"[::1]:8093", "127.0.0.1", true},         {"127.0.0.1:8094", "127.0.0.1", false},
      {"evil.example:8093", "127.0.0.1", false}, {"", "127.0.0.1", false},
      {"192.168.1.5:8093", "192.168.1.5", true}, {"192.168.1.5", "127.0.0.1", false},
      {"[fe80::1]:8093", "fe80::1", true},       {"localhost.evil.example", "127.0.0.1", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(HostServed(c.host, c.bind, 8093), c.served) << c.host;
}

}  // namespace
}  // namespace tallymore::testing
