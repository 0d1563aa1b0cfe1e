// Importing a statement into the sample ledger: rows stored as the journal's transactions
// (sides, dates, amounts, accounts in every form, descriptions cut and transliterated), a
// statement imported twice or overlapping stored once, refusals that write nothing, the
// lock, the journal's limit, one flush for the whole import, and an import cut off part way
// that the next one completes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "bank/ImportCommand.h"
#include "bank/ImportPlan.h"
#include "close/Sample.h"
#include "storage/AuditLog.h"
#include "storage/LedgerFiles.h"
#include "support/ForwardingFileOps.h"
#include "support/TempDir.h"
#include "support/ToolTestSupport.h"

namespace tallymore::testing {
namespace {

// The sign of cents picks the sides: zero or more debits account1 and credits account2, less than
// zero does the reverse. The line is the one messages and the audit log quote, so tests leave gaps
// in it on purpose.
StatementRow Row(long line, int year, int month, int day, const std::string& description,
                 long long cents, const std::string& account2, const std::string& account1 = "10") {
  StatementRow row;
  row.line = line;
  row.date = {year, month, day};
  row.description = description;
  row.cents = cents;
  row.account1 = account1;
  row.account2 = account2;
  return row;
}

Statement Of(std::vector<StatementRow> rows) {
  Statement s;
  s.rows = std::move(rows);
  return s;
}

// The status starts at -1, a value no test expects, so a result never filled in cannot pass for
// success.
struct Result {
  int status = -1;
  std::string out, err;
};

// Decodes every whole record in the file, whatever the count in 1N says, so records left by an
// import that was cut off show up too. A partial record at the end is passed over. Transaction n
// is at index n - 1.
std::vector<JournalRecord> Journal() {
  const std::string bytes = ReadWholeFile("1");
  std::vector<JournalRecord> records;
  for (std::size_t at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize) {
    RecordBytes r;
    std::copy_n(bytes.begin() + static_cast<long>(at), kRecordSize, r.begin());
    records.push_back(JournalRecord::Decode(r));
  }
  return records;
}

// The stored transaction count as its raw four characters: a leading blank, the digits, then
// blanks to fill. 65 reads " 65 " and 999 reads " 999", so the expected texts must keep their
// blanks.
std::string Count() { return ReadWholeFile("1N").substr(40, 4); }

// Each test starts from a new sample ledger of 60 transactions, so the first row stored becomes
// transaction 61.
class ImportStatementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(WriteSampleLedger(RealFileOps(), dir.path(), error)) << error;
  }
  // Calls the import below the command line, with rows built in memory, so no CSV or rules file is
  // needed. Passing other FileOps lets a test count or break the writes.
  Result Import(const Statement& statement, bool dryRun = false, FileOps& ops = RealFileOps()) {
    std::ostringstream out, err;
    Result r;
    r.status = ImportStatement(ops, "1", statement, {"bank.csv", dryRun}, out, err, "import: ");
    r.out = out.str();
    r.err = err.str();
    return r;
  }
  // The ledger's files joined into one text, the audit log among them. Equal texts before and
  // after show that an import neither stored nor logged a thing.
  std::string Bytes() {
    return ReadWholeFile("1") + "|" + ReadWholeFile("1A") + "|" + ReadWholeFile("1N") + "|" +
           ReadWholeFile("1.LOG");
  }
  TempDir dir;
};

