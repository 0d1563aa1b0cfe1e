// The built program killed with SIGKILL at random moments of a long session of journal
// entries, corrections and account changes, and started again on the same folder each time:
// every store it had confirmed on the screen before the kill is in the ledger files, and the
// files are consistent: whole records only, and a journal that holds the transactions the
// company record counts, plus at most the one whose company write the kill cut off. That one
// is a stored transaction from then on: the next run shows it as the last transaction, lists
// and corrects it, and stores the next transaction after it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "base/NumberForms.h"
#include "storage/LedgerFiles.h"
#include "storage/Records.h"
#include "support/DialoguePlanner.h"
#include "support/LedgerModel.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace tallymore::testing {
namespace {

constexpr const char* kFileNumber = "7";
constexpr const char* kCompanyName = "KILLJOY TRADING";
constexpr int kKills = 120;

// Transcript lines (trailing blanks removed) that the program writes only after a store.
constexpr const char* kDatePrompt = "ENTER TRANSACTION DATE (EXIT=E)";
constexpr const char* kCompanyPrompt = "ENTER COMPANY NAME";
constexpr const char* kAccountNumberPrompt = "ENTER ACCOUNT NUMBER (EXIT = E)";
constexpr const char* kMoreCorrections = "ARE THERE MORE TRANSACTIONS TO CORRECT (Y OR N)?";
constexpr const char* kMoreAccounts = "ARE THERE MORE ENTRIES (Y OR N)?";
constexpr const char* kLastShown = "LAST TRANSACTION NUMBER WAS NUMBER";
constexpr const char* kConfirmedDescription = "TRANSACTION        ";

const std::vector<AccountRecord> kChart = {
    {"10", "CASH", "A"},  {"11", "BANK", "A"},         {"5", "PETTY CASH", "A"},
    {"20", "LOANS", "L"}, {"21", "TAXES DUE", "L"},    {"30", "OWNER CAPITAL", "C"},
    {"40", "SALES", "R"}, {"41", "SERVICE FEES", "R"}, {"50", "RENT", "E"},
    {"51", "WAGES", "E"}, {"52", "SUPPLIES", "E"},     {"60", "EQUIPMENT", "A"},
};

bool StartsWith(const std::string& text, const char* prefix) {
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// What the transcript confirms, in order: a store, or the last transaction number that
// journal entry showed when it started.
struct Confirmation {
  bool store = true;
  StoreKind kind = StoreKind::Entry;
  std::string description;  // Entry: as shown for confirmation
  long last = 0;
};

// Every store the transcript confirms by the prompt that the program shows after it:
//  - option 1: "? Y", the two one-blank lines, then the date prompt;
//  - option 6: the company name prompt, or the confirmation of an account (any reply but N),
//    followed by the account number prompt;
//  - option 3: the question for more corrections; option 8: the question for more entries.
// A kill can cut the transcript anywhere, so a line counts only once what follows it is in.
std::vector<Confirmation> Confirmations(const std::string& transcript) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = transcript.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(transcript.substr(start, end - start));
  lines.push_back(transcript.substr(start));  // the line the kill cut, perhaps empty

  std::vector<Confirmation> found;
  std::string description;
  auto follows = [&](std::size_t i, std::size_t k, const char* prefix) {
    return i + k < lines.size() && StartsWith(lines[i + k], prefix);
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (StartsWith(line, kLastShown)) {
      char* end = nullptr;
      const std::string number = line.substr(std::strlen(kLastShown));
      const long last = std::strtol(number.c_str(), &end, 10);
      if (end != number.c_str()) found.push_back({false, StoreKind::Entry, "", last});
    } else if (StartsWith(line, kConfirmedDescription)) {
      description = line.substr(std::strlen(kConfirmedDescription));
    } else if (line == "? Y" && i + 3 < lines.size() && lines[i + 1].empty() &&
               lines[i + 2].empty() && follows(i, 3, kDatePrompt)) {
      found.push_back({true, StoreKind::Entry, description, 0});
    } else if (StartsWith(line, kCompanyPrompt) && follows(i, 1, kAccountNumberPrompt)) {
      found.push_back({true, StoreKind::Company, "", 0});
    } else if (StartsWith(line, "?") && line != "? N" && !StartsWith(line, "?Redo") &&
               follows(i, 1, kAccountNumberPrompt)) {
      found.push_back({true, StoreKind::ChartAccount, "", 0});
    } else if (StartsWith(line, kMoreCorrections)) {
      found.push_back({true, StoreKind::Correction, "", 0});
    } else if (StartsWith(line, kMoreAccounts)) {
      found.push_back({true, StoreKind::AccountChange, "", 0});
    }
  }
  return found;
}

std::string Tail(const std::string& transcript) {
  return transcript.substr(transcript.size() > 3000 ? transcript.size() - 3000 : 0);
}

class CrashTest : public ::testing::Test {
 protected:
  CrashTest() : rng(20270102) {}

  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

