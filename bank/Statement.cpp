/*
 * ReadStatement parses the rules, loads the CSV whole and walks it record by record. Each record
 * it reads as a row gets a RecordView, which settles which assignment wins for a field, and a
 * RowReader, which asks that view for values and builds a StatementRow from them. Two failures are
 * kept apart on the way: a false return with an error text ends the whole reading, while a true
 * return with a reason refuses one row. Once the records are read, rows outside the commonest
 * currency join the refusals, and the rest are put in date order.
 */
#include "bank/Statement.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "bank/CsvReader.h"
#include "bank/CsvRules.h"
#include "bank/StatementAmount.h"
#include "bank/StatementDateFormat.h"
#include "storage/WholeFileIo.h"

namespace tallymore {

namespace {

// A bank's statement is far smaller; a larger file is refused unread.
constexpr std::size_t kMaxStatementBytes = 8 << 20;
// The years a two-digit journal date holds (70-99 the 1900s, 00-69 the 2000s).
constexpr int kFirstYear = 1970;
constexpr int kLastYear = 2069;

// A carriage return is dropped at the end only, and a line feed at neither end, so a value that
// holds just a line feed is not empty to the callers.
std::string Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return std::string(s);
}

// The characters that can follow % in a reference. The hyphen is one of them, so the first
// reference in %1-%2 is looked up as "1-", not "1".
bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

bool ReadCsvFile(FileOps& ops, const std::string& path, std::string& bytes, std::string& error) {
  const int fd = ops.Open(path, O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  // The type is checked before any byte is read, so a directory or a device is turned away without
  // its content being touched.
  struct stat status {};
  if (ops.FStat(fd, status) != 0 || !S_ISREG(status.st_mode)) {
    const int saved = errno;
    ops.Close(fd);
    error = path + ": " + (S_ISREG(status.st_mode) ? std::strerror(saved) : "not a regular file");
    return false;
  }
  // The limit passed is one byte over the largest size accepted, so that a file of exactly 8 MiB
  // passes the check below and a larger one can be told from it.
  const bool ok = ReadWhole(ops, fd, bytes, kMaxStatementBytes + 1);
  // Close may change errno, so the reason ReadWhole left is kept before the descriptor is given
  // back.
  const int saved = errno;
  ops.Close(fd);
  if (!ok) {
    error = path + ": " + std::strerror(saved);
    return false;
  }
  if (bytes.size() > kMaxStatementBytes) {
    error = path + ": larger than a bank statement can be (8 MiB)";
    return false;
  }
  return true;
}

// A separator named by the rules wins over the file's extension. The extension is compared in
// lower case, so the literals passed to endsWith must be lower case too; anything but .ssv and
// .tsv falls back to the comma.
char SeparatorFor(const CsvRules& rules, const std::string& csvPath) {
  if (rules.separator) return *rules.separator;
  auto endsWith = [&](std::string_view end) {
    if (csvPath.size() < end.size()) return false;
    std::string tail = csvPath.substr(csvPath.size() - end.size());
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == end;
  };
  if (endsWith(".ssv")) return ';';
  if (endsWith(".tsv")) return '\t';
  return ',';
}

// One CSV record seen through the rules.
class RecordView {
 public:
  RecordView(const CsvRules& rules, const CsvRecord& record) : rules_(rules), record_(record) {
    // What the whole-record patterns are run against: the fields joined with commas, whatever the
    // separator of the file. A record a;b is matched as a,b.
    std::string whole;
    for (std::size_t i = 0; i < record.fields.size(); ++i)
      whole += (i ? "," : "") + record.fields[i];
    // A later assignment overwrites an earlier one in the map. The top-level ones go in first, so
    // an active block beats them wherever they stand in the rules file, and of two active blocks
    // the later wins.
    for (const RulesAssignment& a : rules.assignments) effective_[a.field] = &a;
    for (const RulesBlock& block : rules.blocks) {
      if (!Active(block, whole)) continue;
      for (const RulesAssignment& a : block.assignments) effective_[a.field] = &a;
    }
  }

  // Gives the winning rule itself, with its value as written. ReadStatement uses it for end and
  // skip, which act by being assigned and are not interpolated.
  const RulesAssignment* Assigned(const std::string& field) const {
    const auto found = effective_.find(field);
    return found == effective_.end() ? nullptr : found->second;
  }

  // The value of `field` with its %N and %name replaced; nullopt when no rule assigns it.
  // False (with `error`) when a reference names a field the record does not have.
  bool Value(const std::string& field, std::optional<std::string>& out, std::string& error) const {
    out.reset();
    const RulesAssignment* a = Assigned(field);
    if (a == nullptr) return true;
    const std::string& v = a->value;
    // One % without a name after it turns interpolation off for the whole value, so this pass must
    // finish before any reference is replaced: "%1 costs 5%" comes out unchanged, its %1 included.
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (v[i] == '%' && (i + 1 >= v.size() || !IsNameChar(v[i + 1]))) {
        out = v;  // no interpolation at all, as hledger leaves such a value
        return true;
      }
    }
    std::string text;
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (v[i] != '%') {
        text += v[i];
        continue;
      }
      std::size_t end = i + 1;
      while (end < v.size() && IsNameChar(v[end])) ++end;
      const std::string name = v.substr(i + 1, end - i - 1);
      const int index = rules_.FieldIndex(name);
      // An index past the record's end is an error here, though a matcher on such a field just
      // sees empty text. Short records therefore fail the whole reading only when a winning
      // assignment that is read refers to the absent field.
      if (index < 0 || static_cast<std::size_t>(index) >= record_.fields.size()) {
        error = a->file + " line " + std::to_string(a->line) + ": %" + name +
                " names no field of the record on line " + std::to_string(record_.line) +
                " (it has " + std::to_string(record_.fields.size()) + ")";
        return false;
      }
      text += Trimmed(record_.fields[static_cast<std::size_t>(index)]);
      // The loop's own ++i then lands on the first character after the name. For "%2 x" the name
      // ends at 2, i becomes 1, and the next pass copies the blank.
      i = end - 1;
    }
    out = text;
    return true;
  }

