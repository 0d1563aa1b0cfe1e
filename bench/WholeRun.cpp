// tallymore_wholerun measures whole line-mode runs of the program over the bench ledger and
// prints the figures with the goals they are held to:
//
//   tallymore_wholerun PROGRAM PLAIN_PROGRAM EXIT_PROGRAM [PAIRS]
//
// PROGRAM is the build being measured, PLAIN_PROGRAM one built the straightforward way (every
// fast path off, no optimisation, linked dynamically) and EXIT_PROGRAM a statically linked C
// program that only exits. In a temporary folder it writes the bench ledger, then:
//
//  1. runs PROGRAM and PLAIN_PROGRAM once each through the whole run and stops, before any
//     timing, unless their transcripts and printer bytes are identical;
//  2. writes the ledger's books as a journal with `PROGRAM export --format hledger` and
//     times `ledger -f books.journal bal` beside the whole run, both started through
//     `sh -c`, in PAIRS pairs (default 51): medians of each and of the ratio;
//  3. takes the peak resident size of the whole run, started directly;
//  4. times the sign-on followed by option 10 beside EXIT_PROGRAM, both started directly.
//
// The whole run signs on, lists the journal (option 2), the account activity of every
// account (4), the accounts summary (5) and the statements (9), all with hard copies to a
// printer file, and exits (10). The exit status is 1 when a run fails or the outputs differ;
// a goal not met is printed, not failed, since a shared machine's timings vary.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchLedger.h"
#include "bench/ChildRun.h"
#include "bench/PairedTiming.h"

