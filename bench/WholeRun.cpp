// tallymore_wholerun measures whole line-mode runs of the program over the bench ledger and
// prints the figures with the goals they are held to:
//
//   tallymore_wholerun BUILD_FOLDER [PAIRS]
//   tallymore_wholerun --fast-paths
//
// BUILD_FOLDER holds the Release build being measured: tallymore, tallymore_floor (the C
// program that writes the same bytes in one pass, bench/Floor.c), tallymore_exit_only (a
// statically linked C program that only exits), and for each fast path of base/FastPaths.h
// that `make bench` built without, without-NAME/tallymore. In a temporary folder it writes the
// bench ledger, then:
//
//  1. runs the whole run and `export --format hledger` with the program and the floor and
//     stops, before any timing, unless their transcripts, printer bytes and exports are
//     identical; the same for each build without a fast path, over the whole run and the
//     command that fast path serves;
//  2. times `ledger -f books.journal bal` beside the whole run, both started through
//     `sh -c`, in PAIRS pairs (default 51): medians of each and of the ratio; the same for
//     the program as the Debian package links it, packaged/tallymore, where that is built;
//  3. takes the peak resident size of the whole run, started directly;
//  4. times the sign-on followed by option 10 beside tallymore_exit_only, both started
//     directly;
//  5. times the whole run and the export beside the floor, all started directly;
//  6. times each build without a fast path beside the program over the whole run and the
//     command the fast path serves, and prints what the fast path gains there.
//
// The whole run signs on, lists the journal (option 2), the account activity of every
// account (4), the accounts summary (5) and the statements (9), all with hard copies to a
// printer file, and exits (10). `--fast-paths` prints the names of the fast paths, one a line,
// for the Makefile. The exit status is 1 when a run fails or the outputs differ; a goal not
// met is printed, not failed, since a shared machine's timings vary.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/FastPaths.h"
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
// Sign-on, option 4 with a hard copy, then 10.
constexpr const char* kOption4Replies = "\n1\n12/30/26\n4\nA\nY\n\n10\n";
// Sign-on, then 10 at once.
constexpr const char* kSignOnReplies = "\n1\n12/30/26\n10\n";

constexpr double kWholeRunGoal = 0.15;  // of `ledger bal`
constexpr double kPeakGoalMiB = 3.0;
constexpr double kSignOnGoal = 1.5;         // times the C program that only exits
constexpr double kFloorWholeRunGoal = 1.3;  // times the floor
constexpr double kFloorExportGoal = 1.5;
constexpr double kEarnsItsPlace = 0.03;  // of the command a fast path serves
constexpr int kPeakRuns = 20;

constexpr const char* kJournal = "books.journal";
constexpr const char* kPrinterFile = "PRINTER.PRN";

// A command a fast path serves: a line-mode run of the replies in the file `replies`, or the
// export when `replies` is empty.
struct Command {
  const char* name;
  const char* replies;
};
constexpr Command kWholeRun{"the whole run", "whole-run"};
constexpr Command kOption4{"option 4", "option-4"};
constexpr Command kExport{"export", ""};

// The command each fast path of base/FastPaths.h serves: the one it was made for.
struct Served {
  std::string_view fastPath;
  Command command;
};
constexpr Served kServed[] = {
    {"HeldPrinterLines", kWholeRun}, {"ActivityJournalOnce", kOption4},
    {"NumberFieldWhole", kWholeRun}, {"TranscriptRuns", kWholeRun},
    {"PrinterRuns", kWholeRun},      {"WordChecks", kWholeRun},
    {"TwoDigitIndex", kWholeRun},    {"QuickValue", kWholeRun},
};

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

double Percent(double ratio) { return (ratio - 1) * 100; }

class WholeRun {
 public:
  WholeRun(const std::string& build, int pairs)
      : build_(build),
        program_(build + "/tallymore"),
        floor_(build + "/tallymore_floor"),
        exitOnly_(build + "/tallymore_exit_only"),
        pairs_(pairs) {}

