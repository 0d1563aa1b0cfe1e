// Thousands of random dialogues through the menu cycle and the scripted console, over
// generated charts and journals: after each the files hold exactly what the replies stored
// (and nothing changed for dialogues of read-only options only), the posting pass balances,
// the journal listing shows every stored record, and on a ledger whose accounts all have
// distinct indices and a proper type the balance sheet balances.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/MenuCycle.h"
#include "base/NumberForms.h"
#include "options/reports/IncomeStatement.h"
#include "options/reports/PostingPass.h"
#include "session/PostingTotals.h"
#include "session/Session.h"
#include "storage/FileOps.h"
#include "storage/LedgerFiles.h"
#include "support/DialoguePlanner.h"
#include "support/ForwardingFileOps.h"
#include "support/LedgerModel.h"
#include "support/ScriptedSession.h"
#include "support/TempDir.h"

namespace tallymore::testing {
namespace {

constexpr int kDialogues = 2500;
constexpr const char* kToday = "12/30/26";
constexpr const char* kListingHeading =
    "NUMBR   DATE    TRANSACTION            AMOUNT     DEBIT   CREDIT";

// The real files without the flush to disk at every close: the soak is about what the
// dialogues compute, and its many thousands of cycle starts would otherwise wait for the disk.
class UnflushedFileOps final : public ForwardingFileOps {
 public:
  int FSync(int) override { return 0; }
};

const LedgerFile kFiles[] = {LedgerFile::Journal, LedgerFile::Accounts, LedgerFile::Company};

// A fresh session on the ledger of `fileNumber`, as a new run of the program has.
struct MenuRun : ScriptedSession {
  MenuRun(FileOps& ops, const std::string& fileNumber) : ScriptedSession(ops) {
    session.fileNumber = fileNumber;
    session.todaysDate = kToday;
  }
};

class InvariantSoak : public ::testing::Test {
 protected:
  InvariantSoak() : rng(1983) {}

  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  template <typename T>
  T Pick(const std::vector<T>& from) {
    return from[static_cast<std::size_t>(Below(static_cast<int>(from.size())))];
  }

  // A chart and a journal. A tidy ledger has accounts of distinct indices and proper types,
  // and a journal that posts to them only; an untidy one has duplicate and odd account
  // numbers, types the statements skip, stray postings and records past the last number.
  LedgerModel Generate(bool tidy) {
    DialoguePlanner texts(rng, LedgerModel{}, kToday, {});  // for its random texts
    LedgerModel ledger;
    std::vector<std::string> numbers;
    const int accounts = tidy ? 1 + Below(20) : Below(21);
    std::set<long> used;
    for (int i = 0; i < accounts; ++i) {
      AccountRecord a;
      if (tidy) {
        long k;
        do k = 1 + Below(99);
        while (!used.insert(k).second);
        a.accountNumber = k < 10 && Below(3) == 0 ? "0" + std::to_string(k) : std::to_string(k);
        a.accountType = Pick<std::string>({"A", "L", "C", "R", "E"});
      } else {
        a.accountNumber = Below(2) == 0
                              ? std::to_string(1 + Below(30))
                              : Pick<std::string>({"5", "05", "AB", "", "-5", ".5", "1E", "99"});
        a.accountType = Pick<std::string>({"A", "L", "C", "R", "E", "a", "r", "X", " "});
      }
      a.accountName = texts.Text(0, 20);
      ledger.accounts.push_back(a.Encode());
      numbers.push_back(a.accountNumber);
    }
    const std::vector<std::string> strays = {"98", "AB", "", "-7", "0", ".5"};
    const int entries = Below(41);
    for (int i = 0; i < entries; ++i) {
      JournalRecord t;
      t.date = texts.Date();
      t.description = texts.Text(0, 20);
      t.amount = tidy || Below(10) != 0 ? texts.Amount()
                                        : Pick<std::string>({"1E3", "&H10", "12AB", "ABC", ""});
      auto account = [&]() -> std::string {
        if (numbers.empty() || (!tidy && Below(5) == 0)) return Pick(strays);
        std::string n = Pick(numbers);
        if (tidy && n.size() == 1 && Below(3) == 0) n = "0" + n;  // the same index
        return n;
      };
      t.debitAccount = account();
      t.creditAccount = account();
      ledger.journal.push_back(t.Encode());
    }
    // The company record counts the journal; in an untidy ledger it may count fewer, or be
    // missing altogether.
    if (tidy || Below(10) != 0) {
      const long last = tidy ? entries : Below(entries + 1);
      ledger.company = CompanyRecord{texts.Text(0, 40), " " + std::to_string(last)}.Encode();
    }
    return ledger;
  }

