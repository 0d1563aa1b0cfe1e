#include "app/ReportCommand.h"

#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "app/AnsweringTerminal.h"
#include "app/HardCopyCapture.h"
#include "app/MenuCycle.h"
#include "app/Pager.h"
#include "app/ReportCsv.h"
#include "base/CodePage437.h"
#include "base/Replies.h"
#include "books/CommandWords.h"
#include "books/ExportRules.h"
#include "books/FileNumberArgument.h"
#include "books/LedgerImage.h"
#include "books/LedgerImageOps.h"
#include "books/TodaysDate.h"
#include "console/Console.h"
#include "options/accounts/ChartListing.h"
#include "options/journal/JournalListing.h"
#include "options/reports/AccountActivity.h"
#include "options/reports/AccountsSummary.h"
#include "options/reports/FinancialStatements.h"
#include "session/ReportHeadings.h"
#include "session/Session.h"
#include "storage/FileNumber.h"
#include "storage/LedgerFiles.h"

namespace tallymore {

const char* const kReportUsage =
    "usage: tallymore report journal|activity|summary|statements|chart FILE_NUMBER\n"
    "                        [--date DATE] [--account NUMBER] [--format text|csv]\n"
    "\n"
    "Shows one report of the ledger FILE_NUMBER (its files FILE_NUMBER, FILE_NUMBERA and\n"
    "FILE_NUMBERN in the current folder, which are only read), made by the menu's option:\n"
    "\n"
    "  journal     the general journal from the first transaction (option 2)\n"
    "  activity    the account activity of every account, or of one (option 4)\n"
    "  summary     the accounts summary (option 5)\n"
    "  statements  the income statement, then the balance sheet (option 9)\n"
    "  chart       the chart of accounts (option 7)\n"
    "\n"
    "  --date DATE       the date that heads the report (default today, as MM/DD/YY)\n"
    "  --account NUMBER  the one account of the activity report\n"
    "  --format text     the lines of the option's hard copy (the default)\n"
    "  --format csv      one row per line item, with a header row and figures to sum\n"
    "\n"
    "On a terminal the report goes through PAGER (less when it is not set). The command may\n"
    "run while the program has the ledger open. Exit status: 0 shown, 1 not shown, 2 wrong\n"
    "options.\n";

namespace {

constexpr const char* kPrefix = "tallymore report: ";

struct Arguments {
  std::optional<ReportKind> kind;
  std::optional<std::string> fileNumber;
  std::optional<std::string> date;  // code page 437
  std::optional<std::string> account;
  bool csv = false;
  bool help = false;
};

std::optional<ReportKind> KindNamed(const std::string& word) {
  if (word == "journal") return ReportKind::Journal;
  if (word == "activity") return ReportKind::Activity;
  if (word == "summary") return ReportKind::Summary;
  if (word == "statements") return ReportKind::Statements;
  if (word == "chart") return ReportKind::Chart;
  return std::nullopt;
}

bool Parse(const std::vector<std::string>& args, Arguments& out, std::string& error) {
  std::vector<CommandWord> words;
  if (!SplitCommandWords(args, {"--date", "--account", "--format"}, words, error)) return false;
  for (const CommandWord& w : words) {
    const std::string& word = w.word;
    const std::optional<std::string>& value = w.value;
    if (word == "--help" || word == "-h") {
      out.help = true;
    } else if (word == "--date") {
      out.date = Utf8ToCp437(*value);
      if (!out.date) {
        error = "--date holds a character the ledger's code page lacks";
        return false;
      }
    } else if (word == "--account") {
      const NumericReply number = InterpretNumericReply(*value, NumberKind::Single);
      if (number.status != NumericReply::Status::Ok) {
        error = "--account needs an account number, such as 10";
        return false;
      }
      out.account = *value;
    } else if (word == "--format") {
      if (*value != "text" && *value != "csv") {
        error = "unknown format \"" + *value + "\" (text or csv)";
        return false;
      }
      out.csv = *value == "csv";
    } else if (word.starts_with("-") && word != "-") {
      error = "unknown option " + w.given;
      return false;
    } else if (!out.kind) {
      out.kind = KindNamed(word);
      if (!out.kind) {
        error = "unknown report \"" + word + "\" (journal, activity, summary, statements or chart)";
        return false;
      }
    } else if (!out.fileNumber) {
      out.fileNumber = word;
    } else {
      error = "only one FILE_NUMBER may be given";
      return false;
    }
  }
  if (out.help) return true;
  if (!out.kind || !out.fileNumber) {
    error = !out.kind ? "KIND and FILE_NUMBER are needed" : "FILE_NUMBER is needed";
    return false;
  }
  if (out.account && *out.kind != ReportKind::Activity) {
    error = "--account is for the activity report only";
    return false;
  }
  return true;
}

// The option, what the command calls it, and how it answers the option's questions.
struct ReportRun {
  Reentry (*procedure)(Session&);
  const char* name;
  std::vector<Answer> answers;
};

ReportRun RunFor(ReportKind kind, const std::optional<std::string>& account) {
  const std::string hardCopyQuestion = std::string(kHardCopyQuestion) + "? ";
  const Answer pause{"PRESS ENTER TO CONTINUE", "", true};
  switch (kind) {
    case ReportKind::Journal:
      return {JournalListing,
              "the journal listing",
              {{"STARTING FROM FIRST ENTRY (Y OR N)      ? ", "Y"},
               {"DO YOU WANT A HARD COPY (Y OR N)  (E=EXIT)", "Y"},
               pause}};
    case ReportKind::Activity: {
      ReportRun run{AccountActivityReport,
                    "the account activity report",
                    {{"ALL ACCOUNTS OR JUST ONE (A OR ENTER) ? ", account ? "" : "A"},
                     {"DO YOU WANT A HARD COPY? ", "Y"},
                     pause}};
      if (account) run.answers.push_back({"WHAT ACCOUNT NUMBER    ? ", *account});
      return run;
    }
    case ReportKind::Summary:
      return {AccountsSummary,
              "the accounts summary",
              {{hardCopyQuestion, "Y"}, {"PRESS ENTER TO RETURN", "", true}}};
    case ReportKind::Statements:
      return {IncomeStatementAndBalanceSheet,
              "the financial statements",
              {{hardCopyQuestion, "Y"}, pause}};
    case ReportKind::Chart:
      return {
          ListChartOfAccounts, "the chart of accounts listing", {{hardCopyQuestion, "Y"}, pause}};
  }
  return {};
}

// Writes the report to `out`, or through the pager when standard output is a terminal.
int Show(const std::string& text, std::ostream& out, std::ostream& err, bool outputIsTerminal) {
  if (const std::optional<std::string> pager =
          PagerCommand(outputIsTerminal, std::getenv("PAGER"))) {
    out.flush();
    std::string error;
    if (ShowThroughPager(*pager, text, error)) return 0;
    err << kPrefix << error << "; the report follows without it\n";
  }
  out << text;
  out.flush();
  if (!out) {
    err << kPrefix << "cannot write standard output\n";
    return 1;
  }
  return 0;
}

}  // namespace

int RunReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              bool outputIsTerminal) {
  Arguments a;
  std::string error;
  if (!Parse(args, a, error)) {
    err << kPrefix << error << "\n" << kReportUsage;
    return 2;
  }
  if (a.help) {
    out << kReportUsage;
    return 0;
  }
  std::string fileNumber, complaint;
  if (!TakeFileNumberArgument(*a.fileNumber, fileNumber, complaint)) {
    err << kPrefix << complaint << "\n";
    return 1;
  }
  // The file number as its files are named, in UTF-8.
  const std::string shown = FileNameOf(fileNumber);
  LedgerImage image;
  std::vector<std::string> errors;
  if (!ReadLedgerImage(fileNumber, image, errors)) {
    for (const std::string& e : errors) err << kPrefix << e << "\n";
    err << kPrefix << "the ledger " << shown << " needs the files " << shown << ", " << shown
        << "A and " << shown << "N in the current folder\n";
    return 1;
  }

  ReportRun run = RunFor(*a.kind, a.account);
  LedgerImageOps ops(image);
  LedgerFiles files(ops);
  AnsweringTerminal terminal(run.name, run.answers);
  Console console(terminal);
  HardCopyRecorder recorder;
  PrinterChannel printer(recorder);
  Session session(console, printer, files);
  session.fileNumber = fileNumber;
  session.todaysDate = a.date ? *a.date : TodaysDate();
  StartCycle(session);
  if (a.account) {
    // The typed number stands for its text form, which the option looks up by value.
    const double typed = InterpretNumericReply(*a.account, NumberKind::Single).value;
    if (!session.accounts.LookupAccountNumber(NumberText(typed, NumberKind::Single))) {
      err << kPrefix << "no account of the ledger " << shown << " has the number " << *a.account
          << "\n";
      return 1;
    }
  }
  run.procedure(session);
  printer.EndJob();
  files.Close();

  const std::vector<std::string> lines = HardCopyLines(recorder.bytes());
  std::string text = HardCopyText(lines);
  if (a.csv && !ReportCsv(*a.kind, lines, text, error)) {
    err << kPrefix << error << "; no CSV written\n";
    return 1;
  }
  return Show(text, out, err, outputIsTerminal);
}

}  // namespace tallymore
