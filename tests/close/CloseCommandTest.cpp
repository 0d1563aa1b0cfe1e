// Closing a year into a new ledger: on generated ledgers (all five types, several capital
// accounts, a full journal) the new ledger's balances, balance sheet and income statement are
// checked through the program's own reports and through hledger on the exports of both
// ledgers; the old ledger's files stay byte for byte; every refusal writes nothing.
#include "close/CloseCommand.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/AccountIndex.h"
#include "books/ExportRules.h"
#include "close/ClosePlan.h"
#include "close/Sample.h"
#include "storage/AuditLog.h"
#include "storage/LedgerFiles.h"
#include "support/ForwardingFileOps.h"
#include "support/ParseCents.h"
#include "support/TempDir.h"
#include "support/ToolTestSupport.h"
#include "support/YearLedger.h"

namespace tallymore::testing {
namespace {

// The fields of a CSV line without quotes (the reports' names hold no commas or quotes).
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == ',') {
      fields.emplace_back();
    } else if (c != '"' && c != '\r') {
      fields.back() += c;
    }
  }
  return fields;
}

std::vector<std::vector<std::string>> CsvRows(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(csv);
  for (std::string line; std::getline(in, line);) rows.push_back(Fields(line));
  return rows;
}

std::string Report(std::vector<std::string> words) {
  words.insert(words.begin(), "report");
  const ToolRun run = RunToolCommand(words);
  EXPECT_EQ(run.status, 0) << run.err;
  return run.out;
}

// Per account name: balances as hledger adds up the export.
std::map<std::string, Cents> HledgerBalances(const std::string& fileNumber) {
  const std::string file = "ledger" + fileNumber + ".journal";
  const ToolRun run =
      RunToolCommand({"export", "--format", "hledger", "--output", file, fileNumber});
  EXPECT_EQ(run.status, 0) << run.err;
  const ShellRun bal = Shell("hledger -f " + file + " balance --flat --no-total -O csv");
  EXPECT_EQ(bal.status, 0) << bal.out;
  std::map<std::string, Cents> balances;
  for (const auto& row : CsvRows(bal.out)) {
    if (row.size() == 2 && row[0] != "account") balances[row[0]] += ParseCents(row[1]);
  }
  return balances;
}

class CloseCommandTest : public ::testing::Test {
 protected:
  std::string Bytes(const std::string& fileNumber) {
    return ReadWholeFile(fileNumber) + "|" + ReadWholeFile(fileNumber + "A") + "|" +
           ReadWholeFile(fileNumber + "N");
  }
  bool AnyFileOf(const std::string& fileNumber) {
    return dir.Exists(fileNumber) || dir.Exists(fileNumber + "A") || dir.Exists(fileNumber + "N") ||
           dir.Exists(fileNumber + ".LOG");
  }

  TempDir dir;
};

class CloseGeneratedTest : public CloseCommandTest,
                           public ::testing::WithParamInterface<YearLedgerShape> {};

