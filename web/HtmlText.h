// HtmlText escapes the texts of the ledger files for an HTML page: every text a page shows
// goes through it, so that a description "<script>" shows as those characters and is never
// read as markup, in element content and in quoted attribute values alike.
#pragma once

#include <string>
#include <string_view>

namespace tallymore {

// `text` (UTF-8) with &, <, >, " and ' written as character references.
std::string HtmlEscape(std::string_view text);

}  // namespace tallymore