TEST_F(ImportStatementTest, EachRowIsOneTransactionAfterTheLastStored) {
  // The last two rows sit where the two-digit year turns over: 69 is stored for 2069 and 70 for
  // 1970. 999999999 cents is 9999999.99, which fills the 10-character amount field exactly.
  const Statement s = Of({
      Row(2, 2026, 4, 1, "Card payment", -4550, "53"),
      Row(3, 2026, 4, 2, "Customer transfer", 120000, "bicycle sales"),
      Row(5, 2026, 4, 3, "A description longer than twenty", -100, "Expenses:56 BANK INTEREST"),
      Row(6, 2069, 12, 31, "Far ahead", 999999999, "Liabilities:22 BANK LOAN", "cash"),
      Row(7, 1970, 1, 1, "Long ago", 0, "41"),
  });
  const Result r = Import(s);
  ASSERT_EQ(r.status, 0) << r.err;
  // Only the first line is compared here, since notes about single rows may follow it.
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
            "Imported 5 transactions into ledger 1 from bank.csv: transactions 61 to 65.");
  EXPECT_NE(r.out.find("line 5: description cut to 20 characters: \"A description longer than "
                       "twenty\""),
            std::string::npos)
      << r.out;
  const std::vector<JournalRecord> j = Journal();
  ASSERT_EQ(j.size(), 65u);
  // Takes the transaction's number, counted from 1. StoreField brings the expected text to the
  // field's width, as the journal holds it.
  const auto expect = [&j](std::size_t n, const char* date, const char* description,
                           const char* amount, const char* debit, const char* credit) {
    const JournalRecord& r = j[n - 1];
    EXPECT_EQ(r.date, date) << n;
    EXPECT_EQ(r.description, StoreField(description, 20)) << n;
    EXPECT_EQ(r.amount, StoreField(amount, 10)) << n;
    EXPECT_EQ(r.debitAccount, debit) << n;
    EXPECT_EQ(r.creditAccount, credit) << n;
  };
  // -4550 cents is money leaving the bank: account2 (53) is debited, account1 (10) credited, and
  // the amount is stored without its sign. The next row is positive and has the sides the other
  // way round.
  expect(61, "04/01/26", "Card payment", "45.50", "53", "10");
  expect(62, "04/02/26", "Customer transfer", "1200.00", "10", "40");
  expect(63, "04/03/26", "A description longer", "1.00", "56", "10");
  expect(64, "12/31/69", "Far ahead", "9999999.99", "10", "22");
  expect(65, "01/01/70", "Long ago", "0.00", "10", "41");
  // An amount of zero counts as money received, so account1 is the debit side.
  EXPECT_EQ(Count(), " 65 ");
  // The audit log names the file and its lines.
  const std::string log = ReadWholeFile("1.LOG");
  EXPECT_NE(log.find("IMPORT OF bank.csv: TRANSACTIONS 61 TO 65 FROM LINES 2-3, 5-7"),
            std::string::npos)
      << log;
  // check finds nothing the reports would take silently.
  const ToolRun check = RunToolCommand({"check", "1"});
  EXPECT_EQ(check.status, 0) << check.out << check.err;
}

// Rows are matched against the journal by number of copies and not by mere presence. Without that,
// the second of two equal fares would be lost, or a repeated import would store it again.
TEST_F(ImportStatementTest, TwiceIsOnceAndNothingIsMissed) {
  // Two bus fares of one day are two transactions.
  const Statement first =
      Of({Row(2, 2026, 4, 1, "Bus", -250, "53"), Row(3, 2026, 4, 1, "Bus", -250, "53"),
          Row(4, 2026, 4, 2, "Rent", -180000, "51")});
  ASSERT_EQ(Import(first).status, 0);
  EXPECT_EQ(Journal().size(), 63u);
  const std::string stored = Bytes();
  const Result again = Import(first);
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_NE(again.out.find("Already in the journal, skipped: 3 rows, lines 2-4"), std::string::npos)
      << again.out;
  // An import that finds nothing new leaves the audit log alone as well.
  EXPECT_EQ(Bytes(), stored);
  // An overlapping statement with a third fare, a late-posted row dated before the last one
  // and a new day: only those three are new.
  const Statement next =
      Of({Row(2, 2026, 3, 30, "Late", -999, "53"), Row(3, 2026, 4, 1, "Bus", -250, "53"),
          Row(4, 2026, 4, 1, "Bus", -250, "53"), Row(5, 2026, 4, 1, "Bus", -250, "53"),
          Row(6, 2026, 4, 2, "Rent", -180000, "51"), Row(7, 2026, 4, 3, "Sale", 5000, "40")});
  const Result r = Import(next);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("skipped: 3 rows, lines 3-4, 6"), std::string::npos) << r.out;
  const std::vector<JournalRecord> j = Journal();
  ASSERT_EQ(j.size(), 66u);
  // The late row is added at the end though its date is earlier than that of transaction 63: the
  // journal keeps the order of storing, not of dates.
  EXPECT_EQ(j[63].date, "03/30/26");
  EXPECT_EQ(j[64].description, StoreField("Bus", 20));
  EXPECT_EQ(j[65].description, StoreField("Sale", 20));
  EXPECT_EQ(Count(), " 66 ");
  // A row matching a transaction typed by hand (the sample's rent of January) is there.
  const Result typed = Import(Of({Row(9, 2026, 1, 5, "JANUARY RENT", -180000, "RENT")}));
  EXPECT_EQ(typed.status, 0);
  EXPECT_NE(typed.out.find("Nothing to import"), std::string::npos) << typed.out;
}