  // Replies for one to four menu choices and the exit: of the read-only options only, or of
  // any.
  DialoguePlanner PlanDialogue(const LedgerModel& ledger, bool readOnly) {
    DialoguePlanner plan(rng, ledger, kToday, {});
    for (int choices = 1 + Below(4); choices > 0; --choices) {
      const int pick = Below(readOnly ? 6 : 10);
      switch (readOnly ? pick + 10 : pick) {
        case 0:
          plan.EnterTransactions(1 + Below(3));
          break;
        case 1:
          if (plan.CanCorrect()) plan.CorrectTransactions();
          break;
        case 2:
          plan.EstablishChart(plan.Text(0, 45), Chart(plan));
          break;
        case 3:
          plan.ChangeAccounts();
          break;
        case 10:
        case 4:
          plan.ListJournal();
          break;
        case 11:
        case 5:
          plan.ActivityReport();
          break;
        case 12:
        case 6:
          plan.AccountsSummary();
          break;
        case 13:
        case 7:
          plan.ListChart();
          break;
        case 14:
        case 8:
          plan.Statements();
          break;
        default:
          plan.WrongChoice();
      }
    }
    plan.Exit();
    return plan;
  }

  // A new chart as option 6 takes it: numbers of at most 2 characters, names of at most 20.
  std::vector<AccountRecord> Chart(DialoguePlanner& plan) {
    std::vector<AccountRecord> chart;
    std::set<long> used;
    for (int i = Below(12); i > 0; --i) {
      long k;
      do k = 1 + Below(99);
      while (!used.insert(k).second);
      chart.push_back(
          {std::to_string(k), plan.Text(1, 20), Pick<std::string>({"A", "L", "C", "R", "E"})});
    }
    return chart;
  }

  std::vector<std::string> FileBytes(const std::string& fileNumber) const {
    std::vector<std::string> bytes;
    for (LedgerFile f : kFiles) bytes.push_back(dir.Read(LedgerFiles::FileName(fileNumber, f)));
    return bytes;
  }

  void Seed(const std::string& fileNumber, const LedgerModel& ledger) {
    LedgerFiles files(ops);
    files.Open(fileNumber);
    ledger.WriteTo(files);
    files.Close();
  }

  // The posting pass adds every amount once as a debit and once as a credit.
  void CheckPostingBalances(const std::string& fileNumber, const LedgerModel& ledger) {
    MenuRun run(ops, fileNumber);
    StartCycle(run.session);
    const PostingTotals totals = PostingPass(run.files);
    double debits = 0, credits = 0, amounts = 0, magnitude = 0;
    for (long k = PostingTotals::kLowest; k <= PostingTotals::kHighest; ++k) {
      debits += totals.DebitTotalOf(k);
      credits += totals.CreditTotalOf(k);
    }
    const long posted = std::min<long>(static_cast<long>(ledger.journal.size()), 1000);
    for (long n = 1; n <= posted; ++n) {
      const double amount = NumericValue(ledger.Journal(n).amount);
      amounts += amount;
      magnitude += std::fabs(amount);
    }
    run.files.Close();
    const double tolerance = 1e-9 * (1 + magnitude);
    EXPECT_NEAR(debits, credits, tolerance) << "debit totals against credit totals";
    EXPECT_NEAR(debits, amounts, tolerance) << "debit totals against the journal's amounts";
  }

  // Option 2 from the first transaction lists every record, each exactly once, in order.
  void CheckListing(const std::string& fileNumber, const LedgerModel& ledger) {
    MenuRun run(ops, fileNumber);
    ASSERT_TRUE(run.RunMenu({"2", "Y", "N", "", "10"})) << run.ended;
    const std::vector<std::string> lines = run.terminal.transcript();
    std::size_t at = 0;
    while (at < lines.size() && lines[at] != kListingHeading) ++at;
    ASSERT_LT(at, lines.size()) << "no listing heading";
    const long listed = std::min<long>(static_cast<long>(ledger.journal.size()), 1000);
    for (long n = 1; n <= listed; ++n) {
      const JournalRecord r = ledger.Journal(n);
      char amount[32];
      std::snprintf(amount, sizeof amount, "%9.2f", NumericValue(r.amount));
      char number[8];
      std::snprintf(number, sizeof number, "%3ld", n);
      const std::string expected = std::string(number) + "    " + r.date + " " + r.description +
                                   " " + amount + "     " + r.debitAccount + "       " +
                                   r.creditAccount + "       ";
      ASSERT_LT(at + n, lines.size()) << "the listing stops before transaction " << n;
      EXPECT_EQ(lines[at + n], expected) << "listing line of transaction " << n;
    }
    ASSERT_LT(at + listed + 1, lines.size());
    EXPECT_EQ(lines[at + listed + 1].rfind("PRESS ENTER TO CONTINUE", 0), 0u)
        << "the listing shows more lines than the journal has records";
  }

  // Every account among the first 100 of a proper type and an index of its own, and every
  // posting to one of them.
  static bool Balanced(const LedgerModel& ledger) {
    std::set<long> indices;
    for (std::size_t n = 1; n <= std::min<std::size_t>(ledger.accounts.size(), 100); ++n) {
      const AccountRecord a = ledger.Account(static_cast<long>(n));
      if (std::string("ALCRE").find(a.accountType[0]) == std::string::npos) return false;
      if (!indices.insert(AccountIndex(a.accountNumber)).second) return false;
    }
    for (std::size_t n = 1; n <= std::min<std::size_t>(ledger.journal.size(), 1000); ++n) {
      const JournalRecord t = ledger.Journal(static_cast<long>(n));
      if (!indices.count(AccountIndex(t.debitAccount)) ||
          !indices.count(AccountIndex(t.creditAccount)))
        return false;
    }
    return true;
  }

