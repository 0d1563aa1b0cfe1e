// Fuzzes the web view's reading of a request target (path and query) with arbitrary bytes:
// the bytes up to the first '?' are the path, the rest the query. Every target names a page,
// 404 or 400; a page of an account carries exactly two digits; a journal filter's dates are
// real MM/DD/YY dates, its page at least 1, and the query it gives for another page reads
// back as the same filter; and what a page would show of the target's texts is escaped.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/MarkupText.h"
#include "fuzz/FuzzSupport.h"
#include "web/WebRequest.h"

using namespace tallymore;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t mark = bytes.find('?');
  const std::string_view path = bytes.substr(0, mark);
  const std::string_view query = mark == std::string_view::npos ? "" : bytes.substr(mark + 1);
  const WebTarget target = ReadWebTarget(path, query);
  if (target.page == WebPage::kAccount) {
    FUZZ_CHECK(target.account.size() == 2, "an account of other than two characters");
    for (const char c : target.account) FUZZ_CHECK(c >= '0' && c <= '9', "an account not digits");
  }
  if (target.page == WebPage::kJournal) {
    const JournalFilter& f = target.filter;
    FUZZ_CHECK(f.page >= 1, "a page below 1");
    if (f.from) FUZZ_CHECK(DateKey(*f.from) == f.fromKey, "a from date not its key");
    if (f.through) FUZZ_CHECK(DateKey(*f.through) == f.throughKey, "a through date not its key");
    const std::string again = f.QueryForPage(f.page);
    const WebTarget back = ReadWebTarget("/journal", again);
    FUZZ_CHECK(back.page == WebPage::kJournal, "the other page's query refused: " + again);
    FUZZ_CHECK(back.filter.from == f.from && back.filter.through == f.through &&
                   back.filter.account == f.account && back.filter.text == f.text &&
                   back.filter.page == f.page,
               "the other page's query is another filter: " + again);
    if (f.text) {
      const std::string shown = MarkupEscape(*f.text);
      FUZZ_CHECK(shown.find_first_of("<>\"'") == std::string::npos, "markup left unescaped");
    }
  }
  return 0;
}
