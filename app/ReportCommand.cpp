/*
 * Runs a menu option with scripted answers in place of a person at the keyboard and sends its hard
 * copy to standard output. RunReport has ReadArguments settle the words, loads the ledger image
 * and hands it to HardCopyBytes. There RunFor picks the procedure and its answers, and one Session
 * ties together the answering console, the recording printer and the files over the image. The
 * recorded bytes come back to RunReport, which splits them into lines and makes text or CSV of
 * them.
 */
#include "app/ReportCommand.h"

#include <optional>

#include "app/AnsweringTerminal.h"
#include "app/HardCopyRecorder.h"
#include "app/MenuCycle.h"
#include "app/ReportCsv.h"
#include "app/ReportKind.h"
#include "base/Replies.h"
#include "books/ExitStatus.h"
#include "books/ExportRules.h"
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

namespace {

struct Arguments {
  std::optional<ReportKind> kind;
  std::string fileNumber;
  std::optional<std::string> date;  // code page 437
  std::optional<std::string> account;
  bool csv = false;
};

std::optional<ReportKind> KindNamed(const std::string& word) {
  if (word == "journal") return ReportKind::Journal;
  if (word == "activity") return ReportKind::Activity;
  if (word == "summary") return ReportKind::Summary;
  if (word == "statements") return ReportKind::Statements;
  if (word == "chart") return ReportKind::Chart;
  return std::nullopt;
}

// Reads the words after "report" into `a`; the status to end with, when the command ends
// here.
std::optional<int> ReadArguments(CommandCall& call, Arguments& a) {
  const CommandOption options[] = {
      {"date", true, [&a](const std::string& value) { return TakeDateOption(value, a.date); }},
      {"account", true,
       [&a](const std::string& value) -> std::string {
         // The parsed number is dropped. The reply is kept as typed, because RunFor passes it to
         // the option as an answer and HardCopyBytes interprets it again for its lookup.
         double number = 0;
         const std::string wrong = TakeAccountOption(value, number);
         if (wrong.empty()) a.account = value;
         return wrong;
       }},
      {"format", true,
       [&a](const std::string& value) -> std::string {
         if (value != "text" && value != "csv")
           return "unknown format \"" + value + "\" (text or csv)";
         a.csv = value == "csv";
         return "";
       }},
  };
  std::vector<std::string> operands;
  if (const std::optional<int> done = call.ReadWords(options, {"KIND", "FILE_NUMBER"}, operands))
    return done;
  a.kind = KindNamed(operands[0]);
  // RunReport dereferences `kind` unchecked, so ReadArguments may return nothing only once it is
  // set.
  if (!a.kind) {
    return call.WrongCall("unknown report \"" + operands[0] +
                          "\" (journal, activity, summary, statements or chart)");
  }
  a.fileNumber = operands[1];
  // Checked after all words are read, because it needs KIND as well as the option.
  if (a.account && *a.kind != ReportKind::Activity)
    return call.WrongCall("--account is for the activity report only");
  return std::nullopt;
}

// The option, what the command calls it, and how it answers the option's questions.
struct ReportRun {
  Reentry (*procedure)(Session&);
  const char* name;
  std::vector<Answer> answers;
};

// The prompts are those of the options themselves, so one reworded there must be reworded here: a
// question without an answer ends the run with RunEnded.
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
      // An empty reply to the first question picks one account, "A" picks all. With account "12"
      // the replies are "", "Y" and the pause, plus "12" for the account number question.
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
  // Every enumerator returns above. A new ReportKind needs its own case, since this empty run has
  // a null procedure and HardCopyBytes calls it without a check.
  return {};
}

}  // namespace

std::optional<std::string> HardCopyBytes(const LedgerImage& image, const std::string& fileNumber,
                                         ReportKind kind, const std::string& date,
                                         const std::optional<std::string>& account) {
  ReportRun run = RunFor(kind, account);
  // Each layer is handed the one built before it, so the order of these declarations matters;
  // destruction in reverse takes the session down first.
  LedgerImageOps ops(image);
  LedgerFiles files(ops);
  AnsweringTerminal terminal(run.name, run.answers);
  Console console(terminal);
  HardCopyRecorder recorder;
  PrinterChannel printer(recorder);
  Session session(console, printer, files);
  session.fileNumber = fileNumber;
  session.todaysDate = date;
  StartCycle(session);
  if (account) {
    // The typed number stands for its text form, which the option looks up by value.
    const double typed = InterpretNumericReply(*account, NumberKind::Single).value;
    // Looked up after StartCycle and before the option runs, so an unknown account yields nothing
    // instead of a report.
    if (!session.accounts.LookupAccountNumber(NumberText(typed, NumberKind::Single)))
      return std::nullopt;
  }
  run.procedure(session);
  // The job is ended and the files are closed before the bytes are taken, so whatever these steps
  // still print is in the result.
  printer.EndJob();
  files.Close();
  return recorder.bytes();
}

int RunReport(CommandCall& call) {
  Arguments a;
  if (const std::optional<int> done = ReadArguments(call, a)) return *done;
  std::ostream& err = call.err;
  const std::string prefix = call.Prefix();
  std::string fileNumber, error;
  LedgerImage image;
  // From here on the number ReadLedger gives back is used, not the word as typed.
  if (!call.ReadLedger(a.fileNumber, fileNumber, image)) return kFailed;
  // The file number as its files are named, in UTF-8.
  const std::string shown = FileNameOf(fileNumber);

  const std::optional<std::string> bytes =
      HardCopyBytes(image, fileNumber, *a.kind, a.date ? *a.date : TodaysDate(), a.account);
  // HardCopyBytes returns nothing only in its account branch, so `a.account` is set whenever this
  // message is written.
  if (!bytes) {
    err << prefix << "no account of the ledger " << shown << " has the number " << *a.account
        << "\n";
    return kFailed;
  }

  const std::vector<std::string> lines = HardCopyLines(*bytes);
  std::string text = HardCopyText(lines);
  // ReportCsv replaces the text only when every line was read. Nothing has gone to standard output
  // yet, so a failed conversion leaves no partial CSV there.
  if (a.csv && !ReportCsv(*a.kind, lines, text, error)) {
    err << prefix << error << "; no CSV written\n";
    return kFailed;
  }
  call.out << text;  // through the pager on a terminal: the command table's runner pages it
  return kDone;
}

}  // namespace tallymore