TEST_P(CloseGeneratedTest, TheNewLedgerCarriesTheBalanceSheetAndTheNetIncome) {
  const YearLedger old = MakeYearLedger(GetParam());
  WriteYearLedger("1", old);
  const std::string oldBytes = Bytes("1");
  // The first capital account takes the net income; with only one it need not be named.
  std::vector<std::string> words = {"close", "1", "2", "--date", "04/01/26"};
  if (GetParam().capitals > 1)
    words.insert(words.end(), {"--capital", old.accounts[0].accountNumber});
  const ToolRun close = RunToolCommand(words);
  ASSERT_EQ(close.status, 0) << close.err;
  EXPECT_TRUE(
      close.out.starts_with("Closed ledger 1 (" + old.company.companyName + ") into ledger 2"))
      << close.out;
  EXPECT_EQ(Bytes("1"), oldBytes);
  EXPECT_FALSE(dir.Exists("1.LOG"));

  // The same chart and company name; a journal of opening transactions only, counted in the
  // company record; nothing that check would list.
  EXPECT_EQ(ReadWholeFile("2A"), ReadWholeFile("1A"));
  const std::string journal = ReadWholeFile("2");
  const long opened = static_cast<long>(journal.size() / kRecordSize);
  EXPECT_EQ(ReadWholeFile("2N").substr(0, 44),
            StoreField(old.company.companyName, 40) + StoreField(" " + std::to_string(opened), 4));
  if (!GetParam().wideAmounts) {
    EXPECT_LE(opened, 99);
  }
  const ToolRun check = RunToolCommand({"check", "2"});
  EXPECT_EQ(check.status, 0) << check.out;

  // The balance sheet, figure for figure, but for the capital account, which holds the net
  // income, and the net income carried into capital, which is now zero.
  const auto oldStatements = CsvRows(Report({"statements", "1", "--format", "csv"}));
  const auto newStatements = CsvRows(Report({"statements", "2", "--format", "csv"}));
  ASSERT_EQ(oldStatements.size(), newStatements.size());
  Cents netIncome = 0;
  for (const auto& row : oldStatements) {
    if (row[2] == "NET INCOME") netIncome = ParseCents(row[4]);
  }
  const std::string capitalName = TrimmedText(old.accounts[0].accountName);
  for (std::size_t i = 1; i < oldStatements.size(); ++i) {
    const auto& was = oldStatements[i];
    const auto& is = newStatements[i];
    ASSERT_EQ(is.size(), 5u);
    EXPECT_EQ(is[2], was[2]);
    const Cents figure = ParseCents(is[3].empty() ? is[4] : is[3]);
    if (was[0] == "income statement") {
      EXPECT_EQ(figure, 0) << is[2];
    } else if (is[2] == capitalName) {
      EXPECT_EQ(figure, ParseCents(was[3]) + netIncome);
    } else if (is[2] == "NET INCOME TO RETAINED EARNINGS") {
      EXPECT_EQ(figure, 0);
    } else {
      EXPECT_EQ(is, was);
    }
  }

  // Every account's balance through the accounts summary: carried for assets, liabilities and
  // capital, zero for revenues and expenses.
  const auto oldSummary = CsvRows(Report({"summary", "1", "--format", "csv"}));
  const auto newSummary = CsvRows(Report({"summary", "2", "--format", "csv"}));
  ASSERT_EQ(oldSummary.size(), old.accounts.size() + 1);
  ASSERT_EQ(newSummary.size(), oldSummary.size());
  for (std::size_t n = 1; n <= old.accounts.size(); ++n) {
    const std::string& type = old.accounts[n - 1].accountType;
    const Cents was = ParseCents(oldSummary[n][4]);
    const Cents is = ParseCents(newSummary[n][4]);
    if (n == 1) {
      EXPECT_EQ(is, was - netIncome);  // debit minus credit: the income is a credit
    } else if (type == "R" || type == "E") {
      EXPECT_EQ(newSummary[n][2], "0.00");
      EXPECT_EQ(newSummary[n][3], "0.00");
    } else {
      EXPECT_EQ(is, was) << oldSummary[n][1];
    }
  }

  // hledger on the exports of both ledgers agrees.
  if (!HaveProgram("hledger")) GTEST_SKIP() << "hledger is not installed (scripts/install-deps)";
  const std::map<std::string, Cents> was = HledgerBalances("1");
  std::map<std::string, Cents> is = HledgerBalances("2");
  const std::string capital = HledgerAccountName(
      "Equity", AccountIndex(old.accounts[0].accountNumber), old.accounts[0].accountName);
  Cents income = 0;
  for (const auto& [name, cents] : was) {
    if (name.starts_with("Income:") || name.starts_with("Expenses:")) {
      income += cents;
      EXPECT_EQ(is[name], 0) << name;
    } else if (name != capital) {
      EXPECT_EQ(is[name], cents) << name;
    }
  }
  EXPECT_EQ(is[capital], was.count(capital) ? was.at(capital) + income : income);
  EXPECT_EQ(-income, netIncome);

  // A second close onto the new ledger is refused and changes nothing.
  const std::string newBytes = Bytes("2") + ReadWholeFile("2.LOG");
  const ToolRun again = RunToolCommand(words);
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err,
            "tallymore close: ledger 2 exists already (2 is there); close starts a new ledger and "
            "never writes over one\n");
  EXPECT_EQ(Bytes("2") + ReadWholeFile("2.LOG"), newBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, CloseGeneratedTest,
    ::testing::Values(YearLedgerShape{5, 30, 3, 400, false}, YearLedgerShape{6, 100, 5, 999, false},
                      YearLedgerShape{7, 12, 1, 999, false}, YearLedgerShape{8, 60, 2, 999, true}),
    [](const ::testing::TestParamInfo<YearLedgerShape>& info) { return ShapeName(info.param); });

