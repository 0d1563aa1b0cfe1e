/*
 * Lists the stored journal transactions in number order on the screen and, when asked, on the
 * printer as well. The operator's replies fix the starting number and the hard copy before the
 * loop reads one record at a time. Each record goes through the same line writer for both
 * channels, so the two listings carry the same columns. The ledger files must be open on entry.
 */
#include "journal/JournalListing.h"

#include <optional>
#include <string>

#include "console/ChannelLines.h"
#include "console/NumberForms.h"
#include "console/Picture.h"
#include "reports/ReportHeadings.h"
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

// The picture widths have to agree with the column heading: 7 characters for the number and 9 for
// the date make 16, just where TRANSACTION begins.
constexpr const char* kNumberPicture = "###    ";
constexpr const char* kShortTextPicture = "\\       \\";
constexpr const char* kDescriptionPicture = "\\                   \\";
constexpr const char* kAmountPicture = "######.##     ";

constexpr int kTitleColumn = 23;
constexpr int kScreenDateColumn = 28;
constexpr int kPrinterColumn = 8;
constexpr double kLastListed = 1000;
constexpr double kLinesPerPage = 50;

// One listing line from the channel's column; no line end.
void WriteListingLine(Channel& channel, double n, const JournalRecord& r) {
  channel.WriteWithPicture(kNumberPicture, {PictureNumber{n, NumberKind::Single}});
  channel.WriteWithPicture(kShortTextPicture, {r.date});
  channel.WriteWithPicture(kDescriptionPicture, {r.description});
  // The amount is stored as text, so what is listed is the number read from it, not the characters
  // typed.
  channel.WriteWithPicture(kAmountPicture, {Num(NumericValue(r.amount))});
  // Both account fields through one use of the picture, which starts over for the second.
  channel.WriteWithPicture(kShortTextPicture, {r.debitAccount, r.creditAccount});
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

  // Zero means no start was chosen, and the loop then begins at 1; a zero or negative reply has
  // the same effect.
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

  // Leaves before anything is printed, with the title still on the screen and the files still
  // open.
  if (hardCopyReply == "E") return Reentry::MenuRedisplay;
  // Any reply but "N" prints, an empty one included.
  const bool hardCopy = hardCopyReply != "N";
  if (hardCopy) PrintHeading(session);
  screen.Line(kColumnHeading);

  double linesOnPage = 0;
  for (double n = 1; n <= kLastListed; n = ToSingle(n + 1)) {
    if (start > 0) {
      // Takes the place of the first number once; clearing it lets the count go on from there.
      n = start;
      start = 0;
    }
    const std::optional<long> record = RecordNumberOf(n);
    JournalRecord r;
    // The first record that cannot be read ends the listing.
    if (!record || !session.files.ReadJournal(*record, r)) break;
    if (hardCopy) {
      // Counted before the test, so the first page, which also carries the heading, takes entries
      // 1 to 49, and the next takes 50 to 99.
      linesOnPage += 1;
      if (linesOnPage >= kLinesPerPage) {
        linesOnPage = 0;
        session.printer.SendFormFeed();
      }
      session.printer.TabTo(kPrinterColumn);
      WriteListingLine(session.printer, n, r);
      session.printer.EndLine();
    }
    WriteListingLine(screen, n, r);
    screen.EndLine();
    console.Show();
  }

  session.files.Close();
  // Ejects the last page, even when only the heading was printed.
  if (hardCopy) session.printer.SendFormFeed();
  PressEnterToContinue(console);
  console.ClearScreen();
  return Reentry::CycleStart;
}

}  // namespace tallymore
