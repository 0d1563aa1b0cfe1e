/*
 * Turns the text of a rules file into a CsvRules, or into an error that says where it was refused.
 * ParseCsvRules loads the bytes and ParseCsvRulesText runs one Parser over them. TopLine decides
 * what kind of rule a line starts, and the function it picks adds to the one shared result. An
 * include runs the same parser on another file on the spot, so its rules land in order between
 * those around it. The first refusal ends the whole parse. A fields list has to come before the
 * rules that use its names, because names are looked up as the lines are read.
 */
#include "bank/CsvRules.h"

#include <fcntl.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "bank/StatementDateFormat.h"
#include "storage/WholeFileIo.h"

namespace tallymore {

namespace {

// No rules file needs more; a larger one is refused unread.
constexpr std::size_t kMaxRulesBytes = 1 << 20;
// Includes nest no deeper than this (a cycle through links of the file system ends here too).
constexpr int kMaxIncludeDepth = 16;
// The highest posting number a rule may name: account2 is taken, account3 is refused.
constexpr int kPostings = 2;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  return s;
}
// Also drops '\r' at the end, but not at the start. The result is a view into the caller's text
// and lives no longer than that text.
std::string_view Trim(std::string_view s) {
  s = TrimLeft(s);
  while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// char above 127 can be.
std::string Lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

// False for an empty string, so callers may look at the first digit or convert the text once this
// has said yes.
bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What a name is as a journal field.
enum class FieldKind { kNone, kHeld, kUnheld, kThirdPosting };

// Plain names are tried first and must match whole. Then a numbered name is taken apart into stem,
// number and, for amounts, a suffix: "amount1-in" is "amount", 1 and "-in", with base "amount-in".
// A stem without a number, such as "account", is no field.
FieldKind KindOf(std::string_view name, std::string& base) {
  static constexpr std::string_view kPlain[] = {
      "amount-in", "amount-out", "amount",      "balance", "code", "comment", "currency",
      "date2",     "date",       "description", "status",  "skip", "end"};
  for (const std::string_view plain : kPlain) {
    if (name != plain) continue;
    base = std::string(name);
    if (name == "code" || name == "comment" || name == "date2" || name == "status")
      return FieldKind::kUnheld;
    return FieldKind::kHeld;
  }
  static constexpr std::string_view kNumbered[] = {"account", "amount", "balance", "comment",
                                                   "currency"};
  for (const std::string_view stem : kNumbered) {
    if (name.substr(0, stem.size()) != stem) continue;
    std::string_view rest = name.substr(stem.size());
    std::string_view suffix;
    if (stem == "amount") {
      for (const std::string_view s : {"-in", "-out"}) {
        if (rest.size() > s.size() && rest.substr(rest.size() - s.size()) == s) {
          suffix = s;
          rest.remove_suffix(s.size());
        }
      }
    }
    // The number has one or two digits and no leading zero, so "account0", "account01" and
    // "account100" are no fields at all, while "account12" goes on to be a third posting.
    // AllDigits comes first because front() needs a character.
    if (!AllDigits(rest) || rest.size() > 2 || rest.front() == '0') continue;
    const int n = std::stoi(std::string(rest));
    base = std::string(stem) + std::string(suffix);
    if (n > kPostings) return FieldKind::kThirdPosting;
    // A balance is held for the first posting but not for the second, and a numbered comment for
    // neither.
    if (stem == "comment" || (stem == "balance" && n == 2)) return FieldKind::kUnheld;
    return FieldKind::kHeld;
  }
  return FieldKind::kNone;
}

// Keeps the slash, so a file name can be appended directly: "rules/bank.rules" gives "rules/". A
// path without a slash gives an empty string, which leaves an appended name relative to the
// working directory.
std::string Folder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The path lexically cleaned ("a/./b/../c" is "a/c"), to know a file met again.
std::string Cleaned(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  // The test is <= so that the part after a last slash is visited too; it is empty and adds
  // nothing. Setting at to end + 1 then passes the size and ends the loop.
  while (at <= path.size()) {
    std::size_t end = path.find('/', at);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(at, end - at);
    // A ".." takes back the part before it, unless there is none or that is itself an unresolved
    // "..": "../../a" stays as it is, and "a/../../b" becomes "../b".
    if (part == "..") {
      if (!parts.empty() && parts.back() != "..")
        parts.pop_back();
      else
        parts.push_back(part);
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    at = end + 1;
  }
  std::string out = !path.empty() && path[0] == '/' ? "/" : "";
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? "/" : "") + parts[i];
  return out;
}

// One parser serves one parse. It holds references to the reader, the result and the error text,
// which must outlive it. After a refusal open_ still holds the names of the files that were being
// read, so the object is not fit for another run.
class Parser {
 public:
  Parser(const RulesFileReader& read, CsvRules& out, std::string& error)
      : read_(read), out_(out), error_(error) {}

  // Splits the text into lines and lets TopLine consume them. The lines are views into `text`, so
  // the caller keeps the bytes alive until this returns. Depth is 0 for the outermost file and one
  // more for each include. An empty text is accepted and adds no rules.
  bool File(std::string_view text, const std::string& name, int depth) {
    if (depth > kMaxIncludeDepth) return Refuse(name, 0, "includes nest too deeply");
    const std::string key = Cleaned(name);
    if (std::find(open_.begin(), open_.end(), key) != open_.end())
      return Refuse(name, 0, "the file includes itself");
    open_.push_back(key);
    std::vector<std::string_view> lines;
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t end = text.find('\n', at);
      if (end == std::string_view::npos) end = text.size();
      std::string_view line = text.substr(at, end - at);
      // Without this, an empty line in a file with CRLF endings would hold a '\r', and the if
      // blocks and tables that end at an empty line would run on past it.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      lines.push_back(line);
      at = end + 1;
    }
    std::size_t i = 0;
    // TopLine must either move i forward or return false; otherwise this loop would not end.
    while (i < lines.size()) {
      if (!TopLine(lines, i, name, depth)) return false;
    }
    // Popped once the file is done, so the same file may be included twice in a row. What is
    // refused is a file met while it is still open.
    open_.pop_back();
    return true;
  }

 private:
  bool Refuse(const std::string& file, long line, const std::string& what) {
    error_ = file + (line > 0 ? " line " + std::to_string(line) : std::string()) + ": " + what;
    return false;
  }

  static bool IsCommentOrBlank(std::string_view line) {
    const std::string_view t = Trim(line);
    return t.empty() || t.front() == '#' || t.front() == ';' || t.front() == '*';
  }

  // Checks the %N and %name of an assignment's value.
  bool CheckTemplate(const RulesAssignment& a) {
    // This first pass has to look at the whole value before any name is checked: in "%nosuch at
    // 5%" the last % stands alone, so the value is literal text and the unknown name is no error.
    const std::string& v = a.value;
    for (std::size_t i = 0; i < v.size(); ++i) {
      // A % with no name after it leaves the whole value as it stands, as hledger reads it.
      if (v[i] == '%' && (i + 1 >= v.size() || !IsNameChar(v[i + 1]))) return true;
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (v[i] != '%') continue;
      std::size_t end = i + 1;
      while (end < v.size() && IsNameChar(v[end])) ++end;
      // The name runs as far as name characters go, hyphens included, so "%date-x" asks for a
      // field "date-x", not for "date" followed by "-x". The first pass has made sure that the
      // name is not empty.
      const std::string name = v.substr(i + 1, end - i - 1);
      // A number must be at least 1 and have at most nine digits, which keeps stol within a long;
      // "%0" is refused. Other names are looked up in the fields list read so far.
      if (AllDigits(name) ? (name.size() > 9 || std::stol(name) < 1) : out_.FieldIndex(name) < 0)
        return Refuse(a.file, a.line, "%" + name + " names no field");
      // The loop's own ++i then lands on the first character after the name, which may be the next
      // %.
      i = end - 1;
    }
    return true;
  }

  // Records the name as written, so "comment" and "comment1" are two entries, while a second
  // "comment" adds nothing.
  void NoteField(const std::string& field) {
    std::string base;
    if (KindOf(field, base) != FieldKind::kUnheld) return;
    if (std::find(out_.unheldFields.begin(), out_.unheldFields.end(), field) ==
        out_.unheldFields.end())
      out_.unheldFields.push_back(field);
  }

  // Reads "FIELD VALUE" or "FIELD: VALUE" into `a`; false (unrefused) when `text` starts with
  // no journal field name.
  bool Assignment(std::string_view text, const std::string& file, long line, RulesAssignment& a,
                  bool& refused) {
    // A false return has two meanings. With refused set, the error is already written and the
    // caller must stop; without it, the text is no assignment and the caller words its own error.
    refused = false;
    std::size_t end = 0;
    while (end < text.size() && !IsBlank(text[end]) && text[end] != ':') ++end;
    const std::string name(text.substr(0, end));
    std::string base;
    const FieldKind kind = KindOf(name, base);
    if (kind == FieldKind::kNone) return false;
    if (kind == FieldKind::kThirdPosting) {
      refused = true;
      Refuse(file, line, name + " belongs to a third posting; a transaction here has two");
      return false;
    }
    std::string_view rest = TrimLeft(text.substr(end));
    // Drops one colon, with or without blanks before it: "comment: a", "comment : a" and "comment
    // a" all give the value "a". A second colon stays in the value.
    if (!rest.empty() && rest.front() == ':') rest = TrimLeft(rest.substr(1));
    if (end < text.size() && text[end] != ':' && !IsBlank(text[end])) return false;
    a.field = name;
    a.value = std::string(Trim(rest));
    a.file = file;
    a.line = line;
    // In an assignment skip counts records, and the count may be left out. Nine digits are the
    // limit, so the number fits a long when it is converted.
    if (name == "skip" && !a.value.empty() && (!AllDigits(a.value) || a.value.size() > 9)) {
      refused = true;
      Refuse(file, line, "skip takes a count of records, not \"" + a.value + "\"");
      return false;
    }
    if (!CheckTemplate(a)) {
      refused = true;
      return false;
    }
    NoteField(name);
    return true;
  }

  // A pattern line of an if block or table: [&] [%FIELD] REGEX.
  bool Matcher(std::string_view text, const std::string& file, long line, RulesMatcher& m) {
    text = Trim(text);
    if (!text.empty() && text.front() == '&') {
      m.andWithPrevious = true;
      text = Trim(text.substr(1));
    }
    // A %name selects a field only when a blank follows it: "%code ^12" tests the field code with
    // "^12", while "%code" alone or "%code^12" is taken whole as the pattern and tested against
    // the record.
    if (text.size() > 1 && text.front() == '%') {
      std::size_t end = 1;
      while (end < text.size() && IsNameChar(text[end])) ++end;
      if (end > 1 && end < text.size() && IsBlank(text[end])) {
        const std::string name(text.substr(1, end - 1));
        m.field = out_.FieldIndex(name);
        if (m.field < 0) return Refuse(file, line, "%" + name + " names no field");
        text = Trim(text.substr(end));
      }
    }
    if (text.empty()) return Refuse(file, line, "a pattern is empty");
    std::string why;
    if (!m.regex.Compile(text, why))
      return Refuse(file, line, "the pattern " + std::string(text) + " is refused: " + why);
    return true;
  }

  // Stores the directive's value in the result. A directive given again overwrites the earlier
  // value, also when one of the two stands in an included file. The value of newest-first is
  // ignored: naming it turns it on.
  bool Directive(const std::string& word, std::string_view value, const std::string& file,
                 long line) {
    const std::string v(Trim(value));
    if (word == "skip") {
      // A bare skip means one line, the usual heading.
      if (v.empty()) {
        out_.skip = 1;
      } else if (AllDigits(v) && v.size() <= 9) {
        out_.skip = std::stol(v);
      } else {
        return Refuse(file, line, "skip takes a count of lines, not \"" + v + "\"");
      }
    } else if (word == "separator") {
      // The value has been trimmed, so a tab or a blank cannot be given as itself and is written
      // as a word, in upper or lower case. Any other separator is a single byte, which excludes
      // characters that take several in UTF-8.
      const std::string lower = Lowered(v);
      if (lower == "tab") {
        out_.separator = '\t';
      } else if (lower == "space") {
        out_.separator = ' ';
      } else if (v.size() == 1 && v[0] != '"') {
        out_.separator = v[0];
      } else {
        return Refuse(file, line, "separator takes one character, tab or space, not \"" + v + "\"");
      }
    } else if (word == "date-format") {
      std::string why;
      if (v.empty()) return Refuse(file, line, "date-format needs a pattern");
      if (!CheckDateFormat(v, why)) return Refuse(file, line, why);
      out_.dateFormat = v;
    } else if (word == "decimal-mark") {
      if (v != "." && v != ",") return Refuse(file, line, "decimal-mark takes . or ,");
      out_.decimalMark = v[0];
    } else if (word == "newest-first") {
      out_.newestFirst = true;
    }
    // timezone and balance-type change nothing a transaction here holds.
    return true;
  }

  // The included file writes into the same result, so its fields list and directives hold for the
  // lines that follow the include as well. `bytes` stays in this frame because the nested File
  // call works on views into it.
  bool Include(std::string_view value, const std::string& file, long line, int depth) {
    const std::string target(Trim(value));
    if (target.empty()) return Refuse(file, line, "include needs a file name");
    // A relative name starts from the folder of the file that holds the include, not from the
    // outermost file: "common.rules" included by "rules/bank.rules" is "rules/common.rules".
    const std::string path = target[0] == '/' ? target : Folder(file) + target;
    std::string bytes, why;
    if (!read_(path, bytes, why)) return Refuse(file, line, "cannot include " + path + ": " + why);
    // File makes the same test, but here the refusal can name the line of the include.
    const std::string key = Cleaned(path);
    if (std::find(open_.begin(), open_.end(), key) != open_.end())
      return Refuse(file, line, "including " + path + " includes this file again");
    return File(bytes, path, depth + 1);
  }

  // On entry i is at the if line; on a true return it is at the first line after the block.
  // `first` is the text after "if" and may hold the first pattern or be empty. The block goes into
  // the result once it is complete.
  bool IfBlock(const std::vector<std::string_view>& lines, std::size_t& i, const std::string& file,
               std::string_view first) {
    const long start = static_cast<long>(i) + 1;
    RulesBlock block;
    if (!Trim(first).empty()) {
      RulesMatcher m;
      if (!Matcher(first, file, start, m)) return false;
      block.matchers.push_back(std::move(m));
    }
    ++i;
    // Patterns: the lines that are not indented, up to the first that is.
    while (i < lines.size() && !lines[i].empty() && !IsBlank(lines[i].front())) {
      RulesMatcher m;
      if (!Matcher(lines[i], file, static_cast<long>(i) + 1, m)) return false;
      block.matchers.push_back(std::move(m));
      ++i;
    }
    if (block.matchers.empty()) return Refuse(file, start, "an if block with no pattern");
    // Rules: the indented lines.
    while (i < lines.size() && !lines[i].empty() && IsBlank(lines[i].front())) {
      // A line of blanks alone counts as indented, so it is skipped below and does not end the
      // block; an empty line does. An indented comment is skipped too, but an unindented line
      // among the patterns is a pattern even when it starts with '#'.
      const std::string_view text = Trim(lines[i]);
      const long line = static_cast<long>(i) + 1;
      ++i;
      if (IsCommentOrBlank(text)) continue;
      RulesAssignment a;
      bool refused = false;
      if (!Assignment(text, file, line, a, refused)) {
        if (refused) return false;
        return Refuse(file, line,
                      "\"" + std::string(text) + "\" is not a rule an if block can hold");
      }
      block.assignments.push_back(std::move(a));
    }
    if (block.assignments.empty())
      return Refuse(file, start, "an if block with no indented rule after its patterns");
    out_.blocks.push_back(std::move(block));
    return true;
  }

  // Turns each row into a block of its own with one matcher. With "if,account2,comment" as the
  // head, the row "SHOP,food,%2" becomes a block with the pattern SHOP that assigns account2
  // "food" and comment "%2".
  bool IfTable(const std::vector<std::string_view>& lines, std::size_t& i,
               const std::string& file) {
    const long start = static_cast<long>(i) + 1;
    const std::string_view head = Trim(lines[i]);
    // TopLine has checked that a third character exists and is neither a letter, a digit nor white
    // space, so this index is valid and the trimming cannot have removed it.
    const char sep = head[2];
    std::vector<std::string> fields;
    std::string_view rest = head.substr(3);
    for (;;) {
      const std::size_t cut = rest.find(sep);
      const std::string name(Trim(rest.substr(0, cut)));
      std::string base;
      const FieldKind kind = KindOf(name, base);
      // Skip and end are journal field names to KindOf, but they direct the reading rather than
      // hold a value, so a table column cannot be one.
      if (kind == FieldKind::kNone || name == "skip" || name == "end")
        return Refuse(file, start, "\"" + name + "\" is not a field an if table can assign");
      if (kind == FieldKind::kThirdPosting)
        return Refuse(file, start,
                      name + " belongs to a third posting; a transaction here has two");
      fields.push_back(name);
      if (cut == std::string_view::npos) break;
      rest = rest.substr(cut + 1);
    }
    ++i;
    std::size_t rows = 0;
    // The table ends only at an empty line (or the end of the file).
    while (i < lines.size() && !lines[i].empty()) {
      const long line = static_cast<long>(i) + 1;
      const std::string_view text = lines[i];
      ++i;
      // The pattern ends at the first separator, so it cannot contain that character; a table
      // whose patterns need a comma has to use another separator in its head. A line of blanks or
      // a comment is read as a row too.
      const std::size_t cut = text.find(sep);
      if (cut == std::string_view::npos)
        return Refuse(file, line, "this row of the if table has no values");
      RulesBlock block;
      RulesMatcher m;
      if (!Matcher(text.substr(0, cut), file, line, m)) return false;
      block.matchers.push_back(std::move(m));
      std::vector<std::string_view> values;
      std::string_view v = text.substr(cut + 1);
      for (;;) {
        const std::size_t next = v.find(sep);
        values.push_back(v.substr(0, next));
        if (next == std::string_view::npos) break;
        v = v.substr(next + 1);
      }
      // An empty value still counts: "SHOP,," has two values, both empty. A separator inside a
      // value would split it and be refused here.
      if (values.size() != fields.size())
        return Refuse(file, line,
                      "this row of the if table has " + std::to_string(values.size()) +
                          " values where its if line names " + std::to_string(fields.size()));
      for (std::size_t k = 0; k < fields.size(); ++k) {
        RulesAssignment a{fields[k], std::string(Trim(values[k])), file, line};
        if (!CheckTemplate(a)) return false;
        NoteField(a.field);
        block.assignments.push_back(std::move(a));
      }
      out_.blocks.push_back(std::move(block));
      ++rows;
    }
    if (rows == 0) return Refuse(file, start, "an if table with no rows");
    return true;
  }

  // Splits at commas whatever the separator directive says, as that one is about the statement. A
  // name that is also a journal field acts as an assignment from its column: "date, , amount" adds
  // date "%1" and amount "%3".
  bool Fields(std::string_view value, const std::string& file, long line) {
    std::vector<std::string> names;
    std::string_view rest = value;
    for (;;) {
      const std::size_t cut = rest.find(',');
      std::string_view name = Trim(rest.substr(0, cut));
      if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
        name = name.substr(1, name.size() - 2);
      // Lowercased because FieldIndex compares in lower case. Unused columns are kept as well,
      // since dropping them would shift the numbers of those after them.
      names.push_back(Lowered(name));
      if (cut == std::string_view::npos) break;
      rest = rest.substr(cut + 1);
    }
    // A later fields list replaces these names, while the assignments made from an earlier list
    // stay.
    out_.fieldNames = names;
    for (std::size_t k = 0; k < names.size(); ++k) {
      std::string base;
      const FieldKind kind = KindOf(names[k], base);
      if (kind == FieldKind::kThirdPosting)
        return Refuse(file, line,
                      names[k] + " belongs to a third posting; a transaction here has two");
      if (kind == FieldKind::kNone || names[k] == "skip" || names[k] == "end") continue;
      out_.assignments.push_back({names[k], "%" + std::to_string(k + 1), file, line});
      NoteField(names[k]);
    }
    return true;
  }

  // Takes one rule starting at line i and leaves i after it. The order of the tests matters:
  // comments may be indented, so they go before the test for an indented rule, and directives go
  // before assignments because "skip" is both.
  bool TopLine(const std::vector<std::string_view>& lines, std::size_t& i, const std::string& file,
               int depth) {
    const std::string_view text = lines[i];
    const long line = static_cast<long>(i) + 1;
    if (IsCommentOrBlank(text)) {
      ++i;
      return true;
    }
    if (IsBlank(text.front())) return Refuse(file, line, "an indented rule outside an if block");
    if (text.substr(0, 2) == "if") {
      if (text.size() == 2 || IsBlank(text[2])) return IfBlock(lines, i, file, text.substr(2));
      // "if" followed directly by punctuation opens a table with that character as its separator.
      // A word such as "iffy" falls through and is refused below as unknown.
      const unsigned char sep = static_cast<unsigned char>(text[2]);
      if (!std::isalnum(sep) && !std::isspace(sep)) return IfTable(lines, i, file);
    }
    ++i;
    std::size_t end = 0;
    while (end < text.size() && !IsBlank(text[end]) && text[end] != ':') ++end;
    const std::string word(text.substr(0, end));
    std::string_view value = TrimLeft(text.substr(end));
    if (!value.empty() && value.front() == ':') value = value.substr(1);
    static constexpr std::string_view kDirectives[] = {
        "skip",         "separator", "date-format", "decimal-mark",
        "newest-first", "timezone",  "balance-type"};
    for (const std::string_view d : kDirectives)
      if (word == d) return Directive(word, value, file, line);
    if (word == "fields") return Fields(value, file, line);
    if (word == "include") return Include(value, file, line, depth);
    RulesAssignment a;
    bool refused = false;
    if (Assignment(Trim(text), file, line, a, refused)) {
      out_.assignments.push_back(std::move(a));
      return true;
    }
    if (refused) return false;
    // An included file may be no rules file at all: none of its text is quoted.
    if (depth > 0) return Refuse(file, line, "a rule these rules do not know");
    return Refuse(file, line, "\"" + word + "\" is not a rule these rules know");
  }

  const RulesFileReader& read_;
  CsvRules& out_;
  std::string& error_;
  std::vector<std::string> open_;  // the files being read, the outermost first
};

}  // namespace