  // One run's replies: sign-on, the chart while it is not complete, then a random mix of
  // options, most of them storing something, and the exit.
  DialoguePlanner Plan() {
    DialoguePlanner::Settings settings;
    settings.hardCopies = false;
    DialoguePlanner plan(rng, model, "01/02/27", settings);
    plan.SignOn(kFileNumber);
    if (model.accounts.size() < kChart.size()) plan.EstablishChart(kCompanyName, kChart);
    const std::size_t length = 40 + static_cast<std::size_t>(Below(120));
    while (plan.replies().size() < length) {
      const int pick = Below(20);
      if (pick < 9) {
        plan.EnterTransactions(1 + Below(4));
      } else if (pick < 13 && plan.CanCorrect()) {
        plan.CorrectTransactions();
      } else if (pick < 17) {
        plan.ChangeAccounts();
      } else if (pick == 17) {
        plan.ListJournal();
      } else if (pick == 18) {
        plan.AccountsSummary();
      } else {
        plan.WrongChoice();
      }
    }
    plan.Exit();
    return plan;
  }

  // Feeds replies [from, to) in chunks of a few, with short pauses now and then.
  void Feed(ProgramRun& run, const std::vector<std::string>& replies, std::size_t from,
            std::size_t to) {
    std::size_t next = from;
    while (next < to) {
      std::string chunk;
      for (int k = 1 + Below(6); k > 0 && next < to; --k) chunk += replies[next++] + "\n";
      if (!run.Feed(chunk)) return;
      if (Below(2) == 0) usleep(static_cast<useconds_t>(Below(400)));
    }
  }

  void Apply(const PlannedStore& store) {
    switch (store.kind) {
      case StoreKind::Entry:
        model.SetJournal(store.record, store.bytes);
        model.company = store.company;
        break;
      case StoreKind::Correction:
        model.SetJournal(store.record, store.bytes);
        break;
      case StoreKind::Company:
        model.company = store.bytes;
        break;
      case StoreKind::ChartAccount:
      case StoreKind::AccountChange:
        model.SetAccount(store.record, store.bytes);
        break;
    }
  }

  std::string Read(LedgerFile file) const {
    return dir.Read(LedgerFiles::FileName(kFileNumber, file));
  }

  // The file, the place and the bytes of the record that tells whether a store is done: for
  // a transaction the company record that counts it, written last.
  static LedgerFile FileOf(const PlannedStore& store) {
    switch (store.kind) {
      case StoreKind::Entry:
      case StoreKind::Company:
        return LedgerFile::Company;
      case StoreKind::Correction:
        return LedgerFile::Journal;
      case StoreKind::ChartAccount:
      case StoreKind::AccountChange:
        break;
    }
    return LedgerFile::Accounts;
  }
  static std::size_t OffsetOf(const PlannedStore& store) {
    return FileOf(store) == LedgerFile::Company
               ? 0
               : static_cast<std::size_t>(store.record - 1) * kRecordSize;
  }
  static const RecordBytes& Written(const PlannedStore& store) {
    return store.kind == StoreKind::Entry ? *store.company : store.bytes;
  }

  // Whether the files show a store done, one that changes the model, although its
  // confirmation never came out.
  bool Done(const PlannedStore& store) const {
    const LedgerFile file = FileOf(store);
    return RecordAt(Read(file), OffsetOf(store)) == Written(store) &&
           RecordAt(model.Bytes(file), OffsetOf(store)) != Written(store);
  }

  // Whether the files show the journal record of an entry whose company write never came:
  // a whole record past the ones the model holds.
  bool JournalWriteDone(const PlannedStore& store) const {
    if (store.kind != StoreKind::Entry) return false;
    const std::string journal = Read(LedgerFile::Journal);
    const std::size_t offset = static_cast<std::size_t>(store.record - 1) * kRecordSize;
    return static_cast<long>(model.journal.size()) < store.record &&
           journal.size() >= offset + kRecordSize && RecordAt(journal, offset) == store.bytes;
  }

