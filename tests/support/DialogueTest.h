// DialogueTest runs dialogues of the program through the scripted console in a temporary
// folder: keys in; the transcript, the 25 screen rows, the printer bytes and the ledger
// file bytes out. Ledger files can be seeded record by record for report tests.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/MenuCycle.h"
#include "base/RunEnded.h"
#include "storage/LedgerFiles.h"
#include "storage/Records.h"
#include "support/ScriptedSession.h"
#include "support/TempDir.h"

namespace tallymore::testing {

class DialogueTest : public ::testing::Test {
 protected:
  // Opens the ledger of session.fileNumber as the cycle start does.
  void StartCycle() { tallymore::StartCycle(session); }

  // Runs one option procedure on an open ledger as the menu cycle does (closing the ledger
  // files when it leaves for the cycle start) and returns where it re-enters. A run that
  // ends early (the script ran out, a printer fault) is recorded in `ended`.
  template <typename Option>
  std::optional<Reentry> Run(Option option) {
    ended.clear();
    try {
      return RunProcedure(session, option);
    } catch (const RunEnded& e) {
      ended = e.what();
      return std::nullopt;
    }
  }

  // Every line written to the screen so far, in order, scrolled off or not: a clear screen
  // is a line of its own holding ScriptedTerminal::kClearMarker, and the line the cursor
  // stands on comes last when it holds anything.
  std::vector<std::string> Transcript() const { return terminal.transcript(); }
  std::string Row(int r) const { return console.screen().TrimmedRow(r); }

  // Seeding and reading the ledger files by record, through the storage layer.
  void SeedCompany(const std::string& name, const std::string& last);
  void SeedAccounts(const std::vector<AccountRecord>& accounts);
  void SeedJournal(const std::vector<JournalRecord>& journal);
  std::string FileBytes(const std::string& name) const { return dir.Read(name); }
  template <typename Record>
  void SeedRecords(LedgerFile file, long recordsRead, const std::vector<Record>& records);

  TempDir dir;               // first in, last out: the files close before the folder goes
  ScriptedSession scripted;  // on file number 1, today 12/30/26
  // The pieces of the scripted run by their own names.
  ScriptedTerminal& terminal = scripted.terminal;
  RecordingPrinter& printerSink = scripted.printerSink;
  Console& console = scripted.console;
  PrinterChannel& printer = scripted.printer;
  LedgerFiles& files = scripted.files;
  Session& session = scripted.session;
  std::string& ended = scripted.ended;
};

}  // namespace tallymore::testing
