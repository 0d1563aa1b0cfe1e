#include "app/SignOn.h"

#include <optional>
#include <string>
#include <string_view>

#include "printer/PrinterDestination.h"
#include "storage/FileNumber.h"
#include "storage/LedgerNames.h"

namespace tallymore {

// The file-number rule keeps the default printer file out of every ledger.
static_assert(std::string_view(kPrinterFileName) == kDefaultPrinterFile);

namespace {

// The message a file number the rule refuses gets; nothing for one it takes.
const char* Refusal(FileNumberFault fault) {
  switch (fault) {
    case FileNumberFault::None:
      return nullptr;
    case FileNumberFault::NotAName:
      return kBadFileNumber;
    case FileNumberFault::TooLong:
      return kFileNumberTooLong;
    case FileNumberFault::ProgramsOwn:
      return kProgramsOwnFileNumber;
  }
  return kBadFileNumber;
}

// Whether `path` is one of the four files of the ledger of `fileNumber`, or would be.
bool IsFileOf(FileOps& ops, const std::string& path, const std::string& fileNumber) {
  const std::string journal = FileNameOf(fileNumber);
  return SameFileAsOneOf(
      ops, path,
      {journal, journal + kAccountsSuffix, journal + kCompanySuffix, journal + kAuditLogSuffix});
}

}  // namespace

std::string SharedFilesMessage(std::string_view fileNumber, std::string_view otherLedger) {
  return "FILE NUMBER " + std::string(fileNumber) + " WOULD SHARE FILES WITH LEDGER " +
         std::string(otherLedger) + kTryAgain;
}

void SignOn(Session& session) {
  Console& console = session.console;
  Channel& screen = session.screen();

  console.ClearScreen();
  auto lineAt = [&](int row, int column, std::string_view text) {
    console.PlaceCursor(row, column);
    screen.WriteText(text);
    screen.EndLine();
  };
  lineAt(8, 18, "TALLYMORE, A COMPLETE GENERAL LEDGER SYSTEM");
  lineAt(12, 26, kNoticeLine);
  lineAt(13, 31, std::string("VERSION ") + kVersionText);
  lineAt(18, 27, "PRESS ENTER TO CONTINUE");
  console.ReadReply(" ", false);  // whatever is typed is discarded

  console.ClearScreen();
  for (;;) {
    session.fileNumber = console.AskText("WHAT IS FILE NUMBER", true);
    const char* refusal = Refusal(CheckFileNumber(session.fileNumber));
    if (refusal != nullptr) {
      screen.Line(refusal);
      continue;
    }
    if (const std::optional<std::string> other =
            LedgerSharingFiles(session.files.ops(), FileNameOf(session.fileNumber))) {
      screen.Line(
          SharedFilesMessage(session.fileNumber, FileNumberOfName(*other).value_or(*other)));
      continue;
    }
    if (const std::string printerFile = session.printer.sink().FileAppendedTo();
        !printerFile.empty() && IsFileOf(session.files.ops(), printerFile, session.fileNumber)) {
      screen.Line(kPrinterFileOfLedger);
      continue;
    }
    if (!session.files.Claim(session.fileNumber)) {
      // Another run holds this ledger: the operator may pick another or try again later.
      screen.Line(LedgerInUseMessage(session.fileNumber) + kTryAgain);
      continue;
    }
    break;
  }
  session.todaysDate = console.AskText("ENTER TODAY'S DATE  ", false);
  console.ClearScreen();
}

}  // namespace tallymore
