/*
 * Checks the words of the call, reads the statement and prints how the account stands against it.
 * RunReconcile fills a ReconcileCall through option callbacks and reads the statement files before
 * it takes the file number. ReconcileStatement then loads the ledger, finds the account, stops on
 * refused rows and leaves the matching to PlanReconcile. WriteText and WriteCsv lay out the
 * finished plan, and the exit status comes from that plan, so it is the same in both formats.
 */
#include "bank/ReconcileCommand.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "bank/RowRecord.h"
#include "bank/StatementFiles.h"
#include "bank/StatementLedger.h"
#include "books/ExitStatus.h"
#include "books/ExportRules.h"
#include "storage/FileNumber.h"

namespace tallymore {

namespace {

// "2026-01-31" as "01/31/26".
std::string ShownDate(const std::string& iso) {
  // A text of another length, such as the "" of a period without rows, passes through unchanged,
  // since the cuts below count on ten characters.
  if (iso.size() != 10) return iso;
  return iso.substr(5, 2) + "/" + iso.substr(8, 2) + "/" + iso.substr(2, 2);
}

// The figures of the text form end in one column: labels fill 50 columns (a longer one is
// cut), figures 12.
constexpr std::size_t kLabelWidth = 50;

// A figure right-aligned in 12 columns.
std::string Figure(long long cents) {
  std::string text = AmountText(cents);
  // A longer figure is left whole and runs past the column instead of losing digits. -5 becomes
  // "-0.05" behind seven blanks.
  if (text.size() < 12) text.insert(0, 12 - text.size(), ' ');
  return text;
}

// A UTF-8 text filled with blanks to `columns` characters, or cut to them.
std::string Column(const std::string& text, std::size_t columns) {
  std::string out;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // UTF-8 continuation bytes have the form 10xxxxxx and do not count as characters. The loop
    // stops only at a byte that starts a further character, so the last one kept is copied with
    // all its bytes.
    const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    if (starts && characters == columns) break;
    characters += starts;
    out += text[i];
  }
  if (characters < columns) out.append(columns - characters, ' ');
  return out;
}

// Writes a word so that a POSIX shell reads it back as one argument, for the import command the
// report prints. A word made up of the listed characters stays bare; a single other character puts
// the whole word in single quotes.
std::string Quoted(const std::string& word) {
  for (char c : word) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '/' || c == '_' || c == '-' || c == ':' || c == ',' ||
                       c == '+';
    if (!plain) {
      std::string quoted = "'";
      // Nothing can be escaped inside single quotes, so a quote closes them, adds an escaped quote
      // and opens them again: it's.csv becomes 'it'\''s.csv'.
      for (char q : word) quoted += q == '\'' ? std::string("'\\''") : std::string(1, q);
      return quoted + "'";
    }
  }
  return word;
}

void WriteText(const ReconcilePlan& plan, const ReconcileCall& call, const ChartAccount& account,
               std::ostream& out) {
  const auto figureLine = [&out](const std::string& label, const std::string& figure) {
    out << Column(label, kLabelWidth) << figure << "\n";
  };
  out << "Account " << AccountLabel(account.record) << " of ledger " << FileNameOf(call.fileNumber)
      << " against " << call.csvPath;
  if (!plan.from.empty())
    out << ", " << ShownDate(plan.from) << " through " << ShownDate(plan.through);
  out << "\n";
  // The blanks before "unknown" make it 12 wide, so it ends in the same column as a figure.
  figureLine("  Closing balance of the statement",
             plan.closingCents ? Figure(*plan.closingCents) : std::string("     unknown"));
  figureLine("  Book balance through " + ShownDate(plan.through), Figure(plan.bookCents));
  out << "Missing from the books: " << plan.missingRows
      << (plan.missingRows == 1 ? " row" : " rows") << "\n";
  for (const ReconciledRow& row : plan.rows) {
    if (row.transaction != 0) continue;
    // The line number, date and gaps take 23 of the 50 label columns, which leaves the description
    // 27 characters before it is cut.
    figureLine("  line " + Column(std::to_string(row.line), 6) + ShownDate(row.isoDate) + "  " +
                   row.description,
               Figure(row.cents));
  }
  if (plan.missingRows > 0) {
    out << "  added by: tallymore import " << Quoted(FileNameOf(call.fileNumber)) << " "
        << Quoted(call.csvPath);
    if (!call.rulesPath.empty()) out << " --rules " << Quoted(call.rulesPath);
    out << "\n";
  }
  out << "Outstanding in the books: " << plan.outstanding.size()
      << (plan.outstanding.size() == 1 ? " transaction" : " transactions") << "\n";
  for (const OutstandingTransaction& t : plan.outstanding) {
    figureLine("  transaction " + Column(std::to_string(t.number), 4) + ShownDate(t.isoDate) +
                   "  " + t.description,
               Figure(t.cents));
  }
  if (plan.closingCents) {
    figureLine("Difference, statement less books", Figure(plan.DifferenceCents()));
    figureLine("  explained by the missing rows", Figure(plan.missingCents));
    // The sign is turned because the books hold these amounts and the statement does not. With
    // books 100.00, statement 150.00, missing 20.00 and outstanding -30.00, the difference of
    // 50.00 splits into 20.00, 30.00 and 0.00 unexplained.
    figureLine("  explained by the outstanding transactions", Figure(-plan.outstandingCents));
    figureLine("  unexplained", Figure(plan.UnexplainedCents()));
  } else {
    out << "No closing balance: give --closing-balance, or a balance field in the rules.\n";
  }
  out << (plan.Reconciles() ? "The account reconciles.\n" : "The account does not reconcile.\n");
}