// One bad row stops the whole statement, good rows included, and the user sees all the faults in
// one run instead of one per attempt.
TEST_F(ImportStatementTest, AnyRefusedRowWritesNothingAndEveryOneIsListed) {
  const std::string before = Bytes();
  Statement s = Of({
      Row(2, 1899, 12, 31, "Too old", -100, "53"),
      Row(3, 2100, 1, 1, "Too new", -100, "53"),
      Row(4, 2026, 4, 1, "Too wide", 1000000000, "40"),
      Row(5, 2026, 4, 1, "No account2", -100, ""),
      Row(6, 2026, 4, 1, "Unknown", -100, "income:unknown"),
      Row(7, 2026, 4, 1, "Bank unknown", -100, "53", "99"),
      Row(8, 2026, 4, 1, "Fine", -100, "53"),
      Row(9, 2026, 4, 1, "Fine", -100, "53"),
      Row(11, 2026, 4, 1, "Credit", 100, "53"),
  });
  // The rows share one currency except the last, so only the last is at fault for it. A currency
  // that is the same throughout is accepted, as the next test shows.
  for (StatementRow& row : s.rows) row.currency = "$";
  s.rows.back().currency = "CR";
  // A row already refused when the statement was read arrives here and not in rows. It must be
  // reported and counted with those the import refuses itself: seven from rows and this one make
  // the 8 of the final message.
  s.refused.push_back({10, "the amount \"12.345\" has a digit past the cents"});
  const Result r = Import(s);
  EXPECT_EQ(r.status, 1);
  for (const char* line : {
           "import: bank.csv line 2: the date 1899-12-31 is not one MM/DD/YY reads back",
           "import: bank.csv line 3: the date 2100-01-01",
           "import: bank.csv line 4: the amount 10000000.00 does not fit the journal's "
           "10-character amount field",
           "import: bank.csv line 5: no rule gives the row an account2",
           "import: bank.csv line 6: account2 \"income:unknown\" is no account of the chart",
           "import: bank.csv line 7: account1 \"99\" is no account of the chart",
           "import: bank.csv line 10: the amount \"12.345\" has a digit past the cents",
           "import: bank.csv line 11: the amount carries the currency \"CR\", the other rows "
           "\"$\"",
           "import: nothing written: 8 rows refused",
       })
    EXPECT_NE(r.err.find(line), std::string::npos) << line << "\n" << r.err;
  // The good row must not be named among the refused.
  EXPECT_EQ(r.err.find("line 8:"), std::string::npos);
  EXPECT_EQ(Bytes(), before);
  // A dry run meets the same refusals and returns the same status, so it can be trusted to predict
  // the real import.
  EXPECT_EQ(Import(s, true).status, 1);
}

TEST_F(ImportStatementTest, ACurrencyOnEveryRowIsDropped) {
  Statement s = Of({Row(2, 2026, 4, 1, "A", -100, "53"), Row(3, 2026, 4, 2, "B", 200, "40")});
  for (StatementRow& row : s.rows) row.currency = "EUR";
  const Result r = Import(s);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("The currency \"EUR\" of every amount is dropped."), std::string::npos);
  // Index 61 is transaction 62, the row of 200 cents: the amount is stored as 2.00 with no trace
  // of EUR.
  EXPECT_EQ(Journal()[61].amount, StoreField("2.00", 10));
}

TEST_F(ImportStatementTest, CharactersCodePage437LacksAreWrittenAsTheirNearest) {
  const Result r = Import(
      Of({Row(2, 2026, 4, 1, "Café Ève €5", -100, "53"), Row(3, 2026, 4, 1, "Plain", -200, "53")}));
  ASSERT_EQ(r.status, 0) << r.err;
  // é is in the code page and stays; È and € are not.
  EXPECT_EQ(Journal()[60].description, StoreField("Caf\x82 Eve EUR5", 20));
  EXPECT_NE(r.out.find("line 2: characters code page 437 lacks written as their nearest: "
                       "\"Café Eve EUR5\""),
            std::string::npos)
      << r.out;
  // A row that needs no replacement gets no note.
  EXPECT_EQ(r.out.find("line 3:"), std::string::npos) << r.out;
}

// The second row equals the sample's January rent, so one run shows both the listing of a new row
// and the note of a skipped one. The output is compared whole, column blanks included.
TEST_F(ImportStatementTest, DryRunListsWhatWouldBeStoredAndWritesNothing) {
  const std::string before = Bytes();
  const Result r = Import(Of({Row(2, 2026, 4, 1, "Card payment", -4550, "53"),
                              Row(3, 2026, 1, 5, "JANUARY RENT", -180000, "51")}),
                          true);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "Would import 1 transaction into ledger 1 from bank.csv:\n"
            "NUMBR   DATE    TRANSACTION            AMOUNT     DEBIT   CREDIT\n"
            " 61    04/01/26 Card payment             45.50     53       10\n"
            "Already in the journal, skipped: 1 row, line 3\n"
            "Nothing written (--dry-run).\n");
  EXPECT_EQ(Bytes(), before);
}