TEST_F(CloseCommandTest, TheSampleClosesIntoCapitalAndItsLogSaysWhereFrom) {
  std::string error;
  ASSERT_TRUE(WriteSampleLedger(RealFileOps(), ".", error)) << error;
  const ToolRun close =
      RunToolCommand({"close", "1", "2", "--date", "04/01/26", "--capital", "30"});
  ASSERT_EQ(close.status, 0) << close.err;
  EXPECT_EQ(close.out,
            "Closed ledger 1 (HILLSIDE BICYCLE SHOP) into ledger 2: 20 accounts, 7 opening "
            "transactions dated 04/01/26.\n"
            "  10 CASH                     24013.00\n"
            "  12 INVENTORY                12668.00\n"
            "  13 PREPAID INSURANCE         1080.00\n"
            "  14 SHOP EQUIPMENT            4200.00\n"
            "  20 ACCOUNTS PAYABLE          9150.00\n"
            "  22 BANK LOAN                 9500.00\n"
            "  31 OWNER DRAWINGS           -2000.00\n"
            "Net income 311.00 goes to 30 OWNER CAPITAL: 25000.00 -> 25311.00.\n");
  // A debit balance is debited to its account, a credit balance credited.
  const std::string journal = ReadWholeFile("2");
  EXPECT_EQ(journal.substr(0, 42), "04/01/26OPENING BALANCE     24013.00  1030");
  EXPECT_EQ(journal.substr(4 * 128, 42), "04/01/26OPENING BALANCE     9150.00   3020");
  const ToolRun history = RunToolCommand({"history", "2"});
  EXPECT_EQ(history.status, 0);
  EXPECT_NE(history.out.find("  OPENED FROM LEDGER 1 BY THE CLOSE OF THE YEAR\n"
                             "  company file 2N, record 1\n"
                             "    company name      (zero bytes) -> \"HILLSIDE BICYCLE SHOP\"\n"
                             "    last transaction  (zero bytes) -> \" 7\"\n"),
            std::string::npos)
      << history.out;
}

// A balance wider than the ten characters of an amount is carried in parts.
TEST_F(CloseCommandTest, ABalanceTooWideForOneAmountIsCarriedInParts) {
  WriteLedgerFiles("1", {"BIG", " 3"}, {{"10", "CASH", "A"}, {"30", "CAPITAL", "C"}},
                   {{"01/02/26", "A", "9999999.99", "10", "30"},
                    {"01/02/26", "B", "9999999.99", "10", "30"},
                    {"01/02/26", "C", "0.02", "10", "30"}});
  const ToolRun close = RunToolCommand({"close", "1", "2"});
  ASSERT_EQ(close.status, 0) << close.err;
  const std::string journal = ReadWholeFile("2");
  ASSERT_EQ(journal.size(), 3 * kRecordSize);
  EXPECT_EQ(journal.substr(28, 14), "9999999.991030");
  EXPECT_EQ(journal.substr(128 + 28, 14), "9999999.991030");
  EXPECT_EQ(journal.substr(256 + 28, 14), "0.02      1030");
  const std::string today = journal.substr(0, 8);
  EXPECT_TRUE(std::regex_match(today, std::regex(R"(\d\d/\d\d/\d\d)"))) << today;
}