  int Main() {
    for (const std::string& p : {program_, floor_, exitOnly_}) {
      if (!std::filesystem::exists(p)) Fail(p + " is missing; run 'make bench' first");
    }
    MakeFolder();
    CheckOutputs();
    ExportJournal();
    TimeAgainstLedger(program_, "whole run    ");
    // The program as users run it: C library and ncurses shared (TALLYMORE_LINK=packaged).
    if (const std::string packaged = build_ + "/packaged/tallymore";
        std::filesystem::exists(packaged)) {
      TimeAgainstLedger(packaged, "packaged run ");
    }
    MeasurePeak();
    TimeSignOn();
    TimeAgainstFloor();
    TimeFastPaths();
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
    WriteWhole(folder_ + "/option-4", kOption4Replies);
    WriteWhole(folder_ + "/sign-on", kSignOnReplies);
  }

  // One run of `command` by `program`, started directly; its output (the transcript, or the
  // export) and printer bytes kept under `tag` when `tag` is not empty.
  double Run(const std::string& program, const Command& command, const std::string& tag = "") {
    const std::string printer = tag.empty() ? kPrinterFile : "printer." + tag;
    const std::string output = tag.empty() ? "" : "output." + tag;
    ChildRun run;
    if (*command.replies == '\0') {
      run = RunChild({program, "export", "--format", "hledger", "1"}, folder_, "/dev/null", output);
    } else {
      std::remove((folder_ + "/" + printer).c_str());
      run = RunChild({program, "--printer", printer}, folder_, command.replies, output);
    }
    if (!run.exitedZero) Fail(program + " did not end " + command.name + " with status 0");
    return run.wallMs;
  }

  // Stops unless `program` gives the program's bytes for `command`.
  void CheckSame(const std::string& program, const Command& command, const std::string& tag) {
    Run(program_, command, "program");
    Run(program, command, tag);
    for (const char* kind : {"output", "printer"}) {
      if (*command.replies == '\0' && std::string_view(kind) == "printer") continue;
      const std::string mine = ReadWhole(folder_ + "/" + kind + ".program");
      const std::string theirs = ReadWhole(folder_ + "/" + kind + "." + tag);
      if (mine.empty()) Fail(std::string(command.name) + " wrote no " + kind);
      if (mine != theirs) {
        const auto at = std::mismatch(mine.begin(), mine.end(), theirs.begin(), theirs.end());
        Fail("the " + std::string(kind) + " of " + command.name + " by " + program +
             " differs from the program's at byte " + std::to_string(at.first - mine.begin()) +
             ": nothing was timed");
      }
    }
  }

  // The builds without a fast path that `make bench` made, with the command each serves.
  std::vector<std::pair<std::string, Command>> Variants() const {
    std::vector<std::pair<std::string, Command>> variants;
    for (std::string_view name : tallymore::fast_paths::kNames) {
      const auto served = std::find_if(std::begin(kServed), std::end(kServed),
                                       [name](const Served& s) { return s.fastPath == name; });
      if (served == std::end(kServed))
        Fail("no command is named for the fast path " + std::string(name));
      const std::string program = build_ + "/without-" + std::string(name) + "/tallymore";
      if (std::filesystem::exists(program)) variants.emplace_back(program, served->command);
    }
    return variants;
  }

