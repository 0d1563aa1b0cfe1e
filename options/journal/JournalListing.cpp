#include "options/journal/JournalListing.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/ChannelLines.h"
#include "base/NumberForms.h"
#include "base/Picture.h"
#include "session/ReportHeadings.h"
#include "storage/JournalView.h"
#include "storage/LedgerFiles.h"
#include "storage/Records.h"

namespace tallymore {

namespace {

constexpr const char* kFirstEntryQuestion = "STARTING FROM FIRST ENTRY (Y OR N)      ";
constexpr const char* kStartQuestion = "STARTING FROM WHAT TRANSACTION NUMBER  ";
constexpr const char* kHardCopyOrExitQuestion = "DO YOU WANT A HARD COPY (Y OR N)  (E=EXIT)";
constexpr const char* kTitle = "GENERAL JOURNAL";
constexpr const char* kRule = "----------------------------------------------------------------";
constexpr const char* kColumnHeading =
    "NUMBR   DATE    TRANSACTION            AMOUNT     DEBIT   CREDIT";

// A listing line is laid out by one picture: the transaction number, the date, the
// description, the amount, and the two account fields, each "\       \" wide.
constexpr const char* kLinePicture =
    "###    "
    "\\       \\"
    "\\                   \\"
    "######.##     "
    "\\       \\"
    "\\       \\";

constexpr int kTitleColumn = 23;
constexpr int kScreenDateColumn = 28;
constexpr int kPrinterColumn = 8;
// The listing reads up to this record, counting in single precision.
constexpr double kLastListed = static_cast<double>(kLastTransactionRead);
constexpr double kLinesPerPage = 50;

// The characters of one listing line, laid out once for the screen and the printer into
// `line`; `items` keeps its texts' storage from line to line (items 1, 2, 4 and 5 are texts
// from the first line on).
void ListingLine(const PictureLayout& picture, double n, const JournalView& r,
                 std::vector<PictureItem>& items, std::string& line) {
  items.resize(6);
  items[0] = PictureNumber{n, NumberKind::Single};
  std::get<std::string>(items[1]).assign(r.date);
  std::get<std::string>(items[2]).assign(r.description);
  items[3] = Num(NumericValue(r.amount));
  std::get<std::string>(items[4]).assign(r.debitAccount);
  std::get<std::string>(items[5]).assign(r.creditAccount);
  line.clear();
  picture.Append(items, line);
}

void PrintHeading(Session& session) {
  PrinterChannel& printer = session.printer;
  LineAt(printer, kCentringColumn, session.company.companyName);
  printer.BlankLine();
  LineAt(printer, kTitleColumn, kTitle);
  printer.BlankLine();
  LineAt(printer, kPrinterColumn, session.todaysDate);
  printer.BlankLine();
  LineAt(printer, kPrinterColumn, kRule);
  LineAt(printer, kPrinterColumn, kColumnHeading);
}

}  // namespace

Reentry JournalListing(Session& session) {
  Console& console = session.console;
  Channel& screen = session.screen();

  double start = 0;
  const std::string first = console.AskText(kFirstEntryQuestion, true);
  if (!(first.empty() || first == "Y")) {
    start = console.AskNumber(kStartQuestion, true, NumberKind::Single);
    // A positive starting number that names no record (below one half, or beyond the
    // largest record number) starts at the first transaction.
    if (start > 0 && !RecordNumberOf(start)) start = 1;
  }
  const std::string hardCopyReply = console.AskText(kHardCopyOrExitQuestion, false);

  console.ClearScreen();
  ReportTitle(screen, session, kTitle, kTitleColumn);
  screen.BlankLine();
  LineAt(screen, kScreenDateColumn, session.todaysDate);
  screen.BlankLine();

  if (hardCopyReply == "E") return Reentry::MenuRedisplay;
  const bool hardCopy = hardCopyReply != "N";
  if (hardCopy) PrintHeading(session);
  screen.Line(kColumnHeading);

  double linesOnPage = 0;
  JournalView r;
  const PictureLayout picture(kLinePicture);
  std::vector<PictureItem> items;
  std::string line;
  for (double n = 1; n <= kLastListed; n = ToSingle(n + 1)) {
    if (start > 0) {
      n = start;
      start = 0;
    }
    const std::optional<long> record = RecordNumberOf(n);
    if (!record || !session.files.ViewJournal(*record, r)) break;
    ListingLine(picture, n, r, items, line);
    if (hardCopy) {
      linesOnPage += 1;
      if (linesOnPage >= kLinesPerPage) {
        linesOnPage = 0;
        session.printer.SendFormFeed();
      }
      session.printer.TabTo(kPrinterColumn);
      session.printer.WriteRaw(line);
      session.printer.EndLine();
    }
    screen.WriteRaw(line);
    screen.EndLine();
    console.Show();
  }

  if (hardCopy) session.printer.SendFormFeed();
  PressEnterToContinue(console);
  console.ClearScreen();
  return Reentry::CycleStart;
}

}  // namespace tallymore