void WriteCsv(const ReconcilePlan& plan, std::ostream& out) {
  out << "status,number,date,description,amount\r\n";
  for (const ReconciledRow& row : plan.rows) {
    // The number column holds the statement line for a matched or missing row and the transaction
    // number for an outstanding one; which transaction a row matched is not written.
    out << (row.transaction != 0 ? "matched" : "missing") << "," << row.line << ","
        << ShownDate(row.isoDate) << "," << CsvField(InertCell(row.description)) << ","
        << AmountText(row.cents) << "\r\n";
  }
  for (const OutstandingTransaction& t : plan.outstanding) {
    out << "outstanding," << t.number << "," << ShownDate(t.isoDate) << ","
        << CsvField(InertCell(t.description)) << "," << AmountText(t.cents) << "\r\n";
  }
}

// An amount such as "-1234.5" or "+12.34" in cents; nothing for anything else.
std::optional<long long> AmountCents(const std::string& text) {
  std::size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  long long cents = 0;
  // `decimals` stays -1 until the point is seen, so a second point is no longer skipped and is
  // refused as a character that is no digit.
  int whole = 0, decimals = -1;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '.' && decimals < 0) {
      decimals = 0;
      continue;
    }
    // The limit on whole digits keeps the cents far inside the range of long long, so the
    // multiplication cannot overflow.
    if (c < '0' || c > '9' || decimals >= 2 || whole > 12) return std::nullopt;
    cents = cents * 10 + (c - '0');
    if (decimals >= 0)
      ++decimals;
    else
      ++whole;
  }
  // At least one digit is needed: "", "-" and "." give nothing, while ".5" and "5." pass.
  if (whole == 0 && decimals <= 0) return std::nullopt;
  // Fills up to two decimals: "-1234.5" has gathered 12345 with one decimal, so one zero makes it
  // 123450, returned as -123450.
  for (int d = decimals < 0 ? 0 : decimals; d < 2; ++d) cents *= 10;
  return negative ? -cents : cents;
}

}  // namespace

int ReconcileStatement(FileOps& ops, const std::string& fileNumber, const Statement& statement,
                       const ReconcileCall& call, std::ostream& out, std::ostream& err,
                       const std::string& prefix) {
  StatementLedger ledger;
  std::vector<std::string> errors;
  if (!ReadStatementLedger(ops, fileNumber, ledger, errors)) {
    for (const std::string& e : errors) err << prefix << e << "\n";
    return kFailed;
  }
  const std::optional<ChartAccount> account = FindChartAccount(ledger.chart, call.account);
  if (!account) {
    err << prefix << "\"" << call.account << "\" is no account of the chart of ledger "
        << FileNameOf(fileNumber) << "\n";
    return kFailed;
  }
  for (const RowRefusal& r : statement.refused)
    err << prefix << call.csvPath << " line " << r.line << ": " << r.reason << "\n";
  // Every refused row has been listed by now. Going on without them would show their transactions
  // as outstanding and leave the totals short.
  if (!statement.refused.empty()) {
    err << prefix << "the statement cannot be read whole: " << statement.refused.size()
        << (statement.refused.size() == 1 ? " row" : " rows") << " refused\n";
    return kFailed;
  }
  const ReconcilePlan plan = PlanReconcile(ledger, *account, statement, call.options);
  if (call.csv)
    WriteCsv(plan, out);
  else
    WriteText(plan, call, *account, out);
  return plan.Reconciles() ? kDone : kFailed;
}

int RunReconcile(CommandCall& call) {
  ReconcileCall r;
  StatementCall files;
  // Makes the callback for one date option. It keeps a reference to the field it fills, so `r`
  // must live as long as the options array. The date is stored as YYYY-MM-DD because the later
  // comparisons are made on the text.
  const auto date = [](const char* name, std::optional<std::string>& into) {
    return [name, &into](const std::string& value) -> std::string {
      const std::optional<std::string> iso = IsoDate(value);
      if (value.size() > JournalRecord::kDateWidth || !iso)
        return std::string("--") + name +
               " needs a month/day/year date of at most 8 characters, such as 04/01/26";
      into = *iso;
      return "";
    };
  };
  const CommandOption options[] = {
      RulesOption(files),
      {"from", true, date("from", r.options.from)},
      {"through", true, date("through", r.options.through)},
      {"closing-balance", true,
       [&r](const std::string& value) -> std::string {
         const std::optional<long long> cents = AmountCents(value);
         if (!cents)
           return "--closing-balance needs an amount with at most two decimals, such as 1234.56";
         r.options.closingCents = cents;
         return "";
       }},
      {"format", true,
       [&r](const std::string& value) -> std::string {
         if (value != "text" && value != "csv") return "--format needs text or csv";
         r.csv = value == "csv";
         return "";
       }},
  };
  std::vector<std::string> operands;
  if (const std::optional<int> done =
          call.ReadWords(options, {"FILE_NUMBER", "ACCOUNT", "CSV_FILE"}, operands))
    return *done;
  // Dates in this form sort as text. A single option cannot be checked here, because PlanReconcile
  // takes the other end from the statement's rows.
  if (r.options.from && r.options.through && *r.options.from > *r.options.through)
    return call.WrongCall("--from must not be after --through");
  r.account = operands[1];
  files.csvPath = r.csvPath = operands[2];
  // Copied after ReadWords has run the option callbacks, so that the report can repeat the rules
  // file in the import command.
  r.rulesPath = files.rulesPath;
  Statement statement;
  if (const std::optional<int> done = ReadStatementFiles(call, files, statement)) return *done;
  if (!call.TakeFileNumber(operands[0], r.fileNumber)) return kFailed;
  return ReconcileStatement(call.ops, r.fileNumber, statement, r, call.out, call.err,
                            call.Prefix());
}

}  // namespace tallymore
