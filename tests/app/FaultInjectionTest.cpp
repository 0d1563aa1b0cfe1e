// Every option that writes the ledger, driven through a whole dialogue, with each of its
// writes failing in turn: a full disk, an I/O error and a short write. After each fault the
// run has ended naming the file, nothing was shown after the failed write, and the three
// files hold exactly the writes made before it, as whole records; journal entry in the next
// run then writes over none of them. Every write is flushed to disk before anything more is
// shown, and a flush that fails ends the run as a failed write does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "options/accounts/ChangeAccount.h"
#include "options/accounts/EstablishChart.h"
#include "app/MenuCycle.h"
#include "ledger/Session.h"
#include "console/Console.h"
#include "base/NumberForms.h"
#include "printer/Printer.h"
#include "support/RecordingPrinter.h"
#include "base/RunEnded.h"
#include "support/ScriptedTerminal.h"
#include "options/journal/JournalCorrection.h"
#include "options/journal/JournalEntry.h"
#include "storage/FileOps.h"
#include "storage/LedgerFiles.h"
#include "storage/Records.h"
#include "support/ForwardingFileOps.h"
#include "support/TempDir.h"

namespace tallymore::testing {
namespace {

enum class Fault { NoSpace, IoError, Short, FlushFails };

const char* Name(Fault fault) {
  switch (fault) {
    case Fault::NoSpace:
      return "ENOSPC";
    case Fault::IoError:
      return "EIO";
    case Fault::Short:
      return "short write";
    case Fault::FlushFails:
      return "EIO on the flush";
  }
  return "?";
}

// What one write through FileOps::PWrite was: where, what, and the screen transcript as it
// stood when the write was made.
struct LoggedWrite {
  std::string file;
  off_t offset = 0;
  std::string bytes;
  std::vector<std::string> shownBefore;
};

// One flush through FileOps::FSync: the file, how many writes came before it, and the screen
// transcript as it stood.
struct LoggedFlush {
  std::string file;
  std::size_t afterWrites = 0;
  std::vector<std::string> shownBefore;
};

// Real file operations that log every write and flush and fail the k-th write (from 1; 0
// fails none), or with FlushFails the k-th flush.
class FailingWrite : public ForwardingFileOps {
 public:
  FailingWrite(const ScriptedTerminal& terminal, int failing, Fault fault)
      : terminal_(terminal), failing_(failing), fault_(fault) {}

  ssize_t PWrite(int fd, const void* buffer, size_t count, off_t offset) override {
    const auto* bytes = static_cast<const char*>(buffer);
    writes_.push_back({NameOf(fd), offset, std::string(bytes, count), terminal_.transcript()});
    if (fault_ == Fault::FlushFails || static_cast<int>(writes_.size()) != failing_) {
      return ForwardingFileOps::PWrite(fd, buffer, count, offset);
    }
    switch (fault_) {
      case Fault::NoSpace:
        errno = ENOSPC;
        return -1;
      case Fault::IoError:
        errno = EIO;
        return -1;
      case Fault::Short:
        return ForwardingFileOps::PWrite(fd, buffer, count / 2, offset);
      case Fault::FlushFails:
        break;
    }
    return -1;
  }

  int FSync(int fd) override {
    flushes_.push_back({NameOf(fd), writes_.size(), terminal_.transcript()});
    if (fault_ == Fault::FlushFails && static_cast<int>(flushes_.size()) == failing_) {
      errno = EIO;
      return -1;
    }
    return ForwardingFileOps::FSync(fd);
  }

  const std::vector<LoggedWrite>& writes() const { return writes_; }
  const std::vector<LoggedFlush>& flushes() const { return flushes_; }

 private:
  const ScriptedTerminal& terminal_;
  int failing_;
  Fault fault_;
  std::vector<LoggedWrite> writes_;
  std::vector<LoggedFlush> flushes_;
};

using Files = std::map<std::string, std::string>;  // "1", "1A", "1N" and their bytes

// One run of one option on a seeded ledger of file number 1 in a fresh folder.
struct Rig {
  Rig(const Files& seed, int failing, Fault fault)
      : ops(terminal, failing, fault),
        console(terminal),
        printer(printerSink),
        files(ops),
        session(console, printer, files) {
    for (const auto& [name, bytes] : seed) dir.Write(name, bytes);
    session.fileNumber = "1";
    session.todaysDate = "12/30/26";
  }

