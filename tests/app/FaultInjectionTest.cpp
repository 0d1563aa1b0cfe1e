// Every write the program makes through FileOps failing in turn: a full disk, an I/O error
// and a short write.
//  - Ledger records, in every option that writes them: the run has ended naming the file,
//    nothing was shown after the failed write, and the three files hold exactly the writes
//    made before it, as whole records; journal entry in the next run then writes over none of
//    them. Every write is flushed to disk before anything more is shown, and a flush that
//    fails ends the run as a failed write does.
//  - The audit log, in every option that overwrites records: the run has ended naming the
//    log before the record changed, the log lists every change that reached the ledger, and
//    a short write is continued, losing nothing.
//  - A journal that cannot be read: the run ends at the journal's first use, naming the file,
//    with nothing written.
//  - The export output: the file keeps its old contents and no temporary file is left, or,
//    after a short write that is continued, holds the whole export.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/MenuCycle.h"
#include "base/NumberForms.h"
#include "base/RunEnded.h"
#include "console/Console.h"
#include "options/accounts/ChangeAccount.h"
#include "options/accounts/ChartListing.h"
#include "options/accounts/EstablishChart.h"
#include "options/journal/JournalCorrection.h"
#include "options/journal/JournalEntry.h"
#include "options/journal/JournalListing.h"
#include "options/reports/AccountsSummary.h"
#include "printer/Printer.h"
#include "session/Session.h"
#include "storage/AuditEntry.h"
#include "storage/FileOps.h"
#include "storage/LedgerFiles.h"
#include "storage/Records.h"
#include "support/ForwardingFileOps.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedTerminal.h"
#include "support/TempDir.h"
#include "support/ToolTestSupport.h"

