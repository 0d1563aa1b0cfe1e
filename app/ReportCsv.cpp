#include "app/ReportCsv.h"

#include <optional>
#include <string_view>

#include "app/HardCopyRecorder.h"
#include "app/PrintedLine.h"
#include "base/NumberForms.h"
#include "books/ExportRules.h"

namespace tallymore {

namespace {

constexpr int kPrinterWidth = 80;

int PrintableCount(const std::string& line) {
  int n = 0;
  for (unsigned char c : line) n += c >= 32;
  return n;
}

// A line as the report wrote it, and the number of the hard copy's line it begins on.
struct ReportLine {
  std::string text;
  std::size_t printedLine;
};

// The printed lines as the report wrote them: a line of 80 characters ended by itself, so the
// line end the report wrote after it stands as an empty line, and a longer one went on to the
// next line.
std::vector<ReportLine> ReportLines(const std::vector<std::string>& printed) {
  std::vector<ReportLine> lines;
  for (std::size_t i = 0; i < printed.size(); ++i) {
    ReportLine line{printed[i], i + 1};
    while (PrintableCount(printed[i]) == kPrinterWidth && i + 1 < printed.size()) {
      ++i;
      if (printed[i].empty()) break;
      line.text += printed[i];
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// A text as a CSV field: without its trailing filling blanks and NULs (and leading blanks
// with `trimFront`), in UTF-8 as the text form of the report shows it (a form feed or another
// layout control of a stored text written \xHH), and made inert as the export's are when a
// spreadsheet would take it for a formula.
std::string TextField(std::string_view stored, bool trimFront = false) {
  if (trimFront) stored.remove_prefix(std::min(stored.find_first_not_of(' '), stored.size()));
  const std::size_t last = stored.find_last_not_of(std::string_view(" \0", 2));
  stored = stored.substr(0, last == std::string_view::npos ? 0 : last + 1);
  return CsvField(InertCell(HardCopyLineText(stored)));
}

// The transaction number a journal listing line or a posting line begins with, in column 8,
// when the line has one.
std::optional<std::string> TransactionOf(const std::string& line) {
  PrintedLine printed(line);
  if (!printed.ToColumn(8)) return std::nullopt;
  return printed.Field("###");
}

class CsvWriter {
 public:
  explicit CsvWriter(const char* header) { csv_ = std::string(header) + "\r\n"; }
  void Row(std::initializer_list<std::string> fields) {
    bool first = true;
    for (const std::string& f : fields) {
      if (!first) csv_ += ',';
      csv_ += f;
      first = false;
    }
    csv_ += "\r\n";
  }
  std::string Take() { return std::move(csv_); }

 private:
  std::string csv_;
};

// Reads the lines of one report; every reader stops at the first line that is not what the
// report prints and names it.
class Reader {
 public:
  explicit Reader(const std::vector<std::string>& printed)
      : lines_(ReportLines(printed)), printedLines_(printed.size()) {}

  // Fails on the line last read or expected, named by its number among the printed lines
  // (the text of the report numbers them so), or on the line past the last one.
  bool Fail(const std::string& what) {
    const bool past = failing_ >= lines_.size();
    error_ = "line " + std::to_string(past ? printedLines_ + 1 : lines_[failing_].printedLine) +
             " of the hard copy is not " + what;
    return false;
  }
  // Fails on a journal listing line or a posting line, naming the transaction it begins with
  // as well when it shows one.
  bool FailOnTransactionLine(const std::string& what) {
    const std::optional<std::string> transaction =
        failing_ < lines_.size() ? TransactionOf(lines_[failing_].text) : std::nullopt;
    Fail(what);
    if (transaction) {
      error_.insert(error_.find(" is not "), " (transaction " + *transaction + ")");
    }
    return false;
  }
  const std::string& error() const { return error_; }

  bool More() const { return at_ < lines_.size(); }
  const std::string& Peek() const { return lines_[at_].text; }
  // The next line; past the last one an empty line, which no reader takes.
  std::string Next() {
    failing_ = at_;
    return More() ? lines_[at_++].text : std::string();
  }
  // Moves past the first line equal to `line`; false when none is.
  bool SkipPast(const std::string& line) {
    while (More()) {
      if (Next() == line) return true;
    }
    failing_ = at_;
    return false;
  }
  bool Expect(const std::string& line, const char* what) {
    failing_ = at_;
    if (!More() || Peek() != line) return Fail(what);
    ++at_;
    return true;
  }

 private:
  std::vector<ReportLine> lines_;
  std::size_t printedLines_;
  std::size_t at_ = 0;
  std::size_t failing_ = 0;  // the line a failure is about: the one last read or expected
  std::string error_;
};

const std::string kBlankLine = " ";

std::string Spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

bool JournalCsv(Reader& in, std::string& csv) {
  CsvWriter out("transaction,date,description,amount,debit account,credit account");
  if (!in.SkipPast(Spaces(7) + "NUMBR   DATE    TRANSACTION            AMOUNT     DEBIT   CREDIT"))
    return in.Fail("the journal's column heading");
  while (in.More()) {
    PrintedLine line(in.Next());
    std::optional<std::string> n, date, description, amount, debit, credit;
    if (!(line.ToColumn(8) && (n = line.Field("###")) && line.Literal("    ") &&
          (date = line.Text(8)) && line.Literal(" ") && (description = line.Text(20)) &&
          line.Literal(" ") && (amount = line.Field("######.##")) && line.Literal("     ") &&
          (debit = line.Text(2)) && line.Literal(Spaces(7)) && (credit = line.Text(2)) &&
          line.Literal(Spaces(7)) && line.AtEnd()))
      return in.FailOnTransactionLine("a journal listing line");
    out.Row({*n, TextField(*date), TextField(*description), *amount, TextField(*debit, true),
             TextField(*credit, true)});
  }
  csv = out.Take();
  return true;
}

bool ActivityCsv(Reader& in, std::string& csv) {
  CsvWriter out(
      "account number,account name,transaction,date,description,debit,credit,account total,"
      "status");
  const std::string rule = Spaces(7) + std::string(63, '-');
  // The two title lines, then a block per account; an empty accounts file has none.
  if (!in.SkipPast(rule)) {
    csv = out.Take();
    return true;
  }
  for (;;) {
    if (!in.Expect(kBlankLine, "a blank line") || !in.Expect(kBlankLine, "a blank line"))
      return false;
    // "ACCOUNT ", the number, a blank and the 20 characters of the name.
    PrintedLine header(in.Next());
    if (!header.ToColumn(23) || !header.Literal("ACCOUNT ")) return in.Fail("an account header");
    const std::string rest = header.Rest();
    if (rest.size() < 22 || rest[rest.size() - 21] != ' ') return in.Fail("an account header");
    const std::string number = TextField(rest.substr(0, rest.size() - 21), true);
    const std::string name = TextField(rest.substr(rest.size() - 20));
    if (!in.Expect(kBlankLine, "a blank line")) return false;
    while (in.More() && in.Peek() != kBlankLine) {
      PrintedLine line(in.Next());
      std::optional<std::string> t, date, description, amount;
      if (!(line.ToColumn(8) && (t = line.Field("###")) && line.Literal(Spaces(5)) &&
            (date = line.Text(8)) && line.Literal("  ") && (description = line.Text(20)) &&
            line.Literal("   ")))
        return in.FailOnTransactionLine("a posting line");
      const bool credit = line.Literal(Spaces(14));
      if (!((amount = line.Field(credit ? "#######.##" : "######.##")) && line.Literal(Spaces(5)) &&
            line.AtEnd()))
        return in.FailOnTransactionLine("a posting line");
      out.Row({number, name, *t, TextField(*date), TextField(*description), credit ? "" : *amount,
               credit ? *amount : "", "", ""});
    }
    if (!in.Expect(kBlankLine, "a blank line")) return false;
    PrintedLine total(in.Next());
    std::optional<std::string> figure;
    if (!(total.ToColumn(22) && total.Literal("ACCOUNT TOTAL IS ") &&
          (figure = total.Field("#######.##")) && total.Literal("   ")))
      return in.Fail("an account total line");
    out.Row({number, name, "", "", "", "", "", *figure, CsvField(total.Rest())});
    if (!in.More()) break;
    if (!in.Expect(rule, "an account's rule")) return false;
  }
  csv = out.Take();
  return true;
}

bool SummaryCsv(Reader& in, std::string& csv) {
  CsvWriter out("account index,account name,debit,credit,debit - credit");
  if (!in.SkipPast("ACCT       NAME                     DEBIT       CREDIT  DEBIT - CREDIT"))
    return in.Fail("the summary's column heading");
  while (in.More()) {
    PrintedLine line(in.Next());
    std::optional<std::string> k, name, debit, credit, difference;
    if (!((k = line.Field("##")) && line.Literal(Spaces(9)) && (name = line.Text(20)) &&
          (debit = line.Field("#######.##")) && line.Literal("   ") &&
          (credit = line.Field("#######.##")) && line.Literal("   ") &&
          (difference = line.Field("#######.##")) && line.Literal("   ") && line.AtEnd()))
      return in.Fail("an account line");
    out.Row({*k, TextField(*name), *debit, *credit, *difference});
  }
  csv = out.Take();
  return true;
}

// The income statement, then the balance sheet, section by section.
class Statements {
 public:
  explicit Statements(Reader& in) : in_(in), out_("statement,section,name,amount,total") {}

  bool Run() { return IncomeStatement() && BalanceSheet(); }
  std::string Take() { return out_.Take(); }

 private:
  // The name in 20 characters, then the figure: in the income statement after the six
  // blanks of its picture, in the balance sheet from column 34.
  bool Accounts(const char* statement, const char* section, bool balanceSheet,
                const std::string& until) {
    while (in_.More() && in_.Peek() != until) {
      if (in_.Peek().starts_with("NET INCOME TO RETAINED EARNINGS  ")) break;
      PrintedLine line(in_.Next());
      std::optional<std::string> name, figure;
      if (!((name = line.Text(20)) &&
            (balanceSheet ? line.ToColumn(34) : line.Literal(Spaces(6))) &&
            (figure = line.Field("######.##")) && line.AtEnd()))
        return in_.Fail("an account line");
      out_.Row({statement, section, TextField(*name), *figure, ""});
    }
    return true;
  }

  // A label from its column, the figure from `figureColumn` (0: right after the label).
  bool Total(const char* statement, const char* section, int labelColumn, const char* label,
             int figureColumn, const char* picture = "######.##") {
    PrintedLine line(in_.Next());
    std::optional<std::string> figure;
    if (!(line.ToColumn(labelColumn) && line.Literal(label) &&
          (figureColumn == 0 || line.ToColumn(figureColumn)) && (figure = line.Field(picture))))
      return in_.Fail(std::string("the line ") + label);
    if (std::string_view(label) == "TOTAL ASSETS") {
      // The asset total stands twice through one use of "######.##     ", the second time
      // in the outer column, each followed by the picture's five blanks.
      if (!(line.Literal(Spaces(5)) && line.Field(picture) && line.Literal(Spaces(5))))
        return in_.Fail("the line TOTAL ASSETS");
    }
    if (!line.AtEnd()) return in_.Fail(std::string("the line ") + label);
    std::string name = label;
    while (name.ends_with(' ')) name.pop_back();
    out_.Row({statement, section, name, "", *figure});
    return true;
  }

  bool Heading(const std::string& line, const char* what) { return in_.Expect(line, what); }

  bool IncomeStatement() {
    const char* is = "income statement";
    const std::string rule = Spaces(24) + "-----------";
    return (in_.SkipPast(std::string(69, '-')) || in_.Fail("the income statement's rule")) &&
           Accounts(is, "revenues", false, rule) && Heading(rule, "the revenue total's rule") &&
           Total(is, "revenues", 9, "TOTAL REVENUES ", 0) && Heading(kBlankLine, "a blank line") &&
           Heading("EXPENSES", "EXPENSES") && Accounts(is, "expenses", false, rule) &&
           Heading(rule, "the expense total's rule") &&
           Total(is, "expenses", 9, "TOTAL EXPENSES", 27) && Heading(kBlankLine, "a blank line") &&
           Total(is, "net income", 8, "NET INCOME", 27);
  }

  bool BalanceSheet() {
    const char* bs = "balance sheet";
    const std::string rule = Spaces(33) + "------------";
    if (!in_.SkipPast(std::string(48, '-'))) return in_.Fail("the balance sheet's rule");
    if (!(Heading(Spaces(7) + "ASSETS", "ASSETS") && Heading(kBlankLine, "a blank line") &&
          Accounts(bs, "assets", true, rule) && Heading(rule, "the asset total's rule") &&
          Total(bs, "assets", 12, "TOTAL ASSETS", 34) && Heading(kBlankLine, "a blank line") &&
          Heading(Spaces(7) + "LIABILITIES", "LIABILITIES") &&
          Heading(kBlankLine, "a blank line") && Accounts(bs, "liabilities", true, rule) &&
          Heading(rule, "the liabilities total's rule") &&
          Total(bs, "liabilities", 12, "TOTAL LIABILITIES", 34) &&
          Heading(kBlankLine, "a blank line") && Heading(Spaces(7) + "CAPITAL", "CAPITAL") &&
          Heading(kBlankLine, "a blank line") && Accounts(bs, "capital", true, rule)))
      return false;
    PrintedLine income(in_.Next());
    std::optional<std::string> netIncome;
    if (!(income.Literal("NET INCOME TO RETAINED EARNINGS  ") &&
          (netIncome = income.NumberForm()) && income.AtEnd()))
      return in_.Fail("the net income carried to retained earnings");
    // Written in the number's full text form, not by a picture: given in cents as the
    // pictures round, so that the capital section sums to its total.
    out_.Row({bs, "capital", "NET INCOME TO RETAINED EARNINGS", CentsText(NumericValue(*netIncome)),
              ""});
    return Heading(rule, "the capital total's rule") &&
           Total(bs, "capital", 12, "TOTAL CAPITAL", 34) && Heading(kBlankLine, "a blank line") &&
           Total(bs, "liabilities plus capital", 1, "LIABILITIES PLUS CAPITAL", 47, "#######.##");
  }

  Reader& in_;
  CsvWriter out_;
};

bool ChartCsv(Reader& in, std::string& csv) {
  CsvWriter out("sequence number,account number,account name,account type");
  if (!in.SkipPast(Spaces(7) + "NUMBER     NUMBER     NAME                 TYPE "))
    return in.Fail("the chart's column heading");
  while (in.More()) {
    PrintedLine line(in.Next());
    std::optional<std::string> n, number, name, type;
    if (!(line.ToColumn(8) && (n = line.NumberForm()) && line.ToColumn(21) &&
          (number = line.Text(2)) && line.ToColumn(30) && (name = line.Text(20)) &&
          line.ToColumn(53) && (type = line.Text(1)) && line.AtEnd()))
      return in.Fail("an account line");
    // The sequence number is whole; its text form has no decimals to show.
    std::string sequence = *n;
    sequence.resize(sequence.find('.'));
    out.Row({sequence, TextField(*number, true), TextField(*name), TextField(*type)});
  }
  csv = out.Take();
  return true;
}

}  // namespace

bool ReportCsv(ReportKind kind, const std::vector<std::string>& lines, std::string& csv,
               std::string& error) {
  Reader in(lines);
  bool ok = false;
  switch (kind) {
    case ReportKind::Journal:
      ok = JournalCsv(in, csv);
      break;
    case ReportKind::Activity:
      ok = ActivityCsv(in, csv);
      break;
    case ReportKind::Summary:
      ok = SummaryCsv(in, csv);
      break;
    case ReportKind::Statements: {
      Statements statements(in);
      ok = statements.Run();
      if (ok) csv = statements.Take();
      break;
    }
    case ReportKind::Chart:
      ok = ChartCsv(in, csv);
      break;
  }
  if (!ok) error = in.error();
  return ok;
}

}  // namespace tallymore