  // The number of whole records; a part record may only be the one a kill cut short.
  static long WholeRecords(const std::string& bytes, const char* file, bool beingWritten) {
    if (bytes.size() % kRecordSize != 0) {
      EXPECT_TRUE(beingWritten) << file << " ends in a part record of "
                                << bytes.size() % kRecordSize << " bytes";
    }
    return static_cast<long>(bytes.size() / kRecordSize);
  }

  void CheckFiles(const PlannedStore* pending) {
    const std::string journal = Read(LedgerFile::Journal);
    const std::string accounts = Read(LedgerFile::Accounts);
    const std::string company = Read(LedgerFile::Company);
    auto writing = [&](StoreKind a, StoreKind b, long record) {
      return pending && (pending->kind == a || pending->kind == b) && pending->record == record;
    };

    if (model.company) {
      EXPECT_EQ(company, AsString(*model.company)) << "company record";
    } else {
      EXPECT_EQ(company, "") << "company file";
    }

    // The journal holds the transactions the model holds: those the company record counts,
    // and perhaps one more whose company write a kill cut off (journal entry writes the
    // journal record first). The company record never counts one the journal lacks.
    const long stored = static_cast<long>(model.journal.size());
    const long records = WholeRecords(journal, "journal file",
                                      writing(StoreKind::Entry, StoreKind::Entry, stored + 1));
    EXPECT_EQ(records, stored) << "journal records";
    EXPECT_LE(NumericValue(model.Company().lastTransactionNumber), static_cast<double>(records))
        << "the company record counts transactions the journal lacks";
    for (long n = 1; n <= std::min(records, stored); ++n) {
      EXPECT_EQ(RecordAt(journal, static_cast<std::size_t>(n - 1) * kRecordSize),
                model.journal[n - 1])
          << "journal record " << n;
    }

    const long chart = WholeRecords(accounts, "accounts file",
                                    writing(StoreKind::ChartAccount, StoreKind::AccountChange,
                                            static_cast<long>(model.accounts.size()) + 1));
    EXPECT_EQ(chart, static_cast<long>(model.accounts.size())) << "accounts file records";
    for (long n = 1; n <= std::min<long>(chart, static_cast<long>(model.accounts.size())); ++n) {
      EXPECT_EQ(RecordAt(accounts, static_cast<std::size_t>(n - 1) * kRecordSize),
                model.accounts[n - 1])
          << "account record " << n;
    }
  }

  // Takes into the model every store the transcript confirms, and the one after them when
  // the files show it done, then compares the files with the model. Returns how many of
  // the planned stores are in.
  std::size_t Reconcile(const std::vector<PlannedStore>& stores, const std::string& transcript) {
    std::size_t applied = 0;
    for (const Confirmation& c : Confirmations(transcript)) {
      if (!c.store) {
        EXPECT_EQ(c.last, model.LastTransaction())
            << "journal entry started from a last transaction number the files do not hold";
        continue;
      }
      if (applied == stores.size() || stores[applied].kind != c.kind) {
        ADD_FAILURE() << "the dialogue took another way than planned at store " << applied << "\n"
                      << Tail(transcript);
        return applied;
      }
      if (c.kind == StoreKind::Entry) {
        EXPECT_EQ(c.description, stores[applied].description);
      }
      Apply(stores[applied++]);
      ++confirmed;
    }
    const PlannedStore* pending = applied < stores.size() ? &stores[applied] : nullptr;
    if (pending && Done(*pending)) {
      Apply(*pending);
      ++applied;
      ++unconfirmedStores;
    } else if (pending && JournalWriteDone(*pending)) {
      // Killed between the two writes of an entry: the transaction is stored, the company
      // record still counts one fewer, and the next run goes on after it.
      model.SetJournal(pending->record, pending->bytes);
      ++applied;
      ++orphans;
    }
    CheckFiles(pending);
    return applied;
  }