 private:
  bool Matches(const RulesMatcher& m, const std::string& whole) const {
    // A negative field index marks a pattern for the whole record; otherwise the pattern sees one
    // field, trimmed.
    if (m.field < 0) return m.regex.Matches(whole);
    const std::size_t index = static_cast<std::size_t>(m.field);
    return m.regex.Matches(index < record_.fields.size() ? Trimmed(record_.fields[index]) : "");
  }

  // Patterns are or'd, but one written with & is and'ed with the one before.
  bool Active(const RulesBlock& block, const std::string& whole) const {
    // `group` is the and'ed run being read and `any` tells whether a finished run held. For
    // patterns A, B, &C the pass over B moves A into `any`, &C narrows the run to B and C, and the
    // result is A or (B and C). The first pattern opens a run even if marked with &, and a block
    // without patterns is never active.
    bool any = false;
    bool group = false;
    for (std::size_t i = 0; i < block.matchers.size(); ++i) {
      const RulesMatcher& m = block.matchers[i];
      if (i == 0 || !m.andWithPrevious) {
        any = any || (i > 0 && group);
        group = Matches(m, whole);
      } else {
        group = group && Matches(m, whole);
      }
    }
    return any || group;
  }

  // Held by reference, and the map points into the rules' own assignments, so the rules and the
  // record must outlive the view and stay unchanged while it is used. ReadStatement makes a new
  // view in each pass because it reuses one record.
  const CsvRules& rules_;
  const CsvRecord& record_;
  std::map<std::string, const RulesAssignment*> effective_;
};

// What one record gives, or why not.
struct Reading {
  bool refused = false;
  std::string reason;
};

// Reads one record into a StatementRow, field by field, stopping at the first problem. A refused
// row may be half filled, so the caller must look at `why` before it uses the row.
class RowReader {
 public:
  RowReader(const CsvRules& rules, const RecordView& view, std::string& fatal)
      : rules_(rules), view_(view), fatal_(fatal) {}