  // Runs the option as the menu cycle would and ends the run as main does; returns the
  // message the run ended with, or "" when the option returned.
  std::string Run(OptionProcedure option, const std::vector<std::string>& replies) {
    for (const std::string& reply : replies) terminal.Reply(reply);
    std::string message;
    try {
      StartCycle(session);
      RunProcedure(session, option);
    } catch (const RunEnded& ended) {
      message = ended.what();
    }
    try {
      files.Close();
    } catch (const RunEnded&) {
    }
    return message;
  }

  Files Contents() const {
    Files all;
    for (const char* name : {"1", "1A", "1N"}) all[name] = dir.Read(name);
    return all;
  }

  TempDir dir;  // first in, last out: the files close before the folder goes
  ScriptedTerminal terminal;
  FailingWrite ops;
  RecordingPrinter printerSink;
  Console console;
  PrinterChannel printer;
  LedgerFiles files;
  Session session;
};

std::string Rec(const RecordBytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string Journal(std::vector<JournalRecord> records) {
  std::string all;
  for (const JournalRecord& r : records) all += Rec(r.Encode());
  return all;
}

std::string Chart(std::vector<AccountRecord> records) {
  std::string all;
  for (const AccountRecord& r : records) all += Rec(r.Encode());
  return all;
}

std::string Company(const std::string& name, const std::string& last) {
  return Rec(CompanyRecord{name, last}.Encode());
}

// The seed with the first `count` logged writes applied, as the file system applies them.
Files Applied(Files files, const std::vector<LoggedWrite>& writes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    std::string& image = files[writes[i].file];
    const std::size_t end = static_cast<std::size_t>(writes[i].offset) + writes[i].bytes.size();
    if (image.size() < end) image.resize(end, '\0');
    image.replace(static_cast<std::size_t>(writes[i].offset), writes[i].bytes.size(),
                  writes[i].bytes);
  }
  return files;
}

struct Dialogue {
  const char* what;
  OptionProcedure option;
  Files seed;
  std::vector<std::string> replies;
  std::size_t writes;  // the writes the whole dialogue makes
};

const std::string kChart = Chart({{"10", "CASH", "A"}, {"20", "LOANS", "L"}, {"30", "CAPITAL", "C"},
                                  {"40", "SALES", "R"}, {"50", "RENT", "E"}});
const std::string kJournal = Journal({{"01/01/27", "OPENING", "1000", "10", "30"},
                                      {"01/02/27", "SALE", "250", "10", "40"},
                                      {"01/03/27", "RENT", "500", "50", "10"}});

const std::vector<Dialogue>& Dialogues() {
  static const std::vector<Dialogue> dialogues = {
      {"1 two transactions, one discarded between them",
       EnterJournalTransactions,
       {{"1", kJournal}, {"1A", kChart}, {"1N", Company("ACME", " 3")}},
       {"", "COFFEE", "4.5", "50", "10", "Y",     // journal 4, then the company record
        "01/05/27", "SALE", "99", "10", "40", "N",  // discarded
        "", "LOAN", "2000", "10", "20", "Y",       // journal 5, then the company record
        "E"},
       4},
      {"3 two corrections, the second of a new date",
       CorrectJournal,
       {{"1", kJournal}, {"1A", kChart}, {"1N", Company("ACME", " 3")}},
       {"2", "Y", "*", "BIG SALE", "*", "*", "20", "Y", "Y",
        "3", "Y", "01/09/27", "*", "75", "*", "*", "Y", "N"},
       2},
      {"6 a new name and a chart of two over an older one of five",
       EstablishChartOfAccounts,
       {{"1", kJournal}, {"1A", kChart}, {"1N", Company("OLD NAME", " 3")}},
       {"NEW NAME", "11", "BANK", "A", "Y", "21", "CARD", "L", "N", "41", "FEES", "R", "", "E"},
       3},
      {"8 a changed account and one added after the last",
       ChangeOrAddAccount,
       {{"1", kJournal}, {"1A", kChart}, {"1N", Company("ACME", " 3")}},
       {"2", "N", "25", "SUPPLIES", "E", "Y", "Y", "6", "N", "60", "WAGES", "E", "", "N"},
       2},
  };
  return dialogues;
}

TEST(FaultInjectionTest, EveryFailedWriteEndsTheRunWithEarlierWritesWholeAndNothingMore) {
  for (const Dialogue& d : Dialogues()) {
    SCOPED_TRACE(d.what);
    std::vector<LoggedWrite> writes;
    std::vector<LoggedFlush> flushes;
    {
      Rig reference(d.seed, 0, Fault::NoSpace);
      ASSERT_EQ(reference.Run(d.option, d.replies), "");
      ASSERT_EQ(reference.terminal.pending(), 0u);
      writes = reference.ops.writes();
      ASSERT_EQ(writes.size(), d.writes);
      EXPECT_EQ(reference.Contents(), Applied(d.seed, writes, writes.size()));
      // Each write reaches the disk before the screen moves on: a flush of its file follows
      // it with nothing shown in between.
      flushes = reference.ops.flushes();
      for (std::size_t k = 1; k <= writes.size(); ++k) {
        EXPECT_TRUE(std::any_of(flushes.begin(), flushes.end(), [&](const LoggedFlush& f) {
          return f.afterWrites >= k && f.file == writes[k - 1].file &&
                 f.shownBefore == writes[k - 1].shownBefore;
        })) << "write " << k << " (" << writes[k - 1].file
            << ") is not flushed before the screen moves on";
      }
    }
    for (std::size_t k = 1; k <= flushes.size(); ++k) {
      const LoggedFlush& failing = flushes[k - 1];
      SCOPED_TRACE("flush " + std::to_string(k) + " of " + std::to_string(flushes.size()) +
                   " (" + failing.file + ")");
      Rig rig(d.seed, static_cast<int>(k), Fault::FlushFails);
      EXPECT_EQ(rig.Run(d.option, d.replies),
                "CANNOT WRITE LEDGER FILE " + failing.file + ": " + std::strerror(EIO));
      EXPECT_EQ(rig.terminal.transcript(), failing.shownBefore);
      EXPECT_EQ(rig.Contents(), Applied(d.seed, writes, failing.afterWrites));
    }
    for (std::size_t k = 1; k <= writes.size(); ++k) {
      for (Fault fault : {Fault::NoSpace, Fault::IoError, Fault::Short}) {
        const LoggedWrite& failing = writes[k - 1];
        SCOPED_TRACE("write " + std::to_string(k) + " of " + std::to_string(writes.size()) +
                     " (" + failing.file + "): " + Name(fault));
        Rig rig(d.seed, static_cast<int>(k), fault);
        const std::string message = rig.Run(d.option, d.replies);

        const std::string reason = fault == Fault::Short   ? "short write"
                                   : fault == Fault::NoSpace ? std::strerror(ENOSPC)
                                                             : std::strerror(EIO);
        EXPECT_EQ(message, "CANNOT WRITE LEDGER FILE " + failing.file + ": " + reason);
        // Nothing was shown after the write: no message, prompt or echo reports it done.
        EXPECT_EQ(rig.terminal.transcript(), failing.shownBefore);

        const Files after = rig.Contents();
        for (const auto& [name, bytes] : after) EXPECT_EQ(bytes.size() % kRecordSize, 0u) << name;
        EXPECT_EQ(after, Applied(d.seed, writes, k - 1));

        // The company record never counts a transaction the journal lacks.
        RecordBytes company{};
        std::copy_n(after.at("1N").begin(), std::min(after.at("1N").size(), kRecordSize),
                    company.begin());
        const double last = NumericValue(CompanyRecord::Decode(company).lastTransactionNumber);
        EXPECT_LE(last, static_cast<double>(after.at("1").size() / kRecordSize));

        // The next run's journal entry writes over no stored transaction: a journal record
        // whose company write failed counts as stored, and the new one goes after it.
        Rig next(after, 0, Fault::NoSpace);
        ASSERT_EQ(next.Run(EnterJournalTransactions, {"", "AFTER", "1", "10", "20", "Y", "E"}), "");
        const Files then = next.Contents();
        const std::string& journal = after.at("1");
        ASSERT_EQ(then.at("1").size(), journal.size() + kRecordSize);
        EXPECT_EQ(then.at("1").substr(0, journal.size()), journal);
        RecordBytes counted{};
        std::copy_n(then.at("1N").begin(), std::min(then.at("1N").size(), kRecordSize),
                    counted.begin());
        EXPECT_EQ(NumericValue(CompanyRecord::Decode(counted).lastTransactionNumber),
                  static_cast<double>(then.at("1").size() / kRecordSize));
      }
    }
  }
}

}  // namespace
}  // namespace tallymore::testing