// 60 stored and 940 new make 1000, one past the limit. The import is refused as a whole rather
// than filling the journal up to 999. With one row fewer it fits exactly.
TEST_F(ImportStatementTest, TheJournalsLimitAndTheLockStopIt) {
  std::vector<StatementRow> many;
  // Each row has its own amount, so no two are equal.
  for (long i = 0; i < 940; ++i) many.push_back(Row(i + 2, 2026, 5, 1, "Fee", -(i + 1), "56"));
  const std::string before = Bytes();
  const Result over = Import(Of(many));
  EXPECT_EQ(over.status, 1);
  EXPECT_NE(over.err.find("the journal holds 60 transactions and 940 more would pass the 999"),
            std::string::npos)
      << over.err;
  EXPECT_EQ(Bytes(), before);
  many.pop_back();
  ASSERT_EQ(Import(Of(many)).status, 0);
  EXPECT_EQ(Count(), " 999");
  {
    // A second holder in the same process is enough to block the import. The journal is full by
    // now as well, yet the message expected is the one about the ledger being in use.
    LedgerFiles other;
    ASSERT_TRUE(other.Claim("1"));
    const Result held = Import(Of({Row(2, 2026, 6, 1, "Fee", -1, "56")}));
    EXPECT_EQ(held.status, 1);
    EXPECT_NE(held.err.find("ledger 1 is in use by a run of tallymore"), std::string::npos);
  }
}

// Counts the flushes of the journal; fails the write of journal record `failAt` when set.
class JournalWatch : public ForwardingFileOps {
 public:
  long flushes = 0;
  // Record numbers count from 1; 0 lets all writes through.
  long failAt = 0;
  int FSync(int fd) override {
    // Flushes of the ledger's other files are passed on but not counted.
    if (NameOf(fd) == "1") ++flushes;
    return ForwardingFileOps::FSync(fd);
  }
  ssize_t PWrite(int fd, const void* buffer, size_t count, off_t offset) override {
    // A record is 128 bytes, so record 131 starts at byte 130 * 128 = 16640. The match is on the
    // exact offset of the call: it takes effect only when a write begins at that record, so it
    // depends on how the import divides its writes.
    if (failAt > 0 && NameOf(fd) == "1" && offset == (failAt - 1) * 128) {
      // Half the record reaches the file, then the disk is full.
      ForwardingFileOps::PWrite(fd, buffer, count / 2, offset);
      // Returns a short count and not -1, as a write does when only part of the data fits. The
      // caller has to compare the count with what it asked for to notice.
      return static_cast<ssize_t>(count / 2);
    }
    return ForwardingFileOps::PWrite(fd, buffer, count, offset);
  }
};

// The first import brings the journal from 60 to 110 transactions with one flush for its 50
// records. The second is broken off part way, and the third repeats it to finish the work.
TEST_F(ImportStatementTest, OneFlushForTheWholeImportAndACutOffImportIsCompletedOnce) {
  std::vector<StatementRow> rows;
  for (long i = 0; i < 50; ++i) rows.push_back(Row(i + 2, 2026, 5, 1, "Fee", -(i + 1), "56"));
  {
    JournalWatch ops;
    ASSERT_EQ(Import(Of(rows), false, ops).status, 0);
    EXPECT_EQ(ops.flushes, 1);
  }
  // Cut off at the 21st new record: 20 whole ones stay, uncounted.
  std::vector<StatementRow> more;
  // The June date keeps these rows from matching the May ones, which have the same amounts and
  // accounts.
  for (long i = 0; i < 50; ++i) more.push_back(Row(i + 2, 2026, 6, 1, "Fee", -(i + 1), "56"));
  JournalWatch failing;
  // 110 records are stored already, so the 21st new one is record 131.
  failing.failAt = 110 + 21;
  const Result cut = Import(Of(more), false, failing);
  EXPECT_EQ(cut.status, 1);
  EXPECT_NE(cut.err.find("CANNOT WRITE LEDGER FILE 1: short write"), std::string::npos) << cut.err;
  // 64 bytes of record 131 had reached the file, but its size is again a whole number of records:
  // the import cuts the half record off. Left there, it would put a broken record at the end of
  // the journal.
  EXPECT_EQ(ReadWholeFile("1").size(), 130u * kRecordSize);
  // The count still says 110 though 130 records are in the file, so it is raised only after the
  // records are written. An interrupted import therefore leaves extra records but never a count
  // that promises missing ones.
  EXPECT_EQ(Count(), " 110");
  const Result rest = Import(Of(more));
  ASSERT_EQ(rest.status, 0) << rest.err;
  EXPECT_NE(rest.out.find("transactions 131 to 160"), std::string::npos) << rest.out;
  EXPECT_NE(rest.out.find("skipped: 20 rows, lines 2-21"), std::string::npos) << rest.out;
  EXPECT_EQ(Journal().size(), 160u);
  EXPECT_EQ(Count(), " 160");
}

