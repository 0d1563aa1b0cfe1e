// Line mode holds printer lines back and hands them over many at a time. Whole runs on the
// sample ledger, with the printer failing after every line in turn (at its last byte, so the
// line is the one that did not fit), must show the operator exactly what a run that hands
// each line over as it ends shows: the same transcript, byte for byte, the same printer
// bytes and the same exit status. Runs without a fault must match as well.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <string>
#include <vector>

#include "app/LedgerRun.h"
#include "app/TranscriptPlaces.h"
#include "close/Sample.h"
#include "console/LineTerminal.h"
#include "printer/JobLabel.h"
#include "storage/LedgerFiles.h"
#include "support/RecordingPrinter.h"
#include "support/TempDir.h"

namespace tallymore::testing {
namespace {

struct Outcome {
  std::string transcript;
  std::string printed;
  int status = -1;
};

bool operator==(const Outcome& a, const Outcome& b) {
  return a.transcript == b.transcript && a.printed == b.printed && a.status == b.status;
}

// One run of the program on `input` in line mode, with a printer that fails after `failAfter`
// bytes (none when negative), holding `held` printer bytes back.
Outcome RunOnce(const TempDir& dir, const std::string& input, long failAfter, std::size_t held) {
  dir.Write("input", input);
  const int in = ::open("input", O_RDONLY | O_CLOEXEC);
  const int out = ::open("transcript", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  EXPECT_GE(in, 0);
  EXPECT_GE(out, 0);
  RecordingPrinter printer;
  if (failAfter >= 0) printer.FailAfter(static_cast<std::size_t>(failAfter), "Out of Paper");
  Outcome outcome;
  {
    LineTerminal terminal(in, out);
    JobLabel label;
    LedgerFiles files;
    outcome.status = RunLedgerOn(terminal, printer, label, files, held);
  }  // the terminal writes out the last of the transcript here
  ::close(in);
  ::close(out);
  outcome.transcript = dir.Read("transcript");
  outcome.printed = printer.bytes();
  return outcome;
}

// Where each printer line ends in the printer bytes (the offset after its LF).
std::vector<std::size_t> LineEnds(const std::string& printed) {
  std::vector<std::size_t> ends;
  for (std::size_t at = printed.find('\n'); at != std::string::npos;
       at = printed.find('\n', at + 1)) {
    ends.push_back(at + 1);
  }
  return ends;
}

struct Dialogue {
  const char* what;
  const char* replies;
};

// Sign-on, then options with hard copies that print many lines between two waits for a key.
const Dialogue kDialogues[] = {
    {"4 every account, then 2 the journal in pages", "4\nA\nY\n\n2\nY\nY\n\n10\n"},
    {"5 the summary, then 9 the statements", "5\nY\n\n9\nY\n\n\n10\n"},
};

TEST(HeldPrinterLines, EveryFaultShowsAsItDoesWithEachLineHandedOverAtItsEnd) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(WriteSampleLedger(RealFileOps(), ".", error)) << error;
  for (const Dialogue& d : kDialogues) {
    SCOPED_TRACE(d.what);
    const std::string input = std::string("\n1\n04/01/26\n") + d.replies;
    const Outcome plain = RunOnce(dir, input, -1, 0);
    ASSERT_EQ(plain.status, 0);
    ASSERT_EQ(RunOnce(dir, input, -1, kHeldPrinterBytes), plain);
    const std::vector<std::size_t> ends = LineEnds(plain.printed);
    ASSERT_GT(ends.size(), 50u);
    for (std::size_t k = 0; k < ends.size(); ++k) {
      // The printer takes every byte of the line but its last.
      const long failAfter = static_cast<long>(ends[k]) - 1;
      SCOPED_TRACE("fault in printer line " + std::to_string(k + 1));
      const Outcome each = RunOnce(dir, input, failAfter, 0);
      ASSERT_EQ(each.status, 1);
      // A small hold makes the hand-overs come in the middle of reports, not only at keys.
      ASSERT_EQ(RunOnce(dir, input, failAfter, 500), each);
      if (k % 8 == 0) {
        ASSERT_EQ(RunOnce(dir, input, failAfter, kHeldPrinterBytes), each);
      }
    }
  }
}

}  // namespace
}  // namespace tallymore::testing