  void CheckOutputs() {
    CheckSame(floor_, kWholeRun, "floor");
    const std::size_t transcript = ReadWhole(folder_ + "/output.floor").size();
    const std::size_t printed = ReadWhole(folder_ + "/printer.floor").size();
    CheckSame(floor_, kExport, "floor");
    std::size_t checked = 0;
    for (const auto& [program, command] : Variants()) {
      CheckSame(program, kWholeRun, "variant");
      if (command.replies != kWholeRun.replies) CheckSame(program, command, "variant");
      ++checked;
    }
    std::printf(
        "output        transcript %zu bytes, printer %zu bytes, export %zu bytes: identical to "
        "the floor's; the builds without a fast path (%zu) write the same\n",
        transcript, printed, ReadWhole(folder_ + "/output.floor").size(), checked);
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

  double WholeRunThroughShell(const std::string& program) {
    std::remove((folder_ + "/" + kPrinterFile).c_str());
    const ChildRun run =
        RunThroughShell({program, "--printer", kPrinterFile}, folder_, "whole-run");
    if (!run.exitedZero) Fail("a whole run did not end with status 0");
    return run.wallMs;
  }

  double LedgerBalance() {
    const ChildRun run = RunThroughShell({"ledger", "-f", kJournal, "bal"}, folder_, "/dev/null");
    if (!run.exitedZero) Fail("ledger bal did not end with status 0");
    return run.wallMs;
  }

  // `label` is as wide as "whole run    ".
  void TimeAgainstLedger(const std::string& program, const char* label) {
    WholeRunThroughShell(program);  // the page cache holds both programs and their files now
    LedgerBalance();
    const PairedFigures f = TimePairs([&] { return WholeRunThroughShell(program); },
                                      [this] { return LedgerBalance(); }, pairs_);
    std::printf(
        "%s %.2f ms, ledger bal %.2f ms (both through sh -c, %d pairs): "
        "ratio %.3f, goal below %.2f: %s\n",
        label, f.medianFirstMs, f.medianSecondMs, pairs_, f.medianRatio, kWholeRunGoal,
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

  // `first` and `second` running `command` side by side, after a run of each.
  PairedFigures Pairs(const std::string& first, const std::string& second, const Command& command,
                      int pairs) {
    Run(first, command);
    Run(second, command);
    return TimePairs([&] { return Run(first, command); }, [&] { return Run(second, command); },
                     pairs);
  }

  void TimeAgainstFloor() {
    const int pairs = pairs_ * 2;
    for (const auto& [command, goal] :
         {std::pair{kWholeRun, kFloorWholeRunGoal}, std::pair{kExport, kFloorExportGoal}}) {
      const PairedFigures f = Pairs(program_, floor_, command, pairs);
      std::printf(
          "%-13s %.2f ms, the floor %.2f ms (the C program that writes the same bytes, both "
          "started directly, %d pairs): ratio %.2f, goal within %.1f: %s\n",
          command.replies == kWholeRun.replies ? "whole run" : "export", f.medianFirstMs,
          f.medianSecondMs, pairs, f.medianRatio, goal, Verdict(f.medianRatio <= goal));
    }
  }

  void TimeFastPaths() {
    const auto variants = Variants();
    if (variants.empty()) return;
    std::printf(
        "fast paths    the program built without each, beside the program (both started "
        "directly, %d pairs): what the fast path gains, of the whole run and of the command it "
        "serves; it earns its place at %.0f %% of that command\n",
        pairs_, kEarnsItsPlace * 100);
    for (const auto& [program, command] : variants) {
      const std::string name =
          std::filesystem::path(program).parent_path().filename().string().substr(8);
      const PairedFigures whole = Pairs(program, program_, kWholeRun, pairs_);
      PairedFigures served = whole;
      if (command.replies != kWholeRun.replies) served = Pairs(program, program_, command, pairs_);
      std::printf(
          "  %-20s whole run %6.2f ms without, %6.2f ms with: %+6.1f %%;  %-13s %+6.1f %%: %s\n",
          name.c_str(), whole.medianFirstMs, whole.medianSecondMs, Percent(whole.medianRatio),
          command.name, Percent(served.medianRatio),
          served.medianRatio - 1 >= kEarnsItsPlace ? "earns its place" : "DOES NOT EARN ITS PLACE");
    }
  }

  std::string build_;
  std::string program_;
  std::string floor_;
  std::string exitOnly_;
  int pairs_;
  std::string folder_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--fast-paths") == 0) {
    for (std::string_view name : tallymore::fast_paths::kNames) {
      std::printf("%.*s\n", static_cast<int>(name.size()), name.data());
    }
    return 0;
  }
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: tallymore_wholerun BUILD_FOLDER [PAIRS] | --fast-paths\n");
    return 2;
  }
  const int pairs = argc == 3 ? std::max(1, std::atoi(argv[2])) : 51;
  return WholeRun(std::filesystem::absolute(argv[1]).string(), pairs).Main();
}