  // False with `fatal` set when the rules cannot be used on this record; otherwise true, with
  // `row` filled or `why` saying why the row is refused.
  bool Read(StatementRow& row, std::string& why) {
    // An empty `why` after a true return is the caller's only sign of a good row, so text left
    // from before must go.
    why.clear();
    std::optional<std::string> v;
    if (!view_.Value("date", v, fatal_)) return false;
    if (!v) return Refuse(why, "no rule gives the row a date");
    CalendarDate date;
    if (!ReadStatementDate(*v, rules_.dateFormat, date))
      return Refuse(why,
                    "the date \"" + *v + "\" does not read as " +
                        (rules_.dateFormat ? "date-format " + *rules_.dateFormat
                                           : std::string("YYYY-MM-DD, YYYY/MM/DD or YYYY.MM.DD")));
    row.date = {date.year, date.month, date.day};
    if (row.date.year < kFirstYear || row.date.year > kLastYear)
      return Refuse(why, "the year " + std::to_string(row.date.year) +
                             " is not one a two-digit journal date holds (1970 to 2069)");
    if (!view_.Value("date2", v, fatal_)) return false;
    // The second date is parsed just to refuse a bad one; its value is dropped. A blank one
    // passes, as does a blank status below.
    CalendarDate unused;
    if (v && !Trimmed(*v).empty() && !ReadStatementDate(*v, rules_.dateFormat, unused))
      return Refuse(why, "the date2 \"" + *v + "\" does not read as a date");
    if (!view_.Value("status", v, fatal_)) return false;
    if (v && !Trimmed(*v).empty() && Trimmed(*v) != "*" && Trimmed(*v) != "!")
      return Refuse(why, "the status \"" + *v + "\" is not *, ! or empty");

    if (!view_.Value("description", v, fatal_)) return false;
    // Line breaks of a field that spans lines become one blank each run, as hledger prints it.
    row.description.clear();
    // The line feed serves as a placeholder until the replace below, so that a run of breaks
    // shrinks to one while blanks of the field's own are kept: "a\r\n\nb" becomes "a b", and "a
    // \nb" keeps both its blank and the one for the break.
    for (const char c : v ? *v : std::string()) {
      if (c == '\n' || c == '\r') {
        if (row.description.empty() || row.description.back() != '\n') row.description += '\n';
      } else {
        row.description += c;
      }
    }
    std::replace(row.description.begin(), row.description.end(), '\n', ' ');

    std::optional<StatementAmount> first, second;
    // Amount returns false with `why` still empty when the rules are unusable, and true with `why`
    // set when the row is refused. `why` alone therefore decides which of the two goes back to the
    // caller.
    if (!Amount(1, first, why) || !why.empty()) return why.empty() ? false : true;
    if (!Amount(2, second, why) || !why.empty()) return why.empty() ? false : true;
    if (!first && !second) return Refuse(why, "no rule gives the row an amount");
    // An unnumbered amount of 10.00 passes this by itself: posting 1 reads it as 1000 cents and
    // posting 2 as -1000.
    if (first && second && first->cents + second->cents != 0)
      return Refuse(why, "the amounts of its two postings do not balance");
    // The row states the posting of account1, so an amount given for posting 2 alone changes sign:
    // 25.00 there gives -2500 cents.
    const StatementAmount amount =
        first ? *first : StatementAmount{-second->cents, second->currency};
    row.cents = amount.cents;
    row.currency = amount.currency;

    if (!view_.Value("account1", v, fatal_)) return false;
    row.account1 = v ? Trimmed(*v) : "";
    if (row.account1.empty()) return Refuse(why, "no rule gives the row an account1");
    if (!view_.Value("account2", v, fatal_)) return false;
    row.account2 = v ? Trimmed(*v) : "";
    if (row.account2.empty()) return Refuse(why, "no rule gives the row an account2");

    row.balanceCents.reset();
    // The choice goes by assignment, not content: an assigned but blank balance1 leaves the row
    // without a balance even where balance has one.
    const char* balanceField = view_.Assigned("balance1") ? "balance1" : "balance";
    if (!view_.Value(balanceField, v, fatal_)) return false;
    if (v && !Trimmed(*v).empty()) {
      std::optional<std::string> currency;
      if (!view_.Value("currency1", currency, fatal_)) return false;
      if (!currency && !view_.Value("currency", currency, fatal_)) return false;
      StatementAmount balance;
      std::string reason;
      if (!ReadStatementAmount(currency.value_or("") + SimplifyAmountSign(*v), rules_.decimalMark,
                               balance, reason))
        return Refuse(why, "the balance " + reason);
      row.balanceCents = balance.cents;
    }
    return true;
  }