namespace {

using tallymore::bench::ChildRun;
using tallymore::bench::Median;
using tallymore::bench::PairedFigures;
using tallymore::bench::RunChild;
using tallymore::bench::RunThroughShell;
using tallymore::bench::TimePairs;

// Sign-on (Enter, file number, date), then 2, 4, 5 and 9 with hard copies, then 10.
constexpr const char* kWholeRunReplies =
    "\n1\n12/30/26\n"
    "2\nY\nY\n\n"
    "4\nA\nY\n\n"
    "5\nY\n\n"
    "9\nY\n\n\n"
    "10\n";
// Sign-on, then 10 at once.
constexpr const char* kSignOnReplies = "\n1\n12/30/26\n10\n";

constexpr double kWholeRunGoal = 0.15;  // of `ledger bal`
constexpr double kPeakGoalMiB = 3.0;
constexpr double kSignOnGoal = 1.5;  // times the C program that only exits
constexpr int kPeakRuns = 20;

constexpr const char* kJournal = "books.journal";
constexpr const char* kPrinterFile = "PRINTER.PRN";

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "tallymore_wholerun: %s\n", why.c_str());
  std::exit(1);
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWhole(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A figure against its goal, for the summary lines.
const char* Verdict(bool met) { return met ? "met" : "NOT MET"; }

class WholeRun {
 public:
  WholeRun(std::string program, std::string plain, std::string exitOnly, int pairs)
      : program_(std::move(program)),
        plain_(std::move(plain)),
        exitOnly_(std::move(exitOnly)),
        pairs_(pairs) {}

  int Main() {
    MakeFolder();
    CheckOutputs();
    ExportJournal();
    TimeAgainstLedger();
    MeasurePeak();
    TimeSignOn();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    return 0;
  }

 private:
  void MakeFolder() {
    folder_ = (std::filesystem::temp_directory_path() / "tallymore-bench-XXXXXX").string();
    if (!mkdtemp(folder_.data())) Fail("cannot make a temporary folder");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    tallymore::bench::WriteBenchLedger("1");
    std::filesystem::current_path(previous);
    WriteWhole(folder_ + "/whole-run", kWholeRunReplies);
    WriteWhole(folder_ + "/sign-on", kSignOnReplies);
  }

  // One whole run of `program` with its transcript and printer bytes kept under `tag`.
  void RecordRun(const std::string& program, const std::string& tag) {
    const std::string printer = "printer." + tag;
    std::remove((folder_ + "/" + printer).c_str());
    if (!RunChild({program, "--printer", printer}, folder_, "whole-run", "transcript." + tag)
             .exitedZero) {
      Fail(program + " did not end the whole run with status 0");
    }
  }

  void CheckOutputs() {
    RecordRun(program_, "fast");
    RecordRun(plain_, "plain");
    std::size_t sizes[2] = {};
    int i = 0;
    for (const char* kind : {"transcript", "printer"}) {
      const std::string fast = ReadWhole(folder_ + "/" + kind + ".fast");
      const std::string plain = ReadWhole(folder_ + "/" + kind + ".plain");
      if (fast.empty()) Fail(std::string("the whole run wrote no ") + kind);
      if (fast != plain) {
        const auto at = std::mismatch(fast.begin(), fast.end(), plain.begin(), plain.end());
        Fail(std::string("the ") + kind + " differs from the plain build's at byte " +
             std::to_string(at.first - fast.begin()) + ": nothing was timed");
      }
      sizes[i++] = fast.size();
    }
    std::printf(
        "output        transcript %zu bytes, printer %zu bytes: identical to the plain "
        "build's\n",
        sizes[0], sizes[1]);
  }

  void ExportJournal() {
    if (!RunChild({program_, "export", "--format", "hledger", "--output", kJournal, "1"}, folder_,
                  "/dev/null")
             .exitedZero) {
      Fail("the export of the bench ledger failed");
    }
    if (!RunChild({"ledger", "-f", kJournal, "bal"}, folder_, "/dev/null", "balance").exitedZero ||
        ReadWhole(folder_ + "/balance").empty()) {
      Fail("ledger could not read the exported journal (is ledger installed?)");
    }
  }

  double WholeRunThroughShell() {
    std::remove((folder_ + "/" + kPrinterFile).c_str());
    const ChildRun run =
        RunThroughShell({program_, "--printer", kPrinterFile}, folder_, "whole-run");
    if (!run.exitedZero) Fail("a whole run did not end with status 0");
    return run.wallMs;
  }

  double LedgerBalance() {
    const ChildRun run = RunThroughShell({"ledger", "-f", kJournal, "bal"}, folder_, "/dev/null");
    if (!run.exitedZero) Fail("ledger bal did not end with status 0");
    return run.wallMs;
  }

  void TimeAgainstLedger() {
    WholeRunThroughShell();  // the page cache holds both programs and their files from here
    LedgerBalance();
    const PairedFigures f = TimePairs([this] { return WholeRunThroughShell(); },
                                      [this] { return LedgerBalance(); }, pairs_);
    std::printf(
        "whole run     %.2f ms, ledger bal %.2f ms (both through sh -c, %d pairs): "
        "ratio %.3f, goal below %.2f: %s\n",
        f.medianFirstMs, f.medianSecondMs, pairs_, f.medianRatio, kWholeRunGoal,
        Verdict(f.medianRatio < kWholeRunGoal));
  }

  void MeasurePeak() {
    long peak = 0;
    std::vector<double> walls;
    for (int i = 0; i < kPeakRuns; ++i) {
      std::remove((folder_ + "/" + kPrinterFile).c_str());
      const ChildRun run = RunChild({program_, "--printer", kPrinterFile}, folder_, "whole-run");
      if (!run.exitedZero) Fail("a whole run did not end with status 0");
      peak = std::max(peak, run.peakKiB);
      walls.push_back(run.wallMs);
    }
    const double mib = static_cast<double>(peak) / 1024;
    std::printf(
        "peak RSS      %.2f MiB (largest of %d whole runs started directly, median "
        "%.2f ms): goal below %.0f MiB: %s\n",
        mib, kPeakRuns, Median(walls), kPeakGoalMiB, Verdict(mib < kPeakGoalMiB));
  }

  double SignOnAndExit() {
    const ChildRun run = RunChild({program_}, folder_, "sign-on");
    if (!run.exitedZero) Fail("a sign-on and exit did not end with status 0");
    return run.wallMs;
  }

  double ExitOnly() {
    const ChildRun run = RunChild({exitOnly_}, folder_, "/dev/null");
    if (!run.exitedZero) Fail(exitOnly_ + " did not end with status 0");
    return run.wallMs;
  }

  void TimeSignOn() {
    SignOnAndExit();
    ExitOnly();
    const int pairs = pairs_ * 4;  // short runs: more of them for a steady median
    const PairedFigures f =
        TimePairs([this] { return SignOnAndExit(); }, [this] { return ExitOnly(); }, pairs);
    std::printf(
        "sign-on+exit  %.2f ms, static C program that only exits %.2f ms (both "
        "started directly, %d pairs): ratio %.2f, goal within %.1f: %s\n",
        f.medianFirstMs, f.medianSecondMs, pairs, f.medianRatio, kSignOnGoal,
        Verdict(f.medianRatio <= kSignOnGoal));
  }

  std::string program_;
  std::string plain_;
  std::string exitOnly_;
  int pairs_;
  std::string folder_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc > 5) {
    std::fprintf(stderr, "usage: tallymore_wholerun PROGRAM PLAIN_PROGRAM EXIT_PROGRAM [PAIRS]\n");
    return 2;
  }
  const int pairs = argc == 5 ? std::max(1, std::atoi(argv[4])) : 51;
  auto absolute = [](const char* path) { return std::filesystem::absolute(path).string(); };
  return WholeRun(absolute(argv[1]), absolute(argv[2]), absolute(argv[3]), pairs).Main();
}