  TempDir dir;
  std::mt19937 rng;
  LedgerModel model;
  int confirmed = 0;          // stores confirmed on the screen
  int unconfirmedStores = 0;  // stores found done whose confirmation the kill cut off
  int orphans = 0;            // kills between the journal write and the company write
};

TEST_F(CrashTest, KilledRunsKeepEveryConfirmedStore) {
  ASSERT_EQ(access(TALLYMORE_BINARY, X_OK), 0)
      << TALLYMORE_BINARY << " is missing: build the tallymore target as well";
  for (int round = 0; round <= kKills; ++round) {
    const bool kill = round < kKills;  // the last run goes to its end
    const DialoguePlanner plan = Plan();
    const std::vector<std::string>& replies = plan.replies();
    ProgramRun run(TALLYMORE_BINARY);
    if (kill && !plan.stores().empty() && Below(3) != 0) {
      // Up to the prompt whose reply makes the program store, then that reply and a few
      // more, and the kill a moment later: it lands while the program writes.
      const std::size_t store =
          plan.stores()[static_cast<std::size_t>(Below(static_cast<int>(plan.stores().size())))]
              .reply;
      Feed(run, replies, 0, store);
      run.WaitForQuiet(3, 5);
      Feed(run, replies, store,
           std::min(replies.size() - 1, store + 1 + static_cast<std::size_t>(Below(4))));
      usleep(static_cast<useconds_t>(Below(150)));
      run.Kill();
    } else if (kill) {
      // After any reply but the exit, at some moment of the next few milliseconds.
      Feed(run, replies, 0,
           1 + static_cast<std::size_t>(Below(static_cast<int>(replies.size()) - 1)));
      usleep(static_cast<useconds_t>(Below(3000)));
      run.Kill();
    } else {
      Feed(run, replies, 0, replies.size());
      run.CloseInput();
    }
    ASSERT_TRUE(run.Wait(60)) << "round " << round << ": the program did not end";
    const std::string transcript = run.transcript();
    if (kill) {
      ASSERT_TRUE(WIFSIGNALED(run.status()) && WTERMSIG(run.status()) == SIGKILL)
          << "round " << round << ": the program ended by itself\n"
          << Tail(transcript);
    } else {
      ASSERT_TRUE(WIFEXITED(run.status()) && WEXITSTATUS(run.status()) == 0)
          << "the last run did not end by option 10\n"
          << Tail(transcript);
    }

    const std::size_t in = Reconcile(plan.stores(), transcript);
    ASSERT_FALSE(HasFailure()) << "round " << round << "\n" << Tail(transcript);
    if (!kill) {
      EXPECT_EQ(in, plan.stores().size()) << "a run to its end confirms every store";
    }
  }
  // The session got somewhere: a chart, transactions and changes confirmed across the kills.
  EXPECT_GE(model.accounts.size(), kChart.size());
  EXPECT_GT(model.LastTransaction(), 20);
  RecordProperty("confirmedStores", confirmed);
  RecordProperty("unconfirmedStoresFound", unconfirmedStores);
  RecordProperty("journalRecordsAheadOfCompany", orphans);
  std::printf(
      "[ CrashTest ] %d kills, %d stores confirmed, %d found done unconfirmed, "
      "%d journal records ahead of the company record, %ld transactions\n",
      kKills, confirmed, unconfirmedStores, orphans, model.LastTransaction());
}

// The strace that stops the program at a chosen write, or "" when there is none.
std::string Strace() {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string candidate = dirs.substr(start, end - start) + "/strace";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

// The program's pwrite calls are its ledger record writes, in order (the audit log and the
// printer append at the end of their files instead): an entry makes two, its journal record
// and then the company record. strace kills the program with SIGKILL as it enters the n-th;
// these are strace's arguments for that.
std::vector<std::string> KilledAtRecordWrite(int n) {
  return {"-f",
          "-qq",
          "-o",
          "/dev/null",
          "-e",
          "trace=pwrite64",
          "-e",
          "inject=pwrite64:signal=SIGKILL:when=" + std::to_string(n),
          TALLYMORE_BINARY};
}

std::vector<std::string> Lines(const std::string& transcript) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = transcript.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(transcript.substr(start, end - start));
  return lines;
}

bool HasLineStarting(const std::vector<std::string>& lines, const std::string& prefix) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.starts_with(prefix); });
}

