// RulesRegex is one regular expression of CSV rules, read as hledger 1.25 reads it: POSIX
// extended, case-insensitive, with GNU's word boundaries (\< \> \b \B), through glibc's
// regcomp and regexec. hledger has no back-references, so \1 to \9 are the plain digits, and
// \d is a literal d, as glibc reads it.
//
// Compile refuses what hledger refuses but glibc would take: "(?" (lookaheads, "(?:") and a
// repetition right after another ("a+?", "a**"); and it refuses bounds above 255, alone or
// multiplied through nested groups, which glibc compiles for seconds into gigabytes, and a
// pattern longer than 1000 characters. A
// compiled expression is compiled once and shared by its copies; Matches takes any bytes.
#pragma once

#include <regex.h>

#include <memory>
#include <string>
#include <string_view>

namespace tallymore {

class RulesRegex {
 public:
  // False with `error` saying what is wrong with `pattern`.
  bool Compile(std::string_view pattern, std::string& error);
  // Whether the expression matches anywhere in `text`.
  bool Matches(std::string_view text) const;

 private:
  std::shared_ptr<regex_t> compiled_;
};

}  // namespace tallymore
