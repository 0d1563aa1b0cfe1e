// MarkupText escapes a text for HTML and SVG alike: every text a web page or a graph shows
// goes through it, so that a description "<script>" shows as those characters and is never
// read as markup, in element content and in quoted attribute values alike. A control
// character, which XML cannot hold, is written as a blank.
#pragma once

#include <string>
#include <string_view>

namespace tallymore {

// `text` (UTF-8) with &, <, >, " and ' written as character references and each control
// character below 32 as a blank.
std::string MarkupEscape(std::string_view text);

}  // namespace tallymore