// A number is taken as a position counted from 1 and never as a name: "3" gives 2, "0" gives -1.
// For a name, case is ignored and the first of two equal names wins. An empty name gives -1,
// although unused columns are stored as empty names.
int CsvRules::FieldIndex(std::string_view name) const {
  if (AllDigits(name)) {
    if (name.size() > 9) return -1;
    const long n = std::stol(std::string(name));
    return n >= 1 ? static_cast<int>(n - 1) : -1;
  }
  const std::string lower = Lowered(name);
  if (lower.empty()) return -1;
  for (std::size_t i = 0; i < fieldNames.size(); ++i)
    if (fieldNames[i] == lower) return static_cast<int>(i);
  return -1;
}

bool ParseCsvRulesText(std::string_view text, const std::string& name, const RulesFileReader& read,
                       CsvRules& out, std::string& error) {
  // Clears what an earlier parse left. After a refusal `out` may hold the rules read before it, so
  // it is of use only when the result is true.
  out = CsvRules();
  Parser parser(read, out, error);
  return parser.File(text, name, 0);
}

// Gives the bare reason in `error`; the callers put the path in front, ParseCsvRules for the main
// file and Include for the others.
static bool ReadRulesFile(FileOps& ops, const std::string& path, std::string& bytes,
                          std::string& error) {
  const int fd = ops.Open(path, O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat status {};
  // The check is made on the open descriptor, so it is about the very file that is read next, even
  // if the path is changed in between.
  bool ok = ops.FStat(fd, status) == 0;
  if (ok && !S_ISREG(status.st_mode)) {
    ops.Close(fd);
    error = "not a regular file";
    return false;
  }
  // One byte more than allowed is asked for, so that a file of exactly 1048576 bytes can be told
  // from a larger one. After a failed FStat the read is skipped and errno still holds that
  // failure.
  ok = ok && ReadWhole(ops, fd, bytes, kMaxRulesBytes + 1);
  // Kept before Close, which may change errno.
  const int saved = errno;
  ops.Close(fd);
  if (!ok) {
    error = std::strerror(saved);
    return false;
  }
  if (bytes.size() > kMaxRulesBytes) {
    error = "larger than a rules file can be (1 MiB)";
    return false;
  }
  if (bytes.find('\0') != std::string::npos) {
    error = "not a rules file (it holds a NUL byte)";
    return false;
  }
  return true;
}

bool ParseCsvRules(FileOps& ops, const std::string& path, CsvRules& out, std::string& error) {
  std::string bytes, why;
  if (!ReadRulesFile(ops, path, bytes, why)) {
    error = path + ": " + why;
    return false;
  }
  // The same reader serves the includes, so they meet the same limits on type, size and NUL bytes.
  // It refers to `ops`, which outlives the parse below.
  const RulesFileReader read = [&ops](const std::string& p, std::string& b, std::string& e) {
    return ReadRulesFile(ops, p, b, e);
  };
  return ParseCsvRulesText(bytes, path, read, out, error);
}

}  // namespace tallymore