 private:
  // Returns true because a refused row is not a fatal error; that lets Read refuse and leave in
  // one statement.
  static bool Refuse(std::string& why, const std::string& reason) {
    why = reason;
    return true;
  }

  // The amount of posting `n` as hledger 1.25 finds it: amountN, amountN-in and amountN-out,
  // and for both postings the unnumbered amount, amount-in and amount-out (negated for the
  // second), which count only where no numbered one is assigned. Zeros count only when all
  // are zero; two that are not zero are refused. False only with `fatal` set.
  bool Amount(int n, std::optional<StatementAmount>& out, std::string& why) {
    out.reset();
    const std::string number = std::to_string(n);
    std::optional<std::string> currency;
    if (!view_.Value("currency" + number, currency, fatal_)) return false;
    // A currency rule with a number that gives empty text still counts as assigned and keeps the
    // general one from being used.
    if (!currency && !view_.Value("currency", currency, fatal_)) return false;
    struct Found {
      std::string field;
      StatementAmount amount;
    };
    std::vector<Found> numbered, plain;
    for (const std::string suffix : {"", "-in", "-out"}) {
      for (const bool isNumbered : {true, false}) {
        const std::string field = "amount" + (isNumbered ? number : std::string()) + suffix;
        std::optional<std::string> v;
        if (!view_.Value(field, v, fatal_)) return false;
        // Blank values are passed over, which lets a bank use two columns: with amount-in empty
        // and amount-out 12.50, posting 1 gets -1250 cents.
        if (!v || Trimmed(*v).empty()) continue;
        StatementAmount amount;
        std::string reason;
        if (!ReadStatementAmount(currency.value_or("") + SimplifyAmountSign(*v), rules_.decimalMark,
                                 amount, reason)) {
          why = "the " + field + " " + reason;
          return true;
        }
        // Both negations can apply to one value: for posting 2 an unnumbered amount-out of 12.50
        // goes to -1250 and back to 1250.
        if (suffix == "-out") amount.cents = -amount.cents;
        if (!isNumbered && n == 2) amount.cents = -amount.cents;
        (isNumbered ? numbered : plain).push_back({field, amount});
      }
    }
    // Blank numbered fields were passed over above, so the unnumbered ones still count beside
    // them; a numbered zero is enough to shut them out.
    std::vector<Found> found = numbered.empty() ? plain : numbered;
    std::vector<Found> nonzero;
    for (const Found& f : found)
      if (f.amount.cents != 0) nonzero.push_back(f);
    // A zero beside a real amount is dropped: 0.00 in and 30.00 out leave just the second. Two
    // zeros remain two and are refused below.
    if (!nonzero.empty()) found = nonzero;
    if (found.empty()) return true;
    if (found.size() > 1) {
      why = "the rules give both " + found[0].field + " and " + found[1].field + " an amount";
      return true;
    }
    out = found[0].amount;
    return true;
  }

  const CsvRules& rules_;
  const RecordView& view_;
  std::string& fatal_;
};

}  // namespace

