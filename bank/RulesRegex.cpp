#include "bank/RulesRegex.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace tallymore {

namespace {

constexpr long kMaxBound = 255;
// A pattern of a rules file is a few words; a longer one, each atom repeated up to the bound,
// would make glibc build an automaton of millions of states.
constexpr std::size_t kMaxPatternBytes = 1000;

bool IsRepetition(char c) { return c == '*' || c == '+' || c == '?' || c == '{'; }

// Rewrites `pattern` into the form glibc reads as hledger does, or says why it is refused.
bool Translate(std::string_view pattern, std::string& out, std::string& error) {
  // For each open group, the largest repetition count of anything inside it so far.
  std::vector<long> groups{1};
  long lastAtom = 0;  // the repetition count inside the atom just read (0: none yet)
  bool lastWasRepetition = false;
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    if (c == '\\') {
      if (i + 1 >= pattern.size()) {
        error = "the pattern ends with a backslash";
        return false;
      }
      const char next = pattern[i + 1];
      // glibc reads \1 to \9 as back-references and gives \d and other letters no meaning
      // of their own (it matches nothing then); hledger reads each as the character itself.
      // Its word boundaries and classes stay.
      if (std::isalnum(static_cast<unsigned char>(next)) &&
          std::string_view("wWsSbB").find(next) == std::string_view::npos) {
        out += next;
      } else {
        out += c;
        out += next;
      }
      i += 2;
      lastAtom = 1;
      lastWasRepetition = false;
      continue;
    }
    if (c == '[') {
      // A bracket expression, copied whole: a first ] (after an optional ^) is a member, and
      // [: :], [. .] and [= =] hold their own brackets.
      std::size_t j = i + 1;
      if (j < pattern.size() && pattern[j] == '^') ++j;
      if (j < pattern.size() && pattern[j] == ']') ++j;
      while (j < pattern.size() && pattern[j] != ']') {
        if (pattern[j] == '[' && j + 1 < pattern.size() &&
            (pattern[j + 1] == ':' || pattern[j + 1] == '.' || pattern[j + 1] == '=')) {
          const char kind = pattern[j + 1];
          std::size_t close = j + 2;
          while (close + 1 < pattern.size() &&
                 !(pattern[close] == kind && pattern[close + 1] == ']'))
            ++close;
          if (close + 1 >= pattern.size()) {
            error = "a bracket expression is never closed";
            return false;
          }
          j = close + 2;
          continue;
        }
        ++j;
      }
      if (j >= pattern.size()) {
        error = "a bracket expression is never closed";
        return false;
      }
      out.append(pattern.substr(i, j + 1 - i));
      i = j + 1;
      lastAtom = 1;
      lastWasRepetition = false;
      continue;
    }
    if (c == '(') {
      if (i + 1 < pattern.size() && pattern[i + 1] == '?') {
        error = "\"(?\" (a lookahead or a group that does not capture) is not a POSIX pattern";
        return false;
      }
      groups.push_back(1);
      out += c;
      ++i;
      lastAtom = 0;
      lastWasRepetition = false;
      continue;
    }
    if (c == ')' && groups.size() > 1) {
      lastAtom = groups.back();
      groups.pop_back();
      out += c;
      ++i;
      lastWasRepetition = false;
      continue;
    }
    if (IsRepetition(c)) {
      if (lastWasRepetition) {
        error = "a repetition right after another";
        return false;
      }
      long count = 1;
      std::size_t end = i + 1;
      if (c == '{') {
        // {m}, {m,} or {m,n}: the larger number counts. A brace that opens no bound is an
        // ordinary character to glibc only when it cannot be a bound; leave that to regcomp.
        long numbers[2] = {-1, -1};
        int which = 0;
        while (end < pattern.size() && pattern[end] != '}') {
          const char d = pattern[end];
          if (d == ',' && which == 0) {
            which = 1;
          } else if (std::isdigit(static_cast<unsigned char>(d))) {
            long& n = numbers[which];
            n = (n < 0 ? 0 : n) * 10 + (d - '0');
            if (n > kMaxBound) {
              error = "a bound above 255";
              return false;
            }
          } else {
            break;
          }
          ++end;
        }
        if (end >= pattern.size() || pattern[end] != '}') {
          error = "a bound that is not {m}, {m,} or {m,n}";
          return false;
        }
        ++end;
        count = std::max({numbers[0], numbers[1], 1L});
      }
      const long total = std::max(lastAtom, 1L) * count;
      if (total > kMaxBound) {
        error = "bounds that multiply past 255 through nested groups";
        return false;
      }
      groups.back() = std::max(groups.back(), total);
      out.append(pattern.substr(i, end - i));
      i = end;
      lastWasRepetition = true;
      continue;
    }
    out += c;
    ++i;
    if (c == '|') {
      lastAtom = 0;
    } else {
      lastAtom = 1;
    }
    lastWasRepetition = false;
  }
  return true;
}

}  // namespace

bool RulesRegex::Compile(std::string_view pattern, std::string& error) {
  if (pattern.find('\0') != std::string_view::npos) {
    error = "the pattern holds a NUL byte";
    return false;
  }
  if (pattern.size() > kMaxPatternBytes) {
    error = "a pattern longer than 1000 characters";
    return false;
  }
  std::string translated;
  if (!Translate(pattern, translated, error)) return false;
  auto raw = std::make_unique<regex_t>();
  const int status = regcomp(raw.get(), translated.c_str(), REG_EXTENDED | REG_ICASE | REG_NOSUB);
  if (status != 0) {
    // A pattern regcomp refused holds nothing to free.
    char message[256];
    regerror(status, raw.get(), message, sizeof message);
    error = message;
    return false;
  }
  compiled_ = std::shared_ptr<regex_t>(raw.release(), [](regex_t* r) {
    regfree(r);
    delete r;
  });
  return true;
}

bool RulesRegex::Matches(std::string_view text) const {
  if (!compiled_) return false;
  const std::string copy(text.substr(0, text.find('\0')));
  return regexec(compiled_.get(), copy.c_str(), 0, nullptr, 0) == 0;
}

}  // namespace tallymore