namespace tallymore::testing {
namespace {

// ShortThenNoSpace: half the bytes are written, and the next write finds the disk full.
// FlushFails: the write goes through and its flush fails with EIO.
enum class Fault { NoSpace, IoError, Short, ShortThenNoSpace, FlushFails };

const char* Name(Fault fault) {
  switch (fault) {
    case Fault::NoSpace:
      return "ENOSPC";
    case Fault::IoError:
      return "EIO";
    case Fault::Short:
      return "short write";
    case Fault::ShortThenNoSpace:
      return "short write, then ENOSPC";
    case Fault::FlushFails:
      return "EIO on the flush";
  }
  return "?";
}

std::string Reason(Fault fault) { return std::strerror(fault == Fault::IoError ? EIO : ENOSPC); }

// Fails one write as `fault` says: returns what the write returns, -1 with errno set or the
// count of a short write. `next` is set when the write after it must fail too.
ssize_t Faulty(Fault fault, FileOps& real, int fd, const void* buffer, size_t count,
               bool& failNext) {
  switch (fault) {
    case Fault::NoSpace:
      errno = ENOSPC;
      return -1;
    case Fault::IoError:
      errno = EIO;
      return -1;
    case Fault::Short:
      return real.Write(fd, buffer, count / 2);
    case Fault::ShortThenNoSpace:
      failNext = true;
      return real.Write(fd, buffer, count / 2);
    case Fault::FlushFails:
      break;  // a fault of flushes, not of writes
  }
  return -1;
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

// Which writes a run's faults hit: the ledger records (PWrite) or the audit log (Write).
enum class Target { Records, AuditLog };

// Real file operations that log every record write, audit log write and flush, and fail the
// k-th one of the target (from 1; 0 fails none), or with FlushFails the k-th flush.
class FailingWrite : public ForwardingFileOps {
 public:
  FailingWrite(const ScriptedTerminal& terminal, int failing, Fault fault, Target target)
      : terminal_(terminal), failing_(failing), fault_(fault), target_(target) {}

  ssize_t PWrite(int fd, const void* buffer, size_t count, off_t offset) override {
    const auto* bytes = static_cast<const char*>(buffer);
    writes_.push_back({NameOf(fd), offset, std::string(bytes, count), terminal_.transcript()});
    if (fault_ == Fault::FlushFails || target_ != Target::Records ||
        static_cast<int>(writes_.size()) != failing_) {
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
      case Fault::ShortThenNoSpace:
        return ForwardingFileOps::PWrite(fd, buffer, count / 2, offset);
      case Fault::FlushFails:
        break;
    }
    return -1;
  }

  // Flushes of the ledger files are logged and may fail; those of the audit log and its
  // folder belong to the audit log's own faults.
  int FSync(int fd) override {
    const std::string name = NameOf(fd);
    if (name != "1" && name != "1A" && name != "1N") return ForwardingFileOps::FSync(fd);
    flushes_.push_back({name, writes_.size(), terminal_.transcript()});
    if (fault_ == Fault::FlushFails && static_cast<int>(flushes_.size()) == failing_) {
      errno = EIO;
      return -1;
    }
    return ForwardingFileOps::FSync(fd);
  }

  ssize_t PRead(int fd, void* buffer, size_t count, off_t offset) override {
    if (NameOf(fd) == failReadOf) {
      errno = EIO;
      return -1;
    }
    return ForwardingFileOps::PRead(fd, buffer, count, offset);
  }

  ssize_t Write(int fd, const void* buffer, size_t count) override {
    if (NameOf(fd) != "1.LOG") return ForwardingFileOps::Write(fd, buffer, count);
    if (failNext_) {
      failNext_ = false;
      errno = ENOSPC;
      return -1;
    }
    logWrites_.push_back({NameOf(fd), 0, "", terminal_.transcript()});
    logWritesBeforeRecords_.push_back(writes_.size());
    if (target_ != Target::AuditLog || static_cast<int>(logWrites_.size()) != failing_)
      return ForwardingFileOps::Write(fd, buffer, count);
    return Faulty(fault_, real(), fd, buffer, count, failNext_);
  }

  std::string failReadOf;  // a file whose every read fails with EIO

  const std::vector<LoggedWrite>& writes() const { return writes_; }
  const std::vector<LoggedWrite>& logWrites() const { return logWrites_; }
  const std::vector<LoggedFlush>& flushes() const { return flushes_; }
  // For each audit log write, the number of record writes made before it.
  const std::vector<std::size_t>& logWritesBeforeRecords() const { return logWritesBeforeRecords_; }

 private:
  const ScriptedTerminal& terminal_;
  int failing_;
  Fault fault_;
  Target target_;
  bool failNext_ = false;
  std::vector<LoggedWrite> writes_;
  std::vector<LoggedFlush> flushes_;
  std::vector<LoggedWrite> logWrites_;
  std::vector<std::size_t> logWritesBeforeRecords_;
};

using Files = std::map<std::string, std::string>;  // "1", "1A", "1N" and their bytes

// One run of one option on a seeded ledger of file number 1 in a fresh folder.
struct Rig {
  Rig(const Files& seed, int failing, Fault fault, Target target = Target::Records)
      : ops(terminal, failing, fault, target),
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
      files.SetActivity("TEST");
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
  std::size_t writes;     // the record writes the whole dialogue makes
  std::size_t logWrites;  // and the audit log entries
};

const std::string kChart = Chart({{"10", "CASH", "A"},
                                  {"20", "LOANS", "L"},
                                  {"30", "CAPITAL", "C"},
                                  {"40", "SALES", "R"},
                                  {"50", "RENT", "E"}});
const std::string kJournal = Journal({{"01/01/27", "OPENING", "1000", "10", "30"},
                                      {"01/02/27", "SALE", "250", "10", "40"},
                                      {"01/03/27", "RENT", "500", "50", "10"}});

const std::vector<Dialogue>& Dialogues() {
  // clang-format off
  static const std::vector<Dialogue> dialogues = {
      {"1 two transactions, one discarded between them",
       EnterJournalTransactions,
       {{"1", kJournal}, {"1A", kChart}, {"1N", Company("ACME", " 3")}},
       {"", "COFFEE", "4.5", "50", "10", "Y",     // journal 4, then the company record
        "01/05/27", "SALE", "99", "10", "40", "N",  // discarded
        "", "LOAN", "2000", "10", "20", "Y",       // journal 5, then the company record
        "E"},
       4, 0},
      {"3 two corrections, the second of a new date",
       CorrectJournal,
       {{"1", kJournal}, {"1A", kChart}, {"1N", Company("ACME", " 3")}},
       {"2", "Y", "*", "BIG SALE", "*", "*", "20", "Y", "Y",
        "3", "Y", "01/09/27", "*", "75", "*", "*", "Y", "N"},
       2, 2},
      {"6 a new name and a chart of two over an older one of five",
       EstablishChartOfAccounts,
       {{"1", kJournal}, {"1A", kChart}, {"1N", Company("OLD NAME", " 3")}},
       {"NEW NAME", "11", "BANK", "A", "Y", "21", "CARD", "L", "N", "41", "FEES", "R", "", "E"},
       3, 3},
      {"8 a changed account and one added after the last",
       ChangeOrAddAccount,
       {{"1", kJournal}, {"1A", kChart}, {"1N", Company("ACME", " 3")}},
       {"2", "N", "25", "SUPPLIES", "E", "Y", "Y", "6", "N", "60", "WAGES", "E", "", "N"},
       2, 1},
  };
  // clang-format on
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
      ASSERT_EQ(reference.ops.logWrites().size(), d.logWrites);
      EXPECT_EQ(reference.Contents(), Applied(d.seed, writes, writes.size()));
      // Each write reaches the disk before the screen moves on: a flush of its file follows
      // it with nothing shown in between.
      flushes = reference.ops.flushes();
      for (std::size_t k = 1; k <= writes.size(); ++k) {
        EXPECT_TRUE(std::any_of(flushes.begin(), flushes.end(),
                                [&](const LoggedFlush& f) {
                                  return f.afterWrites >= k && f.file == writes[k - 1].file &&
                                         f.shownBefore == writes[k - 1].shownBefore;
                                }))
            << "write " << k << " (" << writes[k - 1].file
            << ") is not flushed before the screen moves on";
      }
    }
    for (std::size_t k = 1; k <= flushes.size(); ++k) {
      const LoggedFlush& failing = flushes[k - 1];
      SCOPED_TRACE("flush " + std::to_string(k) + " of " + std::to_string(flushes.size()) + " (" +
                   failing.file + ")");
      Rig rig(d.seed, static_cast<int>(k), Fault::FlushFails);
      EXPECT_EQ(rig.Run(d.option, d.replies),
                "CANNOT WRITE LEDGER FILE " + failing.file + ": " + std::strerror(EIO));
      EXPECT_EQ(rig.terminal.transcript(), failing.shownBefore);
      EXPECT_EQ(rig.Contents(), Applied(d.seed, writes, failing.afterWrites));
    }
    for (std::size_t k = 1; k <= writes.size(); ++k) {
      for (Fault fault : {Fault::NoSpace, Fault::IoError, Fault::Short}) {
        const LoggedWrite& failing = writes[k - 1];
        SCOPED_TRACE("write " + std::to_string(k) + " of " + std::to_string(writes.size()) + " (" +
                     failing.file + "): " + Name(fault));
        Rig rig(d.seed, static_cast<int>(k), fault);
        const std::string message = rig.Run(d.option, d.replies);

        const std::string reason = fault == Fault::Short     ? "short write"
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

// The entries of the audit log 1.LOG as `history 1` lists them, and its complaints; the time
// at the head of each entry is left out, as runs a second apart differ in it.
ToolRun History() {
  ToolRun run = RunToolCommand({"history", "1"});
  std::string listing;
  std::size_t start = 0;
  for (std::size_t end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = run.out.substr(start, end - start);
    listing += (line.ends_with("  TEST") ? std::string("TEST") : line) + "\n";
  }
  run.out = listing + run.out.substr(start);
  return run;
}

// The number of entry blocks in a history listing.
std::size_t Blocks(const std::string& listing) {
  std::size_t blocks = 0;
  for (std::size_t at = listing.find("TEST\n"); at != std::string::npos;
       at = listing.find("TEST\n", at + 1))
    ++blocks;
  return blocks;
}

TEST(FaultInjectionTest, AFailedAuditLogWriteEndsTheRunBeforeTheRecordChanges) {
  for (const Dialogue& d : Dialogues()) {
    if (d.logWrites == 0) continue;
    SCOPED_TRACE(d.what);
    std::vector<LoggedWrite> writes;
    std::string referenceHistory;
    {
      Rig reference(d.seed, 0, Fault::NoSpace, Target::AuditLog);
      ASSERT_EQ(reference.Run(d.option, d.replies), "");
      writes = reference.ops.writes();
      ASSERT_EQ(reference.ops.logWrites().size(), d.logWrites);
      const ToolRun history = History();
      ASSERT_EQ(history.status, 0) << history.err;
      ASSERT_EQ(Blocks(history.out), d.logWrites);
      referenceHistory = history.out;
    }
    for (std::size_t k = 1; k <= d.logWrites; ++k) {
      for (Fault fault : {Fault::NoSpace, Fault::IoError, Fault::Short, Fault::ShortThenNoSpace}) {
        SCOPED_TRACE("audit log write " + std::to_string(k) + ": " + Name(fault));
        Rig rig(d.seed, static_cast<int>(k), fault, Target::AuditLog);
        const std::string message = rig.Run(d.option, d.replies);
        const ToolRun history = History();
        if (fault == Fault::Short) {
          // The rest of the entry follows the short write: nothing is lost.
          EXPECT_EQ(message, "");
          EXPECT_EQ(rig.Contents(), Applied(d.seed, writes, writes.size()));
          EXPECT_EQ(history.status, 0) << history.err;
          EXPECT_EQ(Blocks(history.out), d.logWrites);
          continue;
        }
        EXPECT_EQ(message, "CANNOT WRITE AUDIT LOG 1.LOG: " + Reason(fault));
        // Nothing was shown after the failed entry, and its record kept its old bytes: the
        // files hold exactly the record writes made before it.
        EXPECT_EQ(rig.terminal.transcript(), rig.ops.logWrites()[k - 1].shownBefore);
        const std::size_t before = rig.ops.logWritesBeforeRecords()[k - 1];
        EXPECT_EQ(rig.ops.writes().size(), before);
        EXPECT_EQ(rig.Contents(), Applied(d.seed, writes, before));
        // The log lists every change that reached the ledger; a torn entry is named as one.
        EXPECT_EQ(Blocks(history.out), k - 1);
        if (k > 1) {
          EXPECT_EQ(referenceHistory.substr(0, history.out.size()), history.out);
        }
        if (fault == Fault::ShortThenNoSpace) {
          EXPECT_EQ(history.status, 1);
          EXPECT_NE(history.err.find(": an entry cut short (its change was not made), skipped"),
                    std::string::npos)
              << history.err;
        } else {
          EXPECT_EQ(history.err, "");
        }
      }
    }
  }
}

// Real file operations whose writes of the export output fail as asked: the first write,
// or its flush to disk, or the rename over the old file.
class FailingExport : public ForwardingFileOps {
 public:
  enum class Step { Write, Flush, Rename };
  FailingExport(Step step, Fault fault) : step_(step), fault_(fault) {}

  ssize_t Write(int fd, const void* buffer, size_t count) override {
    if (failNext_) {
      failNext_ = false;
      errno = ENOSPC;
      return -1;
    }
    if (step_ != Step::Write || done_) return ForwardingFileOps::Write(fd, buffer, count);
    done_ = true;
    return Faulty(fault_, real(), fd, buffer, count, failNext_);
  }
  int FSync(int fd) override {
    if (step_ != Step::Flush) return ForwardingFileOps::FSync(fd);
    errno = fault_ == Fault::IoError ? EIO : ENOSPC;
    return -1;
  }
  int Rename(const std::string& from, const std::string& to) override {
    if (step_ != Step::Rename) return ForwardingFileOps::Rename(from, to);
    errno = fault_ == Fault::IoError ? EIO : ENOSPC;
    return -1;
  }

 private:
  Step step_;
  Fault fault_;
  bool done_ = false;
  bool failNext_ = false;
};

// The names in the current folder.
std::vector<std::string> FolderNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FaultInjectionTest, AJournalThatCannotBeReadEndsTheRunAtItsFirstUseWithNothingWritten) {
  const Files seed = {{"1", kJournal}, {"1A", kChart}, {"1N", Company("ACME", " 3")}};
  const std::string fault = "CANNOT READ LEDGER FILE 1: " + Reason(Fault::IoError);
  struct Case {
    const char* what;
    OptionProcedure option;
    std::vector<std::string> replies;
    std::string message;  // "" for an option that never reads the journal
  } cases[] = {
      {"1 journal entry", EnterJournalTransactions, {}, fault},
      {"3 journal correction", CorrectJournal, {"2"}, fault},
      {"2 journal listing", JournalListing, {"", "N"}, fault},
      {"5 accounts summary", AccountsSummary, {"N"}, fault},
      {"7 chart listing", ListChartOfAccounts, {"N", ""}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig(seed, 0, Fault::NoSpace);
    rig.ops.failReadOf = "1";
    EXPECT_EQ(rig.Run(c.option, c.replies), c.message);
    EXPECT_TRUE(rig.ops.writes().empty());
    EXPECT_TRUE(rig.ops.logWrites().empty());
    EXPECT_EQ(rig.Contents(), seed);
    EXPECT_FALSE(rig.dir.Exists("1.LOG"));
  }
}

TEST(FaultInjectionTest, AFailedExportLeavesTheOldOutputFileAsItWas) {
  TempDir dir;
  std::vector<JournalRecord> journal;
  for (int i = 1; i <= 60; ++i)
    journal.push_back({"01/05/26", "SALE " + std::to_string(i), "100", "10", "40"});
  WriteLedgerFiles("1", {"SHOP", " 60"}, {{"10", "CASH", "A"}, {"40", "SALES", "R"}}, journal);
  const std::string whole = RunToolCommand({"export", "--format", "hledger", "1"}).out;
  ASSERT_NE(whole, "");

  using Step = FailingExport::Step;
  struct Case {
    Step step;
    Fault fault;
  } cases[] = {
      {Step::Write, Fault::NoSpace}, {Step::Write, Fault::IoError},
      {Step::Write, Fault::Short},   {Step::Write, Fault::ShortThenNoSpace},
      {Step::Flush, Fault::IoError}, {Step::Rename, Fault::IoError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.step == Step::Write   ? "write"
                             : c.step == Step::Flush ? "flush"
                                                     : "rename") +
                 ": " + Name(c.fault));
    WriteWholeFile("out.journal", "OLD EXPORT\n");
    const std::vector<std::string> namesBefore = FolderNames();
    FailingExport ops(c.step, c.fault);
    const ToolRun run =
        RunToolCommand({"export", "--format", "hledger", "--output", "out.journal", "1"}, ops);
    EXPECT_EQ(FolderNames(), namesBefore);  // no temporary file is left behind
    if (c.step == Step::Write && c.fault == Fault::Short) {
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(ReadWholeFile("out.journal"), whole);
      continue;
    }
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tallymore export: cannot write out.journal: " + Reason(c.fault) + "\n");
    EXPECT_EQ(ReadWholeFile("out.journal"), "OLD EXPORT\n");
  }
}

}  // namespace
}  // namespace tallymore::testing
