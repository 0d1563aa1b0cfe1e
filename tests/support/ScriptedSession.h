// ScriptedSession wires one run of the program for tests: a session over the scripted console,
// a recording printer and the ledger files (through the FileOps given), on file number 1 with
// today's date 12/30/26 until the test sets others. Keys go in through `terminal`; the
// transcript and the screen, the printer's bytes and the ledger files come out. Each object
// is a new run: its own screen, printer and files, nothing carried over from another.
#pragma once

#include <string>
#include <vector>

#include "console/Console.h"
#include "printer/PrinterChannel.h"
#include "session/Session.h"
#include "storage/FileOps.h"
#include "storage/LedgerFiles.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedTerminal.h"

namespace tallymore::testing {

struct ScriptedSession {
  explicit ScriptedSession(FileOps& ops = RealFileOps())
      : console(terminal), printer(printerSink), files(ops), session(console, printer, files) {
    session.fileNumber = "1";
    session.todaysDate = "12/30/26";
  }
  ScriptedSession(const ScriptedSession&) = delete;
  ScriptedSession& operator=(const ScriptedSession&) = delete;

  // The menu cycle from the cycle start, with these replies queued; false, with the message
  // the run ended with in `ended`, when it ended otherwise than by option 10.
  bool RunMenu(const std::vector<std::string>& replies);

  ScriptedTerminal terminal;
  RecordingPrinter printerSink;
  Console console;
  PrinterChannel printer;
  LedgerFiles files;
  Session session;
  std::string ended;
};

}  // namespace tallymore::testing