// `out` is emptied first, but on a false return it may already hold notes or refusals, so callers
// should not read it then.
bool ReadStatement(FileOps& ops, const std::string& csvPath, const std::string& rulesPath,
                   Statement& out, std::string& error, std::size_t mostRows) {
  out = Statement();
  CsvRules rules;
  if (!ParseCsvRules(ops, rulesPath, rules, error)) return false;
  std::string bytes;
  if (!ReadCsvFile(ops, csvPath, bytes, error)) return false;
  for (const std::string& field : rules.unheldFields)
    out.notes.push_back("the rules assign " + field +
                        ", which a transaction of this ledger cannot hold");

  CsvReader reader(bytes, SeparatorFor(rules, csvPath));
  reader.SkipLines(rules.skip);
  CsvRecord record;
  std::string csvError;
  long skipping = 0;
  std::vector<StatementRow> rows;
  for (;;) {
    // Tested before the next record is read. With mostRows 3, three rows pass, and a fourth, read
    // or refused, ends the reading here. Records passed over by skip do not count.
    if (rows.size() + out.refused.size() > mostRows) {
      error = csvPath + ": more than " + std::to_string(mostRows) +
              " rows, more than a journal holds; nothing read past line " +
              std::to_string(record.line);
      return false;
    }
    const CsvReader::Result result = reader.Next(record, csvError);
    if (result == CsvReader::Result::kEnd) break;
    if (result == CsvReader::Result::kRefused) {
      // Nothing after a record that breaks the format can be read.
      const long line = std::stol(csvError.substr(5));
      // The message is taken apart by position: the line number from its sixth character, the
      // reason after the first colon and blank. The wording of CsvReader must keep to that, as
      // stol throws where it finds no number.
      out.refused.push_back({line, csvError.substr(csvError.find(": ") + 2)});
      break;
    }
    if (skipping > 0) {
      --skipping;
      continue;
    }
    const RecordView view(rules, record);
    // The record that triggers end is itself left out, along with all that follow it.
    if (view.Assigned("end") != nullptr) break;
    if (const RulesAssignment* skip = view.Assigned("skip")) {
      // The count includes the record at hand, so skip 3 drops this one and the next two, and an
      // empty value drops this one alone.
      skipping = skip->value.empty() ? 0 : std::stol(skip->value) - 1;
      continue;
    }
    // Checked after end and skip, so that a one-field line, such as a footer, can still trigger
    // those rules instead of being refused.
    if (record.fields.size() < 2) {
      out.refused.push_back({record.line, "the record holds one field only"});
      continue;
    }
    StatementRow row;
    row.line = record.line;
    std::string why;
    RowReader rowReader(rules, view, error);
    if (!rowReader.Read(row, why)) return false;
    if (!why.empty()) {
      out.refused.push_back({record.line, why});
      continue;
    }
    rows.push_back(std::move(row));
  }

  // A ledger holds one currency: that of most rows (the first met of equals); a row that
  // carries another is refused.
  std::map<std::string, std::size_t> counts;
  std::string common;
  std::size_t best = 0;
  // Rows without a currency count as a kind of their own. On a tie the strict comparison favours
  // the kind that reached the top count first: $, EUR, EUR, $ gives EUR.
  for (const StatementRow& row : rows) {
    const std::size_t count = ++counts[row.currency];
    if (count > best) {
      best = count;
      common = row.currency;
    }
  }
  std::vector<StatementRow> kept;
  for (StatementRow& row : rows) {
    if (row.currency == common) {
      kept.push_back(std::move(row));
      continue;
    }
    out.refused.push_back({row.line, "the amount carries " + row.currency +
                                         " where the other rows carry " +
                                         (common.empty() ? std::string("none") : common)});
  }
  // The currency refusals were added after those of the reading loop; sorting by line mixes them
  // back in.
  std::stable_sort(out.refused.begin(), out.refused.end(),
                   [](const RowRefusal& a, const RowRefusal& b) { return a.line < b.line; });

  // As hledger orders them: a file newest first (said by the rules, or its first date later
  // than its last) reversed, then by date, rows of one date in that order.
  auto key = [](const StatementDate& d) { return (d.year * 100L + d.month) * 100L + d.day; };
  // Compares year, month and day as one number, 20240305 for 5 March 2024. Equal first and last
  // dates do not reverse the file.
  const bool seemsNewestFirst = !kept.empty() && key(kept.front().date) > key(kept.back().date);
  if (rules.newestFirst || seemsNewestFirst) std::reverse(kept.begin(), kept.end());
  // The sort must be stable, or the reversal would be lost within a day: two rows of one date, A
  // above B in a newest-first file, have to come out as B, A.
  std::stable_sort(kept.begin(), kept.end(), [&](const StatementRow& a, const StatementRow& b) {
    return key(a.date) < key(b.date);
  });
  out.rows = std::move(kept);
  return true;
}

}  // namespace tallymore