TEST_F(CloseCommandTest, RefusalsSayWhyAndWriteNothing) {
  struct Case {
    std::vector<AccountRecord> accounts;
    std::vector<JournalRecord> journal;
    std::vector<std::string> args;  // after "close 1 2"
    int status;
    std::string firstError;
  };
  const std::vector<AccountRecord> chart = {
      {"10", "CASH", "A"}, {"30", "CAPITAL", "C"}, {"31", "DRAWINGS", "C"}, {"40", "SALES", "R"}};
  const JournalRecord sale = {"01/02/26", "SALE", "100.00", "10", "40"};
  const Case cases[] = {
      {chart,
       {sale},
       {},
       1,
       "tallymore close: the chart has 2 capital accounts (type C): 30 CAPITAL, 31 DRAWINGS; "
       "name the one that takes the net income with --capital NUMBER"},
      {{{"10", "CASH", "A"}, {"40", "SALES", "R"}},
       {sale},
       {},
       1,
       "tallymore close: the chart has no capital account (type C) to take the net income"},
      {chart,
       {sale},
       {"--capital", "10"},
       1,
       "tallymore close: account 10 CASH has the type \"A\"; --capital must name a capital "
       "account (type C)"},
      {chart,
       {sale},
       {"--capital", "77"},
       1,
       "tallymore close: no account of the chart has the number 77"},
      {chart,
       {{"01/02/26", "X", "5.00", "98", "40"}},
       {"--capital", "30"},
       1,
       "tallymore close: account index 98 has the balance 5.00 but no account of the chart "
       "holds it"},
      {{{"10", "CASH", "A"}, {"10", "PETTY CASH", "A"}, {"30", "CAPITAL", "C"}, {"40", "S", "R"}},
       {sale},
       {},
       1,
       "tallymore close: account index 10 has the balance 100.00 but several accounts share "
       "it (sequence numbers 1, 2)"},
      {{{"10", "CASH", "x"}, {"30", "CAPITAL", "C"}, {"40", "SALES", "R"}},
       {sale},
       {},
       1,
       "tallymore close: account index 10 has the balance 100.00 but its account 10 CASH has "
       "the type \"x\", not A, L, C, R or E"},
      {chart,
       {{"01/02/26", "TYPO", "1E50", "10", "40"}},
       {"--capital", "30"},
       1,
       "tallymore close: the balance of account index 10 is too large to be carried to the "
       "cent (1.7D+38)"},
      {chart,
       {sale},
       {"--capital", "30", "--date", "13/45/26"},
       2,
       "tallymore close: --date needs a month/day/year date of at most 8 characters, such as "
       "04/01/26"},
      {chart,
       {sale},
       {"--capital", "30", "--date", "04/01/2026"},
       2,
       "tallymore close: --date needs a month/day/year date of at most 8 characters, such as "
       "04/01/26"},
      {chart,
       {sale},
       {"--capital", "CASH"},
       2,
       "tallymore close: --capital needs an account number, such as 30"},
      {chart, {sale}, {"3"}, 2, "tallymore close: only OLD and NEW may be given"},
      {chart, {sale}, {"--colour"}, 2, "tallymore close: unknown option --colour"},
  };
  for (const Case& c : cases) {
    WriteLedgerFiles("1", {"CO", " 1"}, c.accounts, c.journal);
    const std::string before = Bytes("1");
    std::vector<std::string> words = {"close", "1", "2"};
    words.insert(words.end(), c.args.begin(), c.args.end());
    const ToolRun run = RunToolCommand(words);
    EXPECT_EQ(run.status, c.status) << c.firstError;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.firstError);
    EXPECT_FALSE(AnyFileOf("2")) << c.firstError;
    EXPECT_EQ(Bytes("1"), before);
  }
  // The hint to check names the ledger when its records are at fault.
  WriteLedgerFiles("1", {"CO", " 1"}, chart, {{"01/02/26", "X", "5.00", "98", "40"}});
  EXPECT_TRUE(RunToolCommand({"close", "1", "2", "--capital", "30"})
                  .err.ends_with("tallymore close: nothing written; tallymore check 1 lists the "
                                 "records the reports take silently\n"));
  EXPECT_EQ(RunToolCommand({"close", "5", "2"}).err,
            "tallymore close: ledger file 5 does not exist\n"
            "tallymore close: ledger file 5A does not exist\n"
            "tallymore close: ledger file 5N does not exist\n"
            "tallymore close: nothing written\n");
  EXPECT_EQ(RunToolCommand({"close", "1", "../2"}).status, 1);
  EXPECT_EQ(RunToolCommand({"close", "--help"}).out, HelpOf("close"));
}

