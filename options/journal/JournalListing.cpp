#include "options/journal/JournalListing.h"

#include <optional>
#include <string>
#include <string_view>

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

// The listing line's items for a record, its texts views of the record's fields.
constexpr std::size_t kLineItems = 6;

// Lays out one listing line, once for the screen and the printer, after the blanks that bring
// a printer line to its column, which `line` holds and keeps; returns the blanks and the line.
std::string_view ListingLine(const PictureLayout& picture, double n, const JournalView& r,
                             std::string& line) {
  const PictureItem items[kLineItems] = {
      PictureNumber{n, NumberKind::Single}, r.date,         r.description,
      Num(NumericValue(r.amount)),          r.debitAccount, r.creditAccount};
  const char* end = picture.Write(items, line.data() + kPrinterColumn - 1);
  return {line.data(), static_cast<std::size_t>(end - line.data())};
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
  std::string line(kPrinterColumn - 1 + picture.MostChars(kLineItems), ' ');
  for (double n = 1; n <= kLastListed; n = ToSingle(n + 1)) {
    if (start > 0) {
      n = start;
      start = 0;
    }
    const std::optional<long> record = RecordNumberOf(n);
    if (!record || !session.files.ViewJournal(*record, r)) break;
    const std::string_view shifted = ListingLine(picture, n, r, line);
    const std::string_view text = shifted.substr(kPrinterColumn - 1);
    if (hardCopy) {
      linesOnPage += 1;
      if (linesOnPage >= kLinesPerPage) {
        linesOnPage = 0;
        session.printer.SendFormFeed();
      }
      // At column 1, where every line leaves it, the printer takes the blanks that
      // TabTo(kPrinterColumn) would write and the line in one piece.
      if (session.printer.Column() == 1) {
        session.printer.WriteRawLine(shifted);
      } else {
        session.printer.TabTo(kPrinterColumn);
        session.printer.WriteRawLine(text);
      }
    }
    screen.WriteRawLine(text);
    console.Show();
  }

  if (hardCopy) session.printer.SendFormFeed();
  PressEnterToContinue(console);
  console.ClearScreen();
  return Reentry::CycleStart;
}

}  // namespace tallymore
