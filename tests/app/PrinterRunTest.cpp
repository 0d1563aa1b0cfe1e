// The built program in line mode with its printer: destinations that cannot work are refused
// before sign-on; a spooler that takes nothing or only part of a job is a Device Fault; a
// printer file under a file size limit stops the run at the screen line whose printer line
// did not fit; a break while the spooler stalls ends the run at once and ends the spooler.
// Every fault shows its message and, on the next line, the destination and the reason.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#include "close/Sample.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace tallymore::testing {
namespace {

using Lines = std::vector<std::string>;

// Sign-on on the sample ledger, then `replies` after the menu.
std::string Input(const Lines& replies) {
  std::string text = "\n1\n04/01/26\n";
  for (const std::string& reply : replies) text += reply + "\n";
  return text;
}

Lines LinesOf(const std::string& text) {
  Lines lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

struct Ended {
  Lines transcript;
  int exitStatus = -1;
};

// Runs the program with `arguments` on `input` (all of it at once) to its end.
Ended RunToEnd(const std::string& binary, const Lines& arguments, const std::string& input) {
  ProgramRun run(binary, arguments, /*errorsInTranscript=*/true);
  run.Feed(input);
  run.CloseInput();
  Ended ended;
  EXPECT_TRUE(run.Wait(60)) << "the program did not end";
  if (WIFEXITED(run.status())) ended.exitStatus = WEXITSTATUS(run.status());
  ended.transcript = LinesOf(run.transcript());
  return ended;
}

class PrinterRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(access(TALLYMORE_BINARY, X_OK), 0)
        << TALLYMORE_BINARY << " is missing: build the tallymore target as well";
    std::string error;
    ASSERT_TRUE(WriteSampleLedger(RealFileOps(), ".", error)) << error;
  }

  TempDir dir;
};

TEST_F(PrinterRunTest, DestinationsThatCannotWorkAreRefusedBeforeSignOn) {
  dir.Write("file", "");
  const struct {
    std::string destination;
    std::string message;
  } cases[] = {
      {"/no/such/folder/x",
       "tallymore: cannot print to /no/such/folder/x: No such file or directory"},
      {"file/PRINTER.PRN", "tallymore: cannot print to file/PRINTER.PRN: Not a directory"},
      {".", "tallymore: cannot print to .: Is a directory"},
      {"|no-such-spooler-command -P office",
       "tallymore: cannot print to |no-such-spooler-command -P office: command "
       "no-such-spooler-command not found"},
      {"|/no/such/lpr",
       "tallymore: cannot print to |/no/such/lpr: cannot run /no/such/lpr: No "
       "such file or directory"},
      {"|", "tallymore: cannot print to |: no command after |"},
  };
  for (const auto& c : cases) {
    const Ended ended = RunToEnd(TALLYMORE_BINARY, {"--printer", c.destination}, Input({"10"}));
    EXPECT_EQ(ended.transcript, Lines{c.message}) << c.destination;
    EXPECT_EQ(ended.exitStatus, 2) << c.destination;
  }
}

// The run ends with the fault message on a row of its own, then the destination and the
// reason (over two rows when longer than 80 columns); returns the row of the message.
std::size_t ExpectFaultAtTheEnd(const Ended& ended, const std::string& fault,
                                const std::string& named) {
  EXPECT_EQ(ended.exitStatus, 1);
  const Lines& t = ended.transcript;
  std::size_t at = t.size();
  while (at > 0 && t[at - 1] != fault) --at;
  if (at == 0) {
    ADD_FAILURE() << "no " << fault << " in the transcript";
    return 0;
  }
  std::string reason;
  for (std::size_t i = at; i < t.size(); ++i) reason += t[i];
  EXPECT_TRUE(reason.starts_with(named)) << reason;
  EXPECT_LE(t.size() - at, 2u);
  EXPECT_LE(reason.size(), 160u);
  return at - 1;
}

TEST_F(PrinterRunTest, ASpoolerThatTakesNothingIsADeviceFaultEveryTime) {
  for (int run = 0; run < 10; ++run) {
    SCOPED_TRACE(run);
    const Ended ended =
        RunToEnd(TALLYMORE_BINARY, {"--printer", "|true"}, Input({"7", "Y", "", "10"}));
    ExpectFaultAtTheEnd(ended, "Device Fault", "|true: ");
  }
}