// File numbers are shown as their files are named (UTF-8, as typed), stored texts with their
// control bytes escaped, and a name of accented letters whole however long it is.
TEST_F(CloseCommandTest, NamesAreShownAsTypedAndControlBytesEscaped) {
  const std::string e = "\xC3\x89";  // É in UTF-8; code page 437 holds it as 0x90
  const std::string cafe = "CAF" + e, ete = e + "T" + e;
  WriteLedgerFiles(
      cafe, {"CAF\x90 CO", " 2"},
      {{"10", "CASH\tBOX", "A"}, {"11", std::string(20, '\x90'), "A"}, {"30", "CAPITAL", "C"}},
      {{"01/02/26", "IN", "100.00", "10", "30"}, {"01/02/26", "IN", "50.00", "11", "30"}});
  ToolRun run = RunToolCommand({"close", cafe, ete, "--date", "04/01/26"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::string accented;
  for (int i = 0; i < 20; ++i) accented += e;
  EXPECT_EQ(run.out, "Closed ledger " + cafe + " (" + cafe + " CO) into ledger " + ete +
                         ": 3 accounts, 2 opening transactions dated 04/01/26.\n"
                         "  10 CASH\\x09BOX                100.00\n"
                         "  11 " +
                         accented +
                         "        50.00\n"
                         "Net income 0.00 goes to 30 CAPITAL: 150.00 -> 150.00.\n");
  run = RunToolCommand({"close", cafe, ete});
  EXPECT_EQ(run.err, "tallymore close: ledger " + ete + " exists already (" + ete +
                         " is there); close starts a new ledger and never writes over one\n");
  WriteLedgerFiles("7", {"CO", " 1"}, {{"10", "CASH", "A"}, {"30", "CAPITAL", "C"}},
                   {{"01/02/26", "IN", "100.00", "10", "30"}});
  EXPECT_TRUE(RunToolCommand({"close", "7", "8", "--date", "04/01/26"})
                  .out.starts_with("Closed ledger 7 (CO) into ledger 8: 2 accounts, 1 opening "
                                   "transaction dated 04/01/26.\n"));
}

TEST_F(CloseCommandTest, ALedgerInUseByARunIsNotClosed) {
  std::string error;
  ASSERT_TRUE(WriteSampleLedger(RealFileOps(), ".", error)) << error;
  LedgerFiles run;
  run.Open("1");  // a run of the program holds the ledger
  const ToolRun close = RunToolCommand({"close", "1", "2", "--capital", "30"});
  EXPECT_EQ(close.status, 1);
  EXPECT_EQ(close.err,
            "tallymore close: ledger 1 is in use by a run of tallymore; close the year when that "
            "run has ended\n");
  EXPECT_FALSE(AnyFileOf("2"));
  run.Close();
}

// A write that fails part-way leaves no half ledger behind, and the message names the file
// as the user knows it. The files are written in the order they are named: the log first,
// the journal last.
class FailingWrites : public ForwardingFileOps {
 public:
  explicit FailingWrites(int failing) : failing_(failing) {}
  int Open(const std::string& path, int flags, mode_t mode) override {
    const int fd = ForwardingFileOps::Open(path, flags, mode);
    if (fd >= 0 && (flags & O_CREAT) != 0 && ++created_ == failing_) failingFd_ = fd;
    return fd;
  }
  ssize_t Write(int fd, const void* buffer, size_t count) override {
    if (fd == failingFd_) {
      errno = ENOSPC;
      return -1;
    }
    return ForwardingFileOps::Write(fd, buffer, count);
  }
  int Close(int fd) override {
    if (fd == failingFd_) failingFd_ = -1;
    return ForwardingFileOps::Close(fd);
  }

 private:
  int failing_;
  int created_ = 0;
  int failingFd_ = -1;
};

TEST_F(CloseCommandTest, AFailedWriteLeavesNothingOfTheNewLedger) {
  std::string error;
  ASSERT_TRUE(WriteSampleLedger(RealFileOps(), ".", error)) << error;
  const std::string before = Bytes("1");
  const char* names[] = {"2.LOG", "2A", "2N", "2"};
  for (int n = 1; n <= 4; ++n) {
    const char* name = names[n - 1];
    FailingWrites ops(n);
    const ToolRun run = RunToolCommand({"close", "1", "2", "--capital", "30"}, ops);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, std::string("tallymore close: cannot write ") + name +
                           ": No space left on device; nothing is left of ledger 2\n");
    EXPECT_FALSE(AnyFileOf("2")) << name;
  }
  EXPECT_EQ(Bytes("1"), before);
}

// A file that appears under one of NEW's names while close writes it (a run of the program
// that opens ledger 2 meanwhile creates its journal) is never written over: the close fails
// and removes what it made, and that file stays as it was.
class AppearingFile : public ForwardingFileOps {
 public:
  explicit AppearingFile(std::string name) : name_(std::move(name)) {}
  int RenameNoReplace(const std::string& from, const std::string& to) override {
    if (to == name_) WriteWholeFile(to, "THEIRS");
    return ForwardingFileOps::RenameNoReplace(from, to);
  }

 private:
  std::string name_;
};

TEST_F(CloseCommandTest, AFileThatAppearsMeanwhileIsNeverWrittenOver) {
  std::string error;
  ASSERT_TRUE(WriteSampleLedger(RealFileOps(), ".", error)) << error;
  for (const char* name : {"2.LOG", "2A", "2N", "2"}) {
    SCOPED_TRACE(name);
    AppearingFile ops(name);
    const ToolRun run = RunToolCommand({"close", "1", "2", "--capital", "30"}, ops);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, std::string("tallymore close: cannot create ") + name +
                           ": File exists; nothing is left of ledger 2\n");
    EXPECT_EQ(ReadWholeFile(name), "THEIRS");
    std::remove(name);
    EXPECT_FALSE(AnyFileOf("2"));
    for (const auto& entry : std::filesystem::directory_iterator("."))
      EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
  }
}

