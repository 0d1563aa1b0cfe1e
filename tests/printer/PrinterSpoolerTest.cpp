// The spooler command: one run per hard copy given every byte; a command that fails, stops
// reading, reads only part of a job or stalls is a fault and is never left running; a break
// while it stalls ends the run at once; the command is checked before sign-on.
#include "printer/PrinterSpooler.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "base/RunEnded.h"
#include "printer/PrinterChannel.h"
#include "printer/PrinterDestination.h"
#include "support/FaultOf.h"
#include "support/RefusingFileOps.h"
#include "support/TempDir.h"

namespace tallymore {
namespace {

using std::chrono::milliseconds;
using testing::TempDir;

constexpr milliseconds kShort{200};   // for waits whose end is the time limit itself
constexpr milliseconds kLong{60000};  // for waits that something else must end

using testing::FaultOf;

// A command in the current folder that notes its process id in stall.pid and then takes no
// byte for a minute.
void WriteStallCommand(const TempDir& dir) {
  dir.Write("stall", "#!/bin/sh\necho $$ > stall.pid\nexec sleep 60\n");
  ASSERT_EQ(::chmod("stall", 0755), 0);
}

// Whether `stall` has noted its process id: it runs, and stalls.
bool StallStarted(const TempDir& dir) { return dir.Read("stall.pid").ends_with("\n"); }

// Whether the process that `stall` started still exists. One ended before it could note its
// process id (a break that came first) has been waited for by the sink, and runs no more.
bool StallStillRuns(const TempDir& dir) {
  if (!StallStarted(dir)) return false;
  const int pid = std::stoi(dir.Read("stall.pid"));
  return ::kill(pid, 0) == 0 || errno != ESRCH;
}

TEST(PrinterSpoolerSink, CommandsAreSplitAtBlanksOnly) {
  using Words = std::vector<std::string>;
  EXPECT_EQ(PrinterSpoolerSink::SplitCommand("lpr  -P office\t-o 'a b'"),
            (Words{"lpr", "-P", "office", "-o", "'a", "b'"}));
  EXPECT_EQ(PrinterSpoolerSink::SplitCommand("  lp  "), Words{"lp"});
  EXPECT_EQ(PrinterSpoolerSink::SplitCommand(" \t "), Words{});
  EXPECT_EQ(PrinterSpoolerSink("|lpr  -P x").command(), (Words{"lpr", "-P", "x"}));
}

TEST(PrinterSpoolerSink, EachHardCopyIsOneRunOfTheCommandGivenEveryByte) {
  TempDir dir;
  std::string all;
  for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
  std::unique_ptr<PrinterSink> sink = MakePrinterSink("|tee copy.prn");
  sink->EndJob();  // an empty job starts nothing
  EXPECT_FALSE(dir.Exists("copy.prn"));

  PrinterChannel printer(*sink);
  printer.Line("FIRST");
  sink->Send(all);
  sink->Send(std::string(300 * 1024, 'Z'));  // more than a pipe holds
  printer.EndJob();
  EXPECT_EQ(dir.Read("copy.prn"), "FIRST\r\n" + all + std::string(300 * 1024, 'Z'));

  // tee empties its file when it starts, so only the second job's bytes are left.
  printer.Line("SECOND");
  printer.SendFormFeed();
  printer.EndJob();
  EXPECT_EQ(dir.Read("copy.prn"), "SECOND\r\n\f\r\n");
}

TEST(PrinterSpoolerSink, FaultsEndTheRunWithTheirMessagesAndReasons) {
  TempDir dir;
  dir.Write("selfkill", "#!/bin/sh\nkill -9 $$\n");
  ASSERT_EQ(::chmod("selfkill", 0755), 0);
  const std::string pipeful(200 * 1024, 'X');
  // The time limit is short only where the fault is the time-out itself, so a slow machine
  // cannot turn the other faults into time-outs.
  const struct {
    std::string destination;
    std::string bytes;
    milliseconds timeout;
    std::string message;
  } cases[] = {
      {"|false", "X\r\n", kLong, "Device Fault\n|false: exited with status 1"},
      {"|./selfkill", "X\r\n", kLong, "Device Fault\n|./selfkill: ended by signal 9 (Killed)"},
      // Reads one byte of three and exits 0.
      {"|dd bs=1 count=1 status=none of=/dev/null", "ABC", kLong,
       "Device Fault\n|dd bs=1 count=1 status=none of=/dev/null: ended with 2 bytes of the job "
       "unread"},
      {"|true", pipeful, kLong, "Device Fault\n|true: stopped reading before the end of the job"},
      {"|/nonexistent/cmd -x", "X", kLong,
       "Device Unavailable\n|/nonexistent/cmd -x: cannot run /nonexistent/cmd: No such file or "
       "directory"},
      {"|", "X", kLong, "Device Unavailable\n|: no command after |"},
      {"|sleep 5", pipeful, kShort, "Device Timeout\n|sleep 5: took no byte for 200 milliseconds"},
      {"|sleep 5", "X", kShort, "Device Timeout\n|sleep 5: took no byte for 200 milliseconds"},
      {"|cat", "X", kShort, ""},
  };
  for (const auto& c : cases) {
    PrinterSpoolerSink sink(c.destination, c.timeout);
    EXPECT_EQ(FaultOf([&] {
                sink.Send(c.bytes);
                sink.EndJob();
              }),
              c.message)
        << c.destination;
    sink.EndJob();  // the faulty job was given up; nothing is left to wait for
  }
}

TEST(PrinterSpoolerSink, ACommandThatReadsItAllButDoesNotFinishTimesOut) {
  TempDir dir;
  // Reads its input to the end, then takes a minute.
  dir.Write("slow", "#!/bin/sh\ncat >/dev/null\necho $$ > stall.pid\nexec sleep 60\n");
  ASSERT_EQ(::chmod("slow", 0755), 0);
  PrinterSpoolerSink sink("|./slow", kShort);
  sink.Send("X\r\n");
  EXPECT_EQ(FaultOf([&] { sink.EndJob(); }),
            "Device Timeout\n|./slow: did not finish within 200 milliseconds");
  EXPECT_FALSE(StallStillRuns(dir));
}

// `true` may exit before or after the bytes reach its pipe; either way it printed nothing.
TEST(PrinterSpoolerSink, ACommandThatTakesNothingIsAlwaysADeviceFault) {
  TempDir dir;
  for (int run = 0; run < 20; ++run) {
    PrinterSpoolerSink sink("|true");
    PrinterChannel printer(sink);
    const std::string message = FaultOf([&] {
      printer.Line("A SHORT HARD COPY");
      printer.SendFormFeed();
      printer.EndJob();
    });
    EXPECT_TRUE(message.starts_with("Device Fault\n|true: ")) << run << ": " << message;
  }
}

TEST(PrinterSpoolerSink, ACommandThatTimedOutIsEnded) {
  TempDir dir;
  WriteStallCommand(dir);
  PrinterSpoolerSink sink("|./stall", kShort);
  EXPECT_EQ(FaultOf([&] {
              sink.Send(std::string(200 * 1024, 'X'));
              sink.EndJob();
            }),
            "Device Timeout\n|./stall: took no byte for 200 milliseconds");
  EXPECT_FALSE(StallStillRuns(dir));
}

TEST(PrinterSpoolerSink, ABreakWhileTheCommandStallsEndsTheRunAtOnceAndEndsTheCommand) {
  TempDir dir;
  WriteStallCommand(dir);
  const struct {
    const char* what;
    std::size_t bytes;  // more than a pipe holds: the stall is in Send; a few: in EndJob
  } cases[] = {{"while sending", 200 * 1024}, {"at the end of the job", 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PrinterSpoolerSink sink("|./stall", kLong);  // only the break can end the wait in time
    // The break is asked for during the stall: once the command runs, however long a busy
    // machine takes to start it.
    int checks = 0;
    sink.SetBreakCheck([&] { return ++checks > 3 && StallStarted(dir); });
    EXPECT_EQ(FaultOf([&] {
                sink.Send(std::string(c.bytes, 'X'));
                sink.EndJob();
              }),
              kBreakMessage);
    EXPECT_FALSE(StallStillRuns(dir));
  }
}

// A run that ends on a break still hands its last job over: a break asked for before that
// leaves a working command time to finish, and a stalled one is ended soon after.
TEST(PrinterSpoolerSink, ABreakAskedForBeforeTheJobEndsLetsAWorkingCommandFinish) {
  TempDir dir;
  WriteStallCommand(dir);
  const auto always = [] { return true; };
  {
    PrinterSpoolerSink sink("|tee copy.prn", kLong);
    sink.SetBreakCheck(always);
    sink.Send("LAST LINE\r\n");
    sink.EndJob();
    EXPECT_EQ(dir.Read("copy.prn"), "LAST LINE\r\n");
  }
  PrinterSpoolerSink sink("|./stall", kLong);
  sink.SetBreakCheck(always);
  EXPECT_EQ(FaultOf([&] {
              sink.Send("LAST LINE\r\n");
              sink.EndJob();
            }),
            kBreakMessage);
  EXPECT_FALSE(StallStillRuns(dir));
}

TEST(PrinterSpoolerSink, TheCommandIsCheckedBeforeAnythingStarts) {
  TempDir dir;
  dir.Write("plain", "#!/bin/sh\n");  // not executable
  ASSERT_EQ(::mkdir("folder", 0755), 0);
  const struct {
    std::string destination;
    std::string reason;
  } cases[] = {
      {"|sh -c x", ""},
      {"|/bin/sh", ""},
      {"|", "no command after |"},
      {"|  ", "no command after |"},
      {"|no-such-spooler-command -P office", "command no-such-spooler-command not found"},
      {"|/nonexistent/cmd", "cannot run /nonexistent/cmd: No such file or directory"},
      {"|./plain", "cannot run ./plain: Permission denied"},
      {"|./folder", "cannot run ./folder: Permission denied"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PrinterSpoolerSink(c.destination).Unusable(), c.reason) << c.destination;
  }
}

// The command is looked for, and its job written, through the seam: a refused look is the
// reason the printer is refused, and a failing write ends the job as a fault.
TEST(PrinterSpoolerSink, TheCommandIsLookedForAndFedThroughTheSeam) {
  using testing::RefusingFileOps;
  using Call = RefusingFileOps::Call;
  const struct {
    std::string destination;
    Call call;
    int error;
    std::string reason;
  } cases[] = {
      {"|/bin/sh", Call::Stat, EIO, "cannot run /bin/sh: Input/output error"},
      {"|/bin/sh", Call::Access, EACCES, "cannot run /bin/sh: Permission denied"},
      // On PATH: a place where the command is but may not be run gives the reason.
      {"|sh -c x", Call::Stat, EIO, "cannot run sh: Input/output error"},
      {"|sh -c x", Call::Access, ENOENT, "command sh not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.destination + ": " + c.reason);
    RefusingFileOps ops(c.call, c.error, "sh");
    EXPECT_EQ(PrinterSpoolerSink(c.destination, kLong, ops).Unusable(), c.reason);
    EXPECT_GT(ops.refused(), 0);
  }

  struct FailingWrite : testing::ForwardingFileOps {
    ssize_t Write(int, const void*, size_t) override {
      errno = EIO;
      return -1;
    }
  } failing;
  PrinterSpoolerSink sink("|cat", kLong, failing);
  EXPECT_EQ(FaultOf([&] {
              sink.Send("X\r\n");
              sink.EndJob();
            }),
            "Device Fault\n|cat: Input/output error");
  sink.EndJob();  // the job was given up with its command; nothing is left to wait for
}

}  // namespace
}  // namespace tallymore
