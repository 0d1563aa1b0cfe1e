/*
 * Runs one command line down to its exit status. RunCommandLine looks the first word up in
 * kCommands and hands the rest to that entry's function in a CommandCall, while an empty call or
 * one that begins with a dash goes to RunProgramOptions. The help is made from the same table:
 * UsageLines lays out each synopsis for CommandHelp and ProgramHelp alike, so a new entry is both
 * run and listed. The output of a paged command may be held in memory until the command returns,
 * then shown, and a failure to show it turns only a done status into failed.
 */
#include "app/CommandTable.h"

#include <array>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "app/BookCommand.h"
#include "app/CommandLine.h"
#include "app/Pager.h"
#include "app/Release.h"
#include "app/ReportCommand.h"
#include "app/ServeCommand.h"
#include "bank/ImportCommand.h"
#include "bank/ReconcileCommand.h"
#include "base/RunEnded.h"
#include "base/ShownControls.h"
#include "books/ExitStatus.h"
#include "check/CheckCommand.h"
#include "check/History.h"
#include "close/CloseCommand.h"
#include "close/Sample.h"
#include "drawings/GraphCommand.h"
#include "export/ExportCommand.h"
#include "export/PdfCommand.h"

namespace tallymore {

namespace {

// The help of each command, below its usage lines.

constexpr const char* kReportHelp =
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
    "On a terminal the report goes through PAGER (pager, or less, when it is not set). The\n"
    "command may run while the program has the ledger open. Exit status: 0 shown, 1 not\n"
    "shown, 2 wrong options.\n";

// CommandHelp prints this text as it stands, below the usage lines and one blank line, so it opens
// without a line end and closes with one.
constexpr const char* kExportHelp =
    "Writes the ledger of FILE_NUMBER (its files FILE_NUMBER, FILE_NUMBERA and FILE_NUMBERN in\n"
    "the current folder, which are only read) for another accounting tool.\n"
    "\n"
    "  --format hledger       an hledger journal, which ledger reads as well\n"
    "  --format beancount     a beancount file\n"
    "  --format csv           one CSV row per journal record, texts as stored\n"
    "  --output FILE          write FILE instead of standard output; an existing FILE is\n"
    "                         replaced only once the whole export is written\n"
    "  --currency CODE        commodity of every amount, 2 to 24 capital letters (default USD)\n"
    "  --undated-as-previous  give a transaction whose date is not month/day/year the date\n"
    "                         of the transaction before it, instead of failing\n"
    "\n"
    "Accounts are named by type, number and name (Assets:10 CASH); amounts are rounded to\n"
    "cents as the reports round them. Problems are listed on standard error. Exit status:\n"
    "0 written, 1 not written, 2 wrong options.\n";

constexpr const char* kSampleHelp =
    "Writes a small sample ledger, file number 1 (the files 1, 1A and 1N), into the folder\n"
    "DIR, creating it when needed: a bicycle shop with 20 accounts and 60 transactions from\n"
    "January to March 2026. Files 1, 1A, 1N or 1.LOG already in DIR are never overwritten.\n"
    "Start tallymore in DIR and type 1 as the file number to use it.\n";

// The sentence on PAGER holds because the table marks this command as paged; without the mark the
// text would have to change too.
constexpr const char* kHistoryHelp =
    "Lists the audit log FILE_NUMBER.LOG of the ledger in the current folder: for every\n"
    "record the program overwrote, the time, the menu option, the file and record, and each\n"
    "field that changed, old -> new. Texts are shown in quotes without their filling blanks.\n"
    "On a terminal the list goes through PAGER (pager, or less, when it is not set).\n";

constexpr const char* kPdfHelp =
    "Turns a printer file (PRINTER.PRN, every hard copy appended) into one PDF document, a\n"
    "page for every sheet the printer would print: 80 columns across, 66 lines down, a new\n"
    "page at every form feed.\n"
    "\n"
    "  --output FILE    the document; - for standard output. Without it, PRINTER_FILE with\n"
    "                   its extension replaced by .pdf (PRINTER.PRN gives PRINTER.pdf)\n"
    "  --paper NAME     letter or a4; by default the paper of the locale (LC_PAPER)\n"
    "\n"
    "Exit status: 0 written, 1 not written (the reason on standard error), 2 wrong options.\n";

constexpr const char* kCloseHelp =
    "Closes the bookkeeping year of ledger OLD by starting ledger NEW (in the current\n"
    "folder; none of its files may exist yet): the same company name and chart of accounts,\n"
    "and one opening transaction for every asset, liability and capital account whose\n"
    "balance is not zero, against the capital account. NEW's balance sheet shows OLD's\n"
    "figures, its revenue and expense accounts are at zero, and the capital account holds\n"
    "OLD's net income. OLD is only read.\n"
    "\n"
    "  --date DATE       date of the opening transactions, month/day/year in at most 8\n"
    "                    characters (default today, as MM/DD/YY)\n"
    "  --capital NUMBER  the capital account that takes the net income; needed when the\n"
    "                    chart has more than one account of type C\n"
    "\n"
    "Exit status: 0 written, 1 not written (the reasons on standard error), 2 wrong options.\n";

// Status 1 stands for a finding and for an unreadable ledger alike, so a script has to look at the
// output to tell the two apart.
constexpr const char* kCheckHelp =
    "Lists everything in the ledger FILE_NUMBER (its files FILE_NUMBER, FILE_NUMBERA and\n"
    "FILE_NUMBERN in the current folder, which are only read) that the reports take\n"
    "silently, one line each with its record number: amounts that are not plain numbers or\n"
    "have more than two decimals, dates the export cannot read, journal accounts that are in\n"
    "no account of the chart, accounts sharing a number value, type letters other than A, L,\n"
    "C, R and E, records of zero bytes, a last transaction number that disagrees with the\n"
    "journal, partial records, records past the last one the reports read. A summary line\n"
    "follows. Exit status: 0 nothing found, 1 something found or the ledger cannot be read,\n"
    "2 a wrong call.\n";

// By the counting rule told here, a statement with three equal rows against a journal with two
// such transactions stores one more, and the same statement read again stores none.
constexpr const char* kImportHelp =
    "Stores the rows of a bank's CSV export in the journal of the ledger FILE_NUMBER, one\n"
    "transaction per row, as hledger's CSV rules in RULES_FILE make them (default\n"
    "CSV_FILE.rules beside the CSV): account1 is the bank's account, debited for a positive\n"
    "amount and credited for a negative one, against account2. An account in the rules is an\n"
    "account number, an account name of the chart (case ignored) or the name export gives it\n"
    "(Assets:10 CASH). Dates are stored as MM/DD/YY, descriptions cut to 20 characters.\n"
    "\n"
    "  --rules RULES_FILE  the rules file\n"
    "  --dry-run           list the transactions that would be stored; write nothing\n"
    "\n"
    "A row is new only when the statement holds more rows of its date, amount and accounts\n"
    "than the journal holds such transactions, so importing a statement twice stores it\n"
    "once. All or nothing: when a row is refused (listed with its line), nothing is written.\n"
    "Exit status: 0 stored (or storable with --dry-run), 1 refused, 2 wrong options or a CSV\n"
    "or rules file that cannot be read.\n";

constexpr const char* kReconcileHelp =
    "Holds the account ACCOUNT of the ledger FILE_NUMBER against a bank statement, read by\n"
    "the rules as import reads it: each row is matched to a transaction on ACCOUNT with the\n"
    "same amount on the same side, dated at most 5 days away. Lists the closing balance, the\n"
    "book balance through the period's end, the rows missing from the books, the outstanding\n"
    "transactions of the period, and what they leave of the difference. Only reads.\n"
    "\n"
    "  --rules RULES_FILE        the rules file (default CSV_FILE.rules)\n"
    "  --from DATE               the period's first day (default the earliest row's date)\n"
    "  --through DATE            its last day (default the latest row's date), as MM/DD/YY\n"
    "  --closing-balance AMOUNT  the statement's closing balance (default the balance field\n"
    "                            of its latest row, when the rules assign one); a liability\n"
    "                            owed is positive, as the balance sheet shows it\n"
    "  --format text             the reconciliation (the default)\n"
    "  --format csv              one row per statement row and outstanding transaction:\n"
    "                            status (matched, missing, outstanding), line or transaction\n"
    "                            number, date, description, amount\n"
    "\n"
    "Exit status: 0 the account reconciles (no row missing, nothing unexplained), 1 it does\n"
    "not, 2 wrong options or a CSV or rules file that cannot be read.\n";
constexpr const char* kGraphHelp =
    "Draws one graph of the ledger FILE_NUMBER (its files FILE_NUMBER, FILE_NUMBERA and\n"
    "FILE_NUMBERN in the current folder, which are only read) with the reports' figures:\n"
    "\n"
    "  monthly   revenue and expenses per month as bars, the net income per month as a line\n"
    "  balances  the balance of each asset and liability account at each month's end\n"
    "  expenses  the expenses by account, largest first, those past the tenth as OTHER\n"
    "  capital   the balance sheet's total capital at each month's end, with net income\n"
    "\n"
    "  --output FILE     the graph: FILE.svg, FILE.png or FILE.pdf, as its extension says;\n"
    "                    an existing FILE is replaced only once the whole graph is written\n"
    "  --date DATE       the date that heads the graph (default today, as MM/DD/YY)\n"
    "  --account NUMBER  an account of the balances graph; may be given more than once\n"
    "\n"
    "The months run from that of the earliest dated transaction to that of the latest.\n"
    "Transactions whose date is not month/day/year are counted in a note on the graph.\n"
    "Exit status: 0 written, 1 not written (the reason on standard error), 2 wrong options.\n";

// The parts stand here in the order in which BookStream writes them, so a part added or moved
// there has to be told here as well. RunBook refuses an output that is not a .pdf as a wrong call,
// before it reads the ledger.
constexpr const char* kBookHelp =
    "Writes the whole of the ledger FILE_NUMBER (its files FILE_NUMBER, FILE_NUMBERA and\n"
    "FILE_NUMBERN in the current folder, which are only read) as one PDF document: a title\n"
    "page, a contents page, the four graphs of the graph command, then the chart of\n"
    "accounts, the general journal, the activity of every account, the accounts summary,\n"
    "the income statement and the balance sheet, as their hard copies print.\n"
    "\n"
    "  --output FILE.pdf  the document; an existing FILE is replaced only once it is written\n"
    "  --date DATE        the date that heads the book and its reports (default today)\n"
    "  --paper NAME       letter or a4; by default the paper of the locale (LC_PAPER)\n"
    "\n"
    "Exit status: 0 written, 1 not written (the reason on standard error), 2 wrong options.\n";

// The table does not mark this command as paged: it serves until it is stopped, and output held
// for a pager would keep the first line promised here from showing until then.
constexpr const char* kServeHelp =
    "Serves a read-only view of the ledger FILE_NUMBER (its files FILE_NUMBER, FILE_NUMBERA\n"
    "and FILE_NUMBERN in the current folder, which are only read) to a web browser: the\n"
    "books with their totals and graphs, the general journal (filtered by ?from=MM/DD/YY,\n"
    "through=MM/DD/YY, account=NN, text=WORD and page=N), the chart of accounts with each\n"
    "account's activity, the accounts summary, the statements, the book as PDF and the\n"
    "journal as CSV, all made by the reports. The files are read afresh when they change,\n"
    "so what the menu program stores shows at the next page load.\n"
    "\n"
    "  --port PORT     the port (default 8093; 0 picks a free one)\n"
    "  --bind ADDRESS  the address to serve on (default 127.0.0.1, the loopback)\n"
    "\n"
    "The first line on standard output is \"serving ledger N on http://ADDRESS:PORT/\"; a\n"
    "line per request goes to standard error. It serves until Ctrl-C or SIGTERM, then exits\n"
    "0. Exit status: 1 the ledger cannot be read or the address cannot be served, 2 wrong\n"
    "options.\n";

// Every command, in the order of the help. The usage lines are made from the synopsis.
constexpr std::array kCommands = {
    Command{"report",
            "journal|activity|summary|statements|chart FILE_NUMBER\n"
            "[--date DATE] [--account NUMBER] [--format text|csv]",
            RunReport, "shows a report of the menu on standard output", kReportHelp, true},
    Command{"export",
            "--format hledger|beancount|csv [--output FILE]\n"
            "[--currency CODE] [--undated-as-previous] FILE_NUMBER",
            RunExport, "writes the ledger for hledger, ledger, beancount or a spreadsheet",
            kExportHelp},
    Command{"sample", "DIR", RunSample, "writes a small sample ledger", kSampleHelp},
    Command{"history", "FILE_NUMBER", RunHistory, "lists the audit log of overwritten records",
            kHistoryHelp, true},
    Command{"pdf", "[--output FILE] [--paper letter|a4] PRINTER_FILE", RunPdf,
            "turns a printer file into a PDF document", kPdfHelp},
    Command{"close", "OLD NEW [--date DATE] [--capital NUMBER]", RunClose,
            "starts the next year's ledger from a ledger's balances", kCloseHelp},
    Command{"check", "FILE_NUMBER", RunCheck, "lists what the reports would take silently",
            kCheckHelp},
    Command{"import", "FILE_NUMBER CSV_FILE [--rules RULES_FILE] [--dry-run]", RunImport,
            "stores a bank's CSV statement in the journal", kImportHelp},
    Command{"reconcile",
            "FILE_NUMBER ACCOUNT CSV_FILE [--rules RULES_FILE]\n"
            "[--from DATE] [--through DATE] [--closing-balance AMOUNT] [--format text|csv]",
            RunReconcile, "holds an account against a bank statement", kReconcileHelp},
    Command{"graph",
            "monthly|balances|expenses|capital FILE_NUMBER\n"
            "[--date DATE] [--account NUMBER]... --output FILE.svg|FILE.png|FILE.pdf",
            RunGraph, "draws a graph of the ledger as SVG, PNG or PDF", kGraphHelp},
    Command{"book", "FILE_NUMBER --output FILE.pdf [--date DATE] [--paper letter|a4]", RunBook,
            "writes the graphs and every report in one PDF document", kBookHelp},
    Command{"serve", "FILE_NUMBER [--port PORT] [--bind ADDRESS]", RunServe,
            "serves a read-only view of the books to a web browser", kServeHelp},
};

// The usage lines of a command, the first beginning with `lead` ("usage: " or blanks of its
// width).
std::string UsageLines(const Command& command, const std::string& lead) {
  // The length of this start is also the column of the synopsis. For report after "usage: " it is
  // 7 + 10 + 7 = 24, so the second line of its synopsis gets 24 blanks and stands under the first.
  const std::string start = lead + "tallymore " + command.name + " ";
  std::string lines = start;
  // Copied byte by byte so that each line end inside the synopsis can be followed by the indent; a
  // synopsis of one line goes through unchanged.
  for (const char* c = command.synopsis; *c != '\0'; ++c) {
    lines += *c;
    if (*c == '\n') lines.append(start.size(), ' ');
  }
  // The synopsis must not close with a line end of its own: the loop would indent after it and
  // leave a line of blanks.
  return lines + "\n";
}

// kUsage holds the same seven blanks, written out before its second line, so a change of width has
// to be made there too.
constexpr const char* kLead = "       ";  // as wide as "usage: "

// Opens with a line end because ProgramHelp sets it straight after the row of the last command.
// CommandHelp leaves it out.
constexpr const char* kExitStatusHelp =
    "\n"
    "Exit status, the same for the program and every command:\n"
    "  0  done\n"
    "  1  the work failed or found something (a run ended by a break or a fault, a ledger\n"
    "     that does not exist or cannot be read, an output that cannot be written, a\n"
    "     finding of check)\n"
    "  2  a wrong call (an unknown command or option, a value or argument refused or\n"
    "     missing); for the program also a printer or a terminal it cannot use\n";

// The program's own words, when the first names no command: its --help, --version or a
// wrong call.
int RunProgramOptions(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  CommandLine options;
  std::string error;
  // A refused option or a stray word is told on err alone, so out stays empty on a wrong call.
  if (!ParseCommandLine(words, options, error)) {
    err << "tallymore: " << error << "\nTry 'tallymore --help'.\n";
    return kWrongCall;
  }
  // --help wins when both are given, in whatever order. A --printer beside either must still have
  // a value, but its destination is not used here.
  if (options.help) {
    out << ProgramHelp();
  } else if (options.version) {
    out << "tallymore " << kReleaseNumber << "\n";
  } else {
    // A run of the ledger program is main's to start (IsLedgerRun), never the runner's.
    err << "tallymore: no command is given\nTry 'tallymore --help'.\n";
    // A call with neither --help nor --version, such as --printer DEST alone, ends here.
    // IsLedgerRun accepts that same call, so it has to be asked before RunCommandLine is.
    return kWrongCall;
  }
  return kDone;
}

}  // namespace

// The span only views the table, which lives as long as the program, so a caller may keep it and
// the addresses of its entries.
std::span<const Command> Commands() { return kCommands; }

// Compares the characters of the whole name: "Report" or "rep" finds nothing and gives null, which
// RunCommandLine has to tell apart from an option.
const Command* FindCommand(std::string_view name) {
  // By reference, since the address given back must be that of the table's entry; the address of a
  // loop copy would dangle.
  for (const Command& command : kCommands) {
    if (name == command.name) return &command;
  }
  return nullptr;
}

std::string CommandHelp(const Command& command) {
  // UsageLines has already ended its last line, so this line end makes the blank line above the
  // text.
  return UsageLines(command, "usage: ") + "\n" + command.help;
}

std::string ProgramHelp() {
  // One operand has to be a std::string, since two character pointers cannot be added. kUsage ends
  // its last line, so the commands' lines can follow directly.
  std::string help = std::string("usage: ") + kUsage;
  for (const Command& command : kCommands) help += UsageLines(command, kLead);
  help += std::string(kLead) + "tallymore ";
  // Joins the names as report|export|sample and so on. The first entry is known by its address and
  // gets no bar before it, which again needs the loop to run by reference.
  for (const Command& command : kCommands)
    help += std::string(&command == &kCommands.front() ? "" : "|") + command.name;
  help += " --help\n";
  // kOptionsHelp brings its own blank line at the top, so none is added after the usage lines.
  help += kOptionsHelp;
  help += "\nCommands beside the menu, each explained by its --help:\n";
  for (const Command& command : kCommands) {
    std::string name = command.name;
    // Pads the name to a column of ten, but would also cut a longer one. The longest now,
    // reconcile, has nine letters and keeps one blank before its summary; a name of ten would run
    // into it.
    name.resize(10, ' ');
    help += "  " + name + command.summary + "\n";
  }
  return help + kExitStatusHelp;
}

// Of what a command throws, only RunEnded is caught; any other exception passes to the caller,
// without the final flush and check of out.
int RunCommandLine(const std::vector<std::string>& words, std::ostream& out, std::ostream& shownErr,
                   FileOps& ops, bool outputIsTerminal) {
  // Every message goes out with its control bytes shown (an argument may hold ESC), keeping
  // the stream's order with standard output and its flushing.
  ShownControlsBuffer shown(*shownErr.rdbuf());
  // Declared after the buffer it writes through, so that it is destroyed before it.
  std::ostream err(&shown);
  // A new stream is tied to nothing. When shownErr is std::cerr, tied to std::cout by default,
  // copying the tie has standard output flushed before each message.
  err.tie(shownErr.tie());
  // The flags include unitbuf, which std::cerr has set; without it the new stream would not flush
  // after each output.
  err.flags(shownErr.flags());
  // The test for an empty call guards words[0]. A null command can mean no words, an option first
  // or an unknown name, and the next test takes out the last of these.
  const Command* command = words.empty() ? nullptr : FindCommand(words[0]);
  if (command == nullptr && !words.empty() && !words[0].starts_with("-")) {
    err << "tallymore: unknown command \"" << words[0] << "\"\nTry 'tallymore --help'.\n";
    // Nothing has been written to out yet, so this return may pass over the flush and check at the
    // end.
    return kWrongCall;
  }
  // Stands for the program's own words and is replaced once a command is called, so that the later
  // messages on the pager and standard output name that command.
  std::string prefix = "tallymore: ";
  // Left unset because each way on sets it: RunProgramOptions, the command's return, or the
  // RunEnded handler.
  int status;
  if (command == nullptr) {
    status = RunProgramOptions(words, out, err);
  } else {
    // Without a value here the command writes straight to out. That is so for each command not
    // marked as paged; for the others PagerCommand decides, and it gets a null pointer when PAGER
    // is not set.
    const std::optional<std::string> pager =
        command->paged ? PagerCommand(outputIsTerminal, std::getenv("PAGER"), ProgramsOnPath(ops))
                       : std::nullopt;
    std::ostringstream paged;
    // The choice between memory and out is made once, here, and the command just writes to the
    // stream it is given. A found command means there is at least one word, so begin() + 1 is in
    // range and leaves out the command's name.
    CommandCall call{command->name,
                     CommandHelp(*command),
                     std::vector<std::string>(words.begin() + 1, words.end()),
                     pager ? paged : out,
                     err,
                     ops,
                     outputIsTerminal};
    prefix = call.Prefix();
    try {
      // The usual results, a wrong call included, come back as a status.
      status = command->run(call);
    } catch (const RunEnded& ended) {
      // A report whose option asks what the command does not answer ends like a run does.
      err << prefix << ended.what() << "\n";
      // What the command wrote before it was ended stays in its stream, so a partial report held
      // for the pager is still shown below.
      status = ended.exitStatus();
    }
    // A command that wrote nothing, such as one that only sent a message to err, starts no pager,
    // which would open on an empty screen.
    if (pager && !paged.view().empty()) {
      // Whatever still waits in out has to leave before the pager writes, or it would come after
      // the pager's text.
      out.flush();
      std::string error;
      // The view points into the buffer of paged without copying it, so paged must stay alive and
      // unchanged until the pager is finished with it.
      if (!ShowThroughPager(*pager, paged.view(), error)) {
        err << prefix << error << "\n";
        // Only kDone gives way: a status the command set itself, such as kWrongCall, says more
        // than the failed pager and is kept.
        if (status == kDone) status = kFailed;
      }
    }
  }
  // Flushed before the test, since a full disk or a closed pipe may show only when the buffered
  // bytes are really written.
  out.flush();
  // The error state of a stream stays set, so this also finds a write that failed earlier, while
  // the command ran.
  if (!out) {
    err << prefix << "cannot write standard output\n";
    // The same rule as for the pager: a report that was made but could not be written must not end
    // as done, while a command that ended with 2 still returns 2.
    if (status == kDone) status = kFailed;
  }
  return status;
}

}  // namespace tallymore