// The journal holds 999 transactions: balances that need 1000 opening transactions or more
// are refused, however many accounts they are spread over. A balance of 9999999990.00 is 1000
// parts of 9999999.99.
TEST_F(CloseCommandTest, OpeningTransactionsBeyondWhatTheJournalHoldsAreRefused) {
  const std::vector<AccountRecord> chart = {
      {"10", "CASH", "A"}, {"11", "BANK", "A"}, {"30", "CAPITAL", "C"}};
  struct Case {
    std::vector<JournalRecord> journal;
    long opening;  // the opening transactions the balances need
  } cases[] = {
      {{{"01/02/26", "IN", "9989999990", "10", "30"}, {"01/02/26", "IN", "0.01", "10", "30"}}, 999},
      {{{"01/02/26", "IN", "9999999990", "10", "30"}}, 1000},
      {{{"01/02/26", "IN", "9989999990", "10", "30"},
        {"01/02/26", "IN", "0.01", "10", "30"},
        {"01/02/26", "IN", "0.01", "11", "30"}},
       1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opening);
    WriteLedgerFiles("1", {"CO", " 1"}, chart, c.journal);
    const ToolRun run = RunToolCommand({"close", "1", "2", "--date", "04/01/26"});
    if (c.opening < 1000) {
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(ReadWholeFile("2").size(), static_cast<std::size_t>(c.opening) * kRecordSize);
      EXPECT_EQ(ReadWholeFile("2N").substr(40, 4), " 999");
      EXPECT_EQ(RunToolCommand({"check", "2"}).status, 0);
      for (const char* name : {"2", "2A", "2N", "2.LOG"}) std::remove(name);
      continue;
    }
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "tallymore close: the balances need 1000 opening transactions, more than the 999 a "
              "journal holds\n"
              "tallymore close: nothing written\n");
    EXPECT_FALSE(AnyFileOf("2"));
  }
}

}  // namespace
}  // namespace tallymore::testing