// Status 2 is for a call that cannot be carried out, apart from status 1, which the tests above
// expect when rows are refused or the ledger is in use.
TEST(ImportCommandTest, AWrongCallAndAMissingFileExitTwo) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(WriteSampleLedger(RealFileOps(), dir.path(), error)) << error;
  // The statement exists but no rules file stands beside it. With no --rules given, the command
  // looks for the statement's name with ".rules" added.
  dir.Write("bank.csv", "Date,Amount\n");
  const ToolRun noRules = RunToolCommand({"import", "1", "bank.csv"});
  EXPECT_EQ(noRules.status, 2);
  EXPECT_NE(noRules.err.find("the rules file bank.csv.rules cannot be read"), std::string::npos)
      << noRules.err;
  EXPECT_EQ(RunToolCommand({"import", "1", "none.csv", "--rules", "bank.csv"}).status, 2);
  EXPECT_EQ(RunToolCommand({"import", "1", "bank.csv", "--fast"}).status, 2);
  EXPECT_EQ(RunToolCommand({"import", "1"}).status, 2);
  EXPECT_EQ(RunToolCommand({"reconcile", "1", "10"}).status, 2);
  EXPECT_EQ(RunToolCommand({"reconcile", "1", "10", "bank.csv", "--from", "13/01/26"}).status, 2);
  EXPECT_EQ(
      RunToolCommand({"reconcile", "1", "10", "bank.csv", "--closing-balance", "1.234"}).status, 2);
  EXPECT_EQ(RunToolCommand({"reconcile", "1", "10", "bank.csv", "--format", "pdf"}).status, 2);
}

}  // namespace
}  // namespace tallymore::testing

namespace tallymore::testing {
namespace {

// The README's worked example: the sample ledger and the March statement of doc/examples.
TEST(BankExampleTest, ReconcileImportAndReconcileAgain) {
  // Runs the commands in the order a user would: the first reconcile finds two rows missing, the
  // import stores them, a second import finds nothing to do, and the last reconcile agrees.
  TempDir dir;
  std::string error;
  ASSERT_TRUE(WriteSampleLedger(RealFileOps(), dir.path(), error)) << error;
  const std::string examples = std::string(TALLYMORE_TEST_DATA) + "/../../doc/examples/";
  for (const char* name : {"bank-march.csv", "bank-march.csv.rules"})
    WriteWholeFile(name, ReadWholeFile(examples + name));
  const ToolRun before = RunToolCommand({"reconcile", "1", "10", "bank-march.csv"});
  // Status 1 here reports that books and statement differ; the command itself ran.
  EXPECT_EQ(before.status, 1) << before.err;
  EXPECT_NE(before.out.find("Missing from the books: 2 rows\n"), std::string::npos) << before.out;
  const ToolRun import = RunToolCommand({"import", "1", "bank-march.csv"});
  ASSERT_EQ(import.status, 0) << import.err;
  EXPECT_NE(import.out.find("transactions 61 to 62."), std::string::npos) << import.out;
  const ToolRun again = RunToolCommand({"import", "1", "bank-march.csv"});
  EXPECT_EQ(again.status, 0);
  EXPECT_NE(again.out.find("Nothing to import"), std::string::npos) << again.out;
  // The account is given by its name this time; "cash" is account 10, as in the first reconcile.
  const ToolRun after =
      RunToolCommand({"reconcile", "1", "cash", "bank-march.csv", "--format", "csv"});
  EXPECT_EQ(after.status, 0) << after.out;
  // Transaction 59 is in the books but not on the statement. It is listed as outstanding and the
  // status is still 0, unlike rows missing from the books, which gave 1 above.
  EXPECT_NE(after.out.find("outstanding,59,03/27/26,WAGES 2ND HALF MAR,-1350.00\r\n"),
            std::string::npos)
      << after.out;
  const ToolRun history = RunToolCommand({"history", "1"});
  EXPECT_NE(history.out.find("IMPORT OF bank-march.csv: TRANSACTIONS 61 TO 62 FROM LINES 8, 13"),
            std::string::npos)
      << history.out;
}

}  // namespace
}  // namespace tallymore::testing
