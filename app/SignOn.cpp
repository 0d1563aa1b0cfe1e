#include "app/SignOn.h"

#include <climits>

namespace tallymore {

bool IsUsableFileNumber(std::string_view fileNumber) {
  if (fileNumber.empty() || fileNumber == "." || fileNumber == "..") return false;
  if (fileNumber.find('/') != std::string_view::npos) return false;
  if (fileNumber.find('\0') != std::string_view::npos) return false;
  // The accounts and company files add one character to the name.
  return fileNumber.size() + 1 <= NAME_MAX;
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
    if (IsUsableFileNumber(session.fileNumber) && !session.files.Claim(session.fileNumber)) {
      // Another run holds this ledger: the operator may pick another or try again later.
      screen.Line(LedgerInUseMessage(session.fileNumber) + kTryAgain);
      continue;
    }
    if (IsUsableFileNumber(session.fileNumber)) break;
    screen.Line(kBadFileNumber);
  }
  session.todaysDate = console.AskText("ENTER TODAY'S DATE  ", false);
  console.ClearScreen();
}

}  // namespace tallymore