// An entry killed between its journal write and its company write is stored everywhere: the
// next run lists it, shows it as the last transaction, corrects it, posts it, stores the next
// transaction after it and corrects the company record's count, saying so in the audit log.
// Killed at its journal write, it is stored nowhere.
TEST(CrashBetweenWritesTest, AnEntryKilledBetweenItsTwoWritesIsStoredEverywhereOrNowhere) {
  ASSERT_EQ(access(TALLYMORE_BINARY, X_OK), 0)
      << TALLYMORE_BINARY << " is missing: build the tallymore target as well";
  const std::string strace = Strace();
  ASSERT_FALSE(strace.empty()) << "strace is missing: scripts/install-deps installs it";

  const RecordBytes company = CompanyRecord{kCompanyName, " 2"}.Encode();
  const RecordBytes opening = JournalRecord{"01/01/27", "OPENING", "5000", "10", "30"}.Encode();
  const RecordBytes loan = JournalRecord{"01/02/27", "LOAN", "800", "10", "20"}.Encode();
  const RecordBytes drill =
      JournalRecord{"01/05/27", "DRILL PRESS", "1234.56", "60", "10"}.Encode();
  const RecordBytes lathe = JournalRecord{"01/06/27", "LATHE", "99", "60", "10"}.Encode();
  const struct {
    const char* what;
    int killedAt;
    bool stored;
  } cases[] = {
      {"killed as it writes the journal record", 1, false},
      {"killed between the journal write and the company write", 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    {
      LedgerFiles files;
      files.Open(kFileNumber);
      files.WriteCompany(CompanyRecord::Decode(company));
      // clang-format off
      const std::vector<AccountRecord> chart = {
          {"10", "CASH", "A"}, {"20", "LOANS", "L"}, {"30", "OWNER CAPITAL", "C"},
          {"60", "EQUIPMENT", "A"}};
      // clang-format on
      for (std::size_t i = 0; i < chart.size(); ++i)
        files.WriteAccount(static_cast<long>(i + 1), chart[i]);
      files.WriteRecord(LedgerFile::Journal, 1, opening);
      files.WriteRecord(LedgerFile::Journal, 2, loan);
      files.Close();
    }
    {
      ProgramRun killed(strace, KilledAtRecordWrite(c.killedAt));
      killed.Feed(std::string("\n") + kFileNumber + "\n01/05/27\n" +
                  "1\n\nDRILL PRESS\n1234.56\n60\n10\nY\nE\n10\n");
      killed.CloseInput();
      ASSERT_TRUE(killed.Wait(60));
      ASSERT_FALSE(WIFEXITED(killed.status()) && WEXITSTATUS(killed.status()) == 0)
          << "the program was not killed\n"
          << Tail(killed.transcript());
    }
    const std::string journalBefore = AsString(opening) + AsString(loan);
    EXPECT_EQ(dir.Read("7"), journalBefore + (c.stored ? AsString(drill) : ""));
    EXPECT_EQ(dir.Read("7N"), AsString(company));

    ProgramRun next(TALLYMORE_BINARY);
    next.Feed(std::string("\n") + kFileNumber + "\n01/06/27\n" +
              "2\n\nN\n\n" +                      // the journal from the first
              "1\n\nLATHE\n99\n60\n10\nY\nE\n" +  // one more transaction
              "3\n3\nE\n" +                       // transaction 3 shown
              "5\nN\n\n" +                        // the accounts summary
              "10\n");
    next.CloseInput();
    ASSERT_TRUE(next.Wait(60));
    ASSERT_TRUE(WIFEXITED(next.status()) && WEXITSTATUS(next.status()) == 0)
        << Tail(next.transcript());
    const std::vector<std::string> t = Lines(next.transcript());

    EXPECT_EQ(HasLineStarting(t, "  3    01/05/27 DRILL PRESS"), c.stored) << "the listing";
    EXPECT_TRUE(HasLineStarting(
        t, std::string("LAST TRANSACTION NUMBER WAS NUMBER       ") + (c.stored ? "3" : "2")))
        << "the last transaction journal entry shows";
    const auto shown = std::find(t.begin(), t.end(), "TRANSACTION NUMBER TO CORRECT 3");
    ASSERT_NE(shown, t.end());
    ASSERT_LT(shown + 3, t.end());
    EXPECT_EQ(shown[3],
              std::string("TRANSACTION          ") + (c.stored ? "DRILL PRESS" : "LATHE"));
    EXPECT_TRUE(HasLineStarting(t, std::string("60         EQUIPMENT") + std::string(11, ' ') +
                                       (c.stored ? "   1333.56" : "     99.00")))
        << "the accounts summary";

    EXPECT_EQ(dir.Read("7"), journalBefore + (c.stored ? AsString(drill) : "") + AsString(lathe));
    const std::string count = c.stored ? " 4  " : " 3  ";
    EXPECT_EQ(dir.Read("7N").substr(40, 4), count);
    EXPECT_EQ(dir.Read("7.LOG").find("LAST TRANSACTION NUMBER CORRECTED") != std::string::npos,
              c.stored)
        << "the audit log";
  }
}

}  // namespace
}  // namespace tallymore::testing
