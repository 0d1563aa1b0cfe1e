// StoredText turns a statement's UTF-8 text into the code page 437 text a ledger field
// holds. A character the code page has is kept; one it lacks is written as its nearest
// letters by glibc's iconv with //TRANSLIT ("È" as "E", "€" as "EUR"), read in the C.UTF-8
// locale whatever the program's locale is, so the result is the same everywhere; a character
// iconv cannot write either way becomes "?", a control character a blank. The caller learns
// whether anything was changed, so a listing can name the rows.
#pragma once

#include <string>
#include <string_view>

namespace tallymore {

struct StoredText {
  std::string cp437;
  bool changed = false;  // a character was written as another (or bytes were no UTF-8)
};

StoredText ToStoredText(std::string_view utf8);

}  // namespace tallymore
