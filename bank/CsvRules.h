// CsvRules is a rules file in hledger's CSV rules syntax, read as hledger 1.25 reads it: the
// directives (skip, separator, date-format, decimal-mark, newest-first, timezone,
// balance-type), the fields list, field assignments, if blocks and if tables, and include.
//
// ParseCsvRules promises: a rules file it takes is one every part of which a statement can be
// read by. It refuses, naming the file and the line: a rule it does not know; a field of a
// third posting (account3, amount3, ...: a transaction here has two); a %N or %name that names
// no field of the fields list; a pattern hledger refuses or that glibc cannot take (see
// RulesRegex.h); a date-format directive not known (see StatementDateFormat.h); an include of
// a file that cannot be read or that includes itself, directly or not. Each pattern is
// compiled once, here. Any bytes give a refusal or rules, never a crash or a hang.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bank/RulesRegex.h"
#include "storage/FileOps.h"

namespace tallymore {

struct RulesAssignment {
  std::string field;  // a journal field name: date, description, amount1-in, skip, ...
  std::string value;  // the text, with %N and %name still in it
  std::string file;   // the rules file and line it stands on
  long line = 0;
};

struct RulesMatcher {
  bool andWithPrevious = false;  // written with a leading &
  // The CSV field it looks at (from 0), or -1 for the whole record.
  int field = -1;
  RulesRegex regex;
};

// An if block, or one row of an if table.
struct RulesBlock {
  std::vector<RulesMatcher> matchers;
  std::vector<RulesAssignment> assignments;
};

struct CsvRules {
  std::optional<char> separator;  // none: chosen by the CSV file's name (.ssv, .tsv, else ,)
  long skip = 0;
  // The fields list's names, lowercased ("" or "_" for unused fields).
  std::vector<std::string> fieldNames;
  std::optional<std::string> dateFormat;
  char decimalMark = 0;  // '.', ',' or 0 when not given
  bool newestFirst = false;
  std::vector<RulesAssignment> assignments;  // the top-level ones, in file order
  std::vector<RulesBlock> blocks;            // in file order
  // The journal fields the rules assign that a transaction here cannot hold, once each.
  std::vector<std::string> unheldFields;

  // The index (from 0) of a CSV field named as in %N or %name, or -1 when none has that name.
  int FieldIndex(std::string_view name) const;
};

// Reads the text of an included rules file: true with its bytes, false with `error`.
using RulesFileReader =
    std::function<bool(const std::string& path, std::string& bytes, std::string& error)>;

// Parses `text`, the rules file named `name`. Includes are read through `read`, relative to
// the folder of `name`. False with `error` ("NAME line N: ...") when refused.
bool ParseCsvRulesText(std::string_view text, const std::string& name, const RulesFileReader& read,
                       CsvRules& out, std::string& error);

// Reads and parses the rules file `path` through `ops`.
bool ParseCsvRules(FileOps& ops, const std::string& path, CsvRules& out, std::string& error);

}  // namespace tallymore
