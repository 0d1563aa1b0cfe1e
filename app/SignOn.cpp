#include "app/SignOn.h"

#include "storage/FileNumber.h"

namespace tallymore {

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
    if (CheckFileNumber(session.fileNumber) == FileNumberFault::None) break;
    screen.Line(kBadFileNumber);
  }
  session.todaysDate = console.AskText("ENTER TODAY'S DATE  ", false);
  console.ClearScreen();
}

}  // namespace tallymore
