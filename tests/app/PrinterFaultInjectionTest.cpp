// Whole runs of the reports with hard copies to the printer file on the sample ledger, with
// each write to the printer file failing in turn: a full disk, an I/O error, a short write
// that the next write continues, and a short write after which the disk is full. After each
// fault the run has ended with the fault and a line naming the file and the reason, the
// screen shows nothing written after the printer line that failed, and the printer file holds
// exactly the bytes the file took. A short write that the next one continues loses nothing.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "app/MenuCycle.h"
#include "base/RunEnded.h"
#include "close/Sample.h"
#include "console/Console.h"
#include "printer/Printer.h"
#include "printer/PrinterFile.h"
#include "session/Session.h"
#include "storage/LedgerFiles.h"
#include "support/ForwardingFileOps.h"
#include "support/ScriptedTerminal.h"
#include "support/TempDir.h"

namespace tallymore::testing {
namespace {

enum class Fault { None, NoSpace, IoError, Short, ShortThenNoSpace };

const char* Name(Fault fault) {
  switch (fault) {
    case Fault::None:
      return "none";
    case Fault::NoSpace:
      return "ENOSPC";
    case Fault::IoError:
      return "EIO";
    case Fault::Short:
      return "short write, continued";
    case Fault::ShortThenNoSpace:
      return "short write, then ENOSPC";
  }
  return "?";
}

// One write to the printer file: its bytes and the screen transcript as it stood then.
struct LoggedWrite {
  std::string bytes;
  std::vector<std::string> shownBefore;
};

// Real file operations that log every write to the printer file and fail the k-th (from 1).
class FailingPrinterWrite : public ForwardingFileOps {
 public:
  FailingPrinterWrite(const ScriptedTerminal& terminal, int failing, Fault fault)
      : terminal_(terminal), failing_(failing), fault_(fault) {}

  ssize_t Write(int fd, const void* buffer, size_t count) override {
    if (NameOf(fd) != kDefaultPrinterFile) return ForwardingFileOps::Write(fd, buffer, count);
    writes_.push_back(
        {std::string(static_cast<const char*>(buffer), count), terminal_.transcript()});
    const int k = static_cast<int>(writes_.size());
    if (k == failing_ + 1 && fault_ == Fault::ShortThenNoSpace) return Fail(ENOSPC);
    if (k != failing_) return ForwardingFileOps::Write(fd, buffer, count);
    switch (fault_) {
      case Fault::None:
        break;
      case Fault::NoSpace:
        return Fail(ENOSPC);
      case Fault::IoError:
        return Fail(EIO);
      case Fault::Short:
      case Fault::ShortThenNoSpace:
        return ForwardingFileOps::Write(fd, buffer, count / 2);
    }
    return ForwardingFileOps::Write(fd, buffer, count);
  }

  const std::vector<LoggedWrite>& writes() const { return writes_; }

 private:
  static ssize_t Fail(int error) {
    errno = error;
    return -1;
  }

  const ScriptedTerminal& terminal_;
  int failing_;
  Fault fault_;
  std::vector<LoggedWrite> writes_;
};

// One run from the menu on the sample ledger, in a fresh folder, ended as main ends it.
struct Rig {
  Rig(int failing, Fault fault)
      : ops(terminal, failing, fault),
        sink(kDefaultPrinterFile, ops),
        console(terminal),
        printer(sink),
        session(console, printer, files) {
    std::string error;
    if (!WriteSampleLedger(RealFileOps(), ".", error)) ADD_FAILURE() << error;
    session.fileNumber = "1";
    session.todaysDate = "04/01/26";
  }

  // The message the run ended with, or "" when it reached option 10.
  std::string Run(const std::vector<std::string>& replies) {
    for (const std::string& reply : replies) terminal.Reply(reply);
    std::string message;
    try {
      RunMenuCycle(session);
      printer.EndJob();
    } catch (const RunEnded& ended) {
      message = ended.what();
      try {
        printer.EndJob();
      } catch (const RunEnded&) {
      }
    }
    try {
      files.Close();
    } catch (const RunEnded&) {
    }
    return message;
  }

  TempDir dir;  // first in, last out: the files close before the folder goes
  ScriptedTerminal terminal;
  FailingPrinterWrite ops;
  PrinterFileSink sink;
  Console console;
  PrinterChannel printer;
  LedgerFiles files;
  Session session;
};

std::string Joined(const std::vector<LoggedWrite>& writes, std::size_t count) {
  std::string all;
  for (std::size_t i = 0; i < count; ++i) all += writes[i].bytes;
  return all;
}

struct Dialogue {
  const char* what;
  std::vector<std::string> replies;
};

const Dialogue kDialogues[] = {
    {"7 the chart of accounts", {"7", "Y", "", "10"}},
    {"2 the journal from the first entry, in pages", {"2", "Y", "Y", "", "10"}},
    {"9 the income statement and the balance sheet", {"9", "Y", "", "", "10"}},
};

TEST(PrinterFaultInjectionTest, EveryFailedPrinterWriteEndsTheRunAtItsLine) {
  for (const Dialogue& d : kDialogues) {
    SCOPED_TRACE(d.what);
    std::vector<LoggedWrite> writes;
    std::vector<std::string> shown;
    std::string printed;
    {
      Rig reference(0, Fault::None);
      ASSERT_EQ(reference.Run(d.replies), "");
      ASSERT_EQ(reference.terminal.pending(), 0u);
      writes = reference.ops.writes();
      shown = reference.terminal.transcript();
      printed = reference.dir.Read(kDefaultPrinterFile);
      ASSERT_GT(writes.size(), 20u);
      EXPECT_EQ(printed, Joined(writes, writes.size()));
      // One write per printer line: the screen never runs ahead by more than that line.
      for (const LoggedWrite& w : writes) EXPECT_TRUE(w.bytes.ends_with("\r\n")) << w.bytes;
    }
    for (std::size_t k = 1; k <= writes.size(); ++k) {
      for (Fault fault : {Fault::NoSpace, Fault::IoError, Fault::Short, Fault::ShortThenNoSpace}) {
        SCOPED_TRACE("write " + std::to_string(k) + " of " + std::to_string(writes.size()) + ": " +
                     Name(fault));
        Rig rig(static_cast<int>(k), fault);
        const std::string message = rig.Run(d.replies);
        const std::string file = rig.dir.Read(kDefaultPrinterFile);
        if (fault == Fault::Short) {
          EXPECT_EQ(message, "");
          EXPECT_EQ(file, printed);
          EXPECT_EQ(rig.terminal.transcript(), shown);
          continue;
        }
        const std::string reason =
            fault == Fault::IoError
                ? "Device Fault\nPRINTER.PRN: " + std::string(std::strerror(EIO))
                : "Out of Paper\nPRINTER.PRN: " + std::string(std::strerror(ENOSPC));
        EXPECT_EQ(message, reason);
        EXPECT_EQ(rig.terminal.transcript(), writes[k - 1].shownBefore);
        std::string taken = Joined(writes, k - 1);
        if (fault == Fault::ShortThenNoSpace) {
          taken += writes[k - 1].bytes.substr(0, writes[k - 1].bytes.size() / 2);
        }
        EXPECT_EQ(file, taken);
      }
    }
  }
}

}  // namespace
}  // namespace tallymore::testing