TEST_F(PrinterRunTest, ASpoolerThatReadsPartOfAJobAndExitsIsADeviceFault) {
  // dd takes one read of at most 100 bytes of the chart's hard copy (about 1,700) and exits 0.
  const std::string spooler = "|dd bs=100 count=1 status=none of=/dev/null";
  const Ended ended =
      RunToEnd(TALLYMORE_BINARY, {"--printer", spooler}, Input({"7", "Y", "", "10"}));
  ExpectFaultAtTheEnd(ended, "Device Fault", spooler + ": ");
}

// A printer file capped at 1,500 bytes by a file size limit. The program ignores SIGXFSZ, so
// the write past the limit fails; the run here starts it with the signal ignored as well, so
// this test is about the printer alone.
TEST_F(PrinterRunTest, ACappedPrinterFileStopsTheListingAtTheLineThatDidNotFit) {
  const Lines replies = {"2", "Y", "Y", "", "10"};
  const Ended full = RunToEnd(TALLYMORE_BINARY, {"--printer", "FULL.PRN"}, Input(replies));
  ASSERT_EQ(full.exitStatus, 0);
  const std::string printed = dir.Read("FULL.PRN");
  constexpr std::size_t kCap = 1500;
  ASSERT_GT(printed.size(), kCap);

  std::signal(SIGXFSZ, SIG_IGN);
  const Ended capped = RunToEnd(
      "/usr/bin/prlimit",
      {"--fsize=" + std::to_string(kCap), "--", TALLYMORE_BINARY, "--printer", "CAPPED.PRN"},
      Input(replies));
  std::signal(SIGXFSZ, SIG_DFL);
  EXPECT_EQ(dir.Read("CAPPED.PRN"), printed.substr(0, kCap));

  const std::size_t message =
      ExpectFaultAtTheEnd(capped, "Out of Paper", "CAPPED.PRN: File too large");

  // The printer line that did not fit is a transaction's: seven blanks, then its screen line.
  const std::size_t start = printed.rfind("\r\n", kCap) + 2;
  std::string cut = printed.substr(start, printed.find("\r\n", kCap) - start);
  cut = cut.substr(7, cut.find_last_not_of(' ') + 1 - 7);
  // The screen shows what the uncapped run showed up to the line of that transaction (the
  // listing prints a transaction's printer line before its screen line), then the message
  // on the next row.
  const Lines& shown = full.transcript;
  const auto cutRow = std::find(shown.begin(), shown.end(), cut);
  ASSERT_NE(cutRow, shown.end()) << cut;
  Lines expected(shown.begin(), cutRow);
  expected.push_back("");  // the move to the next row, from column 1
  EXPECT_EQ(Lines(capped.transcript.begin(), capped.transcript.begin() + message), expected);
}

TEST_F(PrinterRunTest, ABreakWhileTheSpoolerStallsEndsTheRunAtOnceAndTheSpooler) {
  // Notes its process id, then reads nothing for a minute.
  dir.Write("stall", "#!/bin/sh\necho $$ > stall.pid\nexec sleep 60\n");
  ASSERT_EQ(::chmod("stall", 0755), 0);
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    ProgramRun run(TALLYMORE_BINARY, {"--printer", "|./stall"});
    // The chart's hard copy waits in the pipe; after the pause the job must end, and stalls.
    run.Feed(Input({"7", "Y", ""}));
    run.WaitForQuiet(200, 10);
    run.Signal(signal);
    // The break ends the wait, not the 30 seconds the spooler is given: the run's last line
    // says which.
    ASSERT_TRUE(run.Wait(60));
    ASSERT_TRUE(WIFEXITED(run.status()));
    EXPECT_EQ(WEXITSTATUS(run.status()), 1);
    const Lines transcript = LinesOf(run.transcript());
    ASSERT_FALSE(transcript.empty());
    EXPECT_EQ(transcript.back(), "*Break*");
    const int pid = std::stoi(dir.Read("stall.pid"));
    EXPECT_TRUE(::kill(pid, 0) != 0 && errno == ESRCH) << "the spooler still runs";
  }
}

}  // namespace
}  // namespace tallymore::testing
