// Times the reports over the largest ledger through the scripted console: the account
// activity report of every account (option 4) with a hard copy, the accounts summary
// (option 5), the income statement with the balance sheet (option 9) and the journal listing
// (option 2), each with a hard copy to a RecordingPrinter; the number forms they lean on; and
// one journal entry, with and without the flushes to disk that every store makes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/MenuCycle.h"
#include "base/NumberForms.h"
#include "base/Picture.h"
#include "base/RunEnded.h"
#include "bench/BenchLedger.h"
#include "console/Console.h"
#include "options/journal/JournalEntry.h"
#include "options/journal/JournalListing.h"
#include "options/reports/AccountActivity.h"
#include "options/reports/AccountsSummary.h"
#include "options/reports/FinancialStatements.h"
#include "printer/Printer.h"
#include "session/Session.h"
#include "storage/LedgerFiles.h"
#include "support/ForwardingFileOps.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedTerminal.h"
#include "support/TempDir.h"

namespace tallymore::bench {
namespace {

constexpr const char* kFileNumber = "1";
constexpr const char* kTodaysDate = "12/30/26";

// One signed-on run over the bench ledger in a temporary folder, at the menu with the ledger
// files open.
class Run {
 public:
  Run() : console_(terminal_), printer_(sink_), session_(console_, printer_, files_) {
    WriteBenchLedger(kFileNumber);
    session_.fileNumber = std::string(kFileNumber);
    session_.todaysDate = std::string(kTodaysDate);
    StartCycle(session_);
  }

  // Plays one option with the given replies; false (and the reason in `error`) when it did
  // not end the way it should.
  bool Play(OptionProcedure option, const std::vector<std::string>& replies, Reentry expected) {
    for (const std::string& r : replies) terminal_.Reply(r);
    try {
      if (RunProcedure(session_, option) != expected) return Fail("unexpected re-entry");
    } catch (const RunEnded& e) {
      return Fail(e.what());
    }
    if (terminal_.pending() != 0) return Fail("replies left over");
    return true;
  }

  // What a played option left behind is dropped, and a closed ledger opened again.
  void Reset() {
    terminal_.ClearTranscript();
    sink_.Clear();
    if (!files_.isOpen()) StartCycle(session_);
  }

  std::size_t printedBytes() const { return sink_.bytes().size(); }
  const std::string& error() const { return error_; }

 private:
  bool Fail(std::string why) {
    error_ = std::move(why);
    return false;
  }

  testing::TempDir dir_;
  ScriptedTerminal terminal_;
  RecordingPrinter sink_;
  Console console_;
  PrinterChannel printer_;
  LedgerFiles files_;
  Session session_;
  std::string error_;
};

void PlayOption(benchmark::State& state, OptionProcedure option,
                const std::vector<std::string>& replies, Reentry expected) {
  Run run;
  std::size_t printed = 0;
  for (auto _ : state) {
    if (!run.Play(option, replies, expected)) {
      state.SkipWithError(run.error().c_str());
      break;
    }
    state.PauseTiming();
    printed = run.printedBytes();
    run.Reset();
    state.ResumeTiming();
  }
  state.counters["printed_bytes"] = static_cast<double>(printed);
}

// Option 4, every account, with a hard copy.
void BM_AccountActivityAll(benchmark::State& state) {
  PlayOption(state, AccountActivityReport, {"A", "Y", ""}, Reentry::CycleStart);
}
BENCHMARK(BM_AccountActivityAll)->Unit(benchmark::kMillisecond);

// Option 5 with a hard copy.
void BM_AccountsSummary(benchmark::State& state) {
  PlayOption(state, AccountsSummary, {"Y", ""}, Reentry::MenuRedisplay);
}
BENCHMARK(BM_AccountsSummary)->Unit(benchmark::kMillisecond);

// Option 9 with a hard copy: the income statement, its pause, the balance sheet.
void BM_IncomeStatementAndBalanceSheet(benchmark::State& state) {
  PlayOption(state, IncomeStatementAndBalanceSheet, {"Y", "", ""}, Reentry::MenuRedisplay);
}
BENCHMARK(BM_IncomeStatementAndBalanceSheet)->Unit(benchmark::kMillisecond);

// Option 2 from the first entry, with the paged hard copy.
void BM_JournalListing(benchmark::State& state) {
  PlayOption(state, JournalListing, {"Y", "Y", ""}, Reentry::CycleStart);
}
BENCHMARK(BM_JournalListing)->Unit(benchmark::kMillisecond);

// File operations whose flushes return at once without waiting for the disk.
class NoFlushFileOps : public testing::ForwardingFileOps {
 public:
  int FSync(int) override { return 0; }
};

// Option 1 storing one transaction on a small ledger of the temporary folder, from the cycle
// start to the cycle start: its journal and company writes, each flushed to disk with the
// argument 1 and not flushed with 0; the difference is what the flushes cost per entry.
void BM_JournalEntry(benchmark::State& state) {
  testing::TempDir dir;
  NoFlushFileOps noFlush;
  ScriptedTerminal terminal;
  RecordingPrinter sink;
  Console console(terminal);
  PrinterChannel printer(sink);
  LedgerFiles files(state.range(0) != 0 ? RealFileOps() : noFlush);
  Session session(console, printer, files);
  session.fileNumber = kFileNumber;
  session.todaysDate = kTodaysDate;
  long stored = 0;
  for (auto _ : state) {
    if (stored == 900) {  // well below a full journal
      state.PauseTiming();
      for (const char* name : {"1", "1A", "1N"}) std::remove(name);
      stored = 0;
      state.ResumeTiming();
    }
    for (const char* r : {"", "OFFICE SUPPLIES", "45.10", "50", "10", "Y", "E"}) terminal.Reply(r);
    StartCycle(session);
    try {
      if (RunProcedure(session, EnterJournalTransactions) != Reentry::CycleStart) {
        state.SkipWithError("unexpected re-entry");
        break;
      }
    } catch (const RunEnded& e) {
      state.SkipWithError(e.what());
      break;
    }
    ++stored;
    state.PauseTiming();
    terminal.ClearTranscript();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_JournalEntry)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The pieces every report line is made of.
void BM_NumberTextDouble(benchmark::State& state) {
  double v = 1234.56;
  for (auto _ : state) {
    benchmark::DoNotOptimize(NumberText(v, NumberKind::Double));
    v += 0.01;
  }
}
BENCHMARK(BM_NumberTextDouble);

void BM_NumberTextSingle(benchmark::State& state) {
  double v = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(NumberText(v, NumberKind::Single));
    v += 1;
  }
}
BENCHMARK(BM_NumberTextSingle);

void BM_FormatPictureAmount(benchmark::State& state) {
  double v = 1234.56;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatPicture("######.##     ", {Num(v)}));
    v += 0.01;
  }
}
BENCHMARK(BM_FormatPictureAmount);

void BM_NumericValue(benchmark::State& state) {
  const std::string texts[] = {"12", "1234.56   ", "99999.99", " 7", "0.125"};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(NumericValue(texts[i++ % 5]));
  }
}
BENCHMARK(BM_NumericValue);

void BM_ReadJournal(benchmark::State& state) {
  testing::TempDir dir;
  WriteBenchLedger(kFileNumber);
  LedgerFiles files;
  files.Open(kFileNumber);
  JournalRecord record;
  long t = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(files.ReadJournal(t++ % kBenchTransactions + 1, record));
  }
  files.Close();
}
BENCHMARK(BM_ReadJournal);

}  // namespace
}  // namespace tallymore::bench

BENCHMARK_MAIN();