  static double Figure(const std::string& line, std::size_t column, std::size_t width) {
    std::string text = line.substr(column - 1, width);
    for (char& c : text)
      if (c == '%') c = ' ';
    return std::stod(text);
  }

  // Option 9 on a balanced ledger: total assets equal liabilities plus capital, in the
  // totals it computes and in the figures it prints.
  void CheckBalanceSheet(const std::string& fileNumber, const LedgerModel& ledger) {
    MenuRun run(ops, fileNumber);
    ASSERT_TRUE(run.RunMenu({"9", "N", "", "", "10"})) << run.ended;
    // The figures the income statement hands to the balance sheet, computed once more.
    StartCycle(run.session);
    run.terminal.Reply("");
    const IncomeStatementFigures f = IncomeStatement(run.session, false);
    run.files.Close();
    double assets = 0, liabilities = 0, capital = 0;
    for (long n = 1; n <= std::min<long>(static_cast<long>(ledger.accounts.size()), 100); ++n) {
      const AccountRecord a = ledger.Account(n);
      const double balance = f.totals.BalanceOf(AccountIndex(a.accountNumber));
      if (a.accountType == "A") assets += balance;
      if (a.accountType == "L") liabilities -= balance;
      if (a.accountType == "C") capital -= balance;
    }
    capital += f.statements.revenueTotal - f.statements.expenseTotal;
    EXPECT_NEAR(assets, liabilities + capital, 1e-6 * (1 + std::fabs(assets)));

    double printedAssets = NAN, printedSum = NAN;
    for (const std::string& line : run.terminal.transcript()) {
      if (line.rfind("           TOTAL ASSETS", 0) == 0) printedAssets = Figure(line, 34, 9);
      if (line.rfind("LIABILITIES PLUS CAPITAL", 0) == 0) printedSum = Figure(line, 47, 10);
    }
    // Both figures round to cents; the liabilities total may be kept in single precision.
    EXPECT_NEAR(printedAssets, printedSum, 0.0100001 + std::fabs(liabilities) * 6e-8)
        << "TOTAL ASSETS against LIABILITIES PLUS CAPITAL";
  }

  TempDir dir;
  UnflushedFileOps ops;
  std::mt19937 rng;
};

TEST_F(InvariantSoak, RandomDialoguesKeepTheLedgerSound) {
  int balanceSheets = 0;
  int dialogues = 0;
  std::size_t stores = 0;
  for (; dialogues < kDialogues; ++dialogues) {
    const std::string fileNumber = "S" + std::to_string(dialogues);
    SCOPED_TRACE("dialogue " + std::to_string(dialogues) + ", file number " + fileNumber);
    const LedgerModel ledger = Generate(Below(2) == 0);
    Seed(fileNumber, ledger);
    const std::vector<std::string> seeded = FileBytes(fileNumber);

    const bool readOnly = Below(2) == 0;
    const DialoguePlanner plan = PlanDialogue(ledger, readOnly);
    stores += plan.stores().size();
    {
      MenuRun run(ops, fileNumber);
      const bool ended = run.RunMenu(plan.replies());
      std::string replies;
      for (const std::string& r : plan.replies()) replies += "[" + r + "]";
      // Every reply taken where it was meant for, and the exit last.
      ASSERT_TRUE(ended && run.terminal.pending() == 0)
          << "the dialogue went another way than planned (" << run.ended << "): " << replies;
    }
    const std::vector<std::string> after = FileBytes(fileNumber);
    if (readOnly) {
      ASSERT_EQ(after, seeded) << "a read-only option changed a ledger file";
    }
    for (std::size_t f = 0; f < 3; ++f) {
      ASSERT_EQ(after[f], plan.ledger().Bytes(kFiles[f])) << "ledger file " << f;
    }

    CheckPostingBalances(fileNumber, plan.ledger());
    CheckListing(fileNumber, plan.ledger());
    if (Balanced(plan.ledger())) {
      CheckBalanceSheet(fileNumber, plan.ledger());
      ++balanceSheets;
    }
    // The checks are read-only dialogues too.
    ASSERT_EQ(FileBytes(fileNumber), after) << "a report changed a ledger file";
    ASSERT_FALSE(HasFailure());
    for (LedgerFile f : kFiles)
      std::filesystem::remove(dir.path() + "/" + LedgerFiles::FileName(fileNumber, f));
  }
  RecordProperty("dialogues", dialogues);
  RecordProperty("balanceSheets", balanceSheets);
  std::printf(
      "[ InvariantSoak ] %d dialogues soaked, %zu records stored, %d balance sheets "
      "checked\n",
      dialogues, stores, balanceSheets);
}

}  // namespace
}  // namespace tallymore::testing
