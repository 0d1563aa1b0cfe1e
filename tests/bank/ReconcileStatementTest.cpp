// Reconciling an account of the sample ledger against statements built here: rows matched
// within five days (nearest first, each transaction once), missing rows and outstanding
// transactions, the difference split and the exit status, a liability's turned figures, the
// CSV form with its formula-safe cells, and nothing written.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "bank/ReconcileCommand.h"
#include "close/Sample.h"
#include "support/TempDir.h"
#include "support/ToolTestSupport.h"

namespace tallymore::testing {
namespace {

StatementRow Row(long line, int month, int day, const std::string& description, long long cents,
                 std::optional<long long> balance = std::nullopt) {
  StatementRow row;
  row.line = line;
  row.date = {2026, month, day};
  row.description = description;
  row.cents = cents;
  row.account1 = "10";
  row.account2 = "53";
  row.balanceCents = balance;
  return row;
}

struct Result {
  int status = -1;
  std::string out, err;
};

class ReconcileStatementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(WriteSampleLedger(RealFileOps(), dir.path(), error)) << error;
    before = Bytes();
  }
  void TearDown() override { EXPECT_EQ(Bytes(), before); }
  std::string Bytes() {
    return ReadWholeFile("1") + "|" + ReadWholeFile("1A") + "|" + ReadWholeFile("1N") + "|" +
           ReadWholeFile("1.LOG");
  }
  Result Reconcile(const std::string& account, std::vector<StatementRow> rows,
                   ReconcileOptions options = {}, bool csv = false) {
    Statement s;
    s.rows = std::move(rows);
    ReconcileCall call;
    call.fileNumber = "1";
    call.account = account;
    call.csvPath = "bank.csv";
    call.options = options;
    call.csv = csv;
    std::ostringstream out, err;
    Result r;
    r.status = ReconcileStatement(RealFileOps(), "1", s, call, out, err, "reconcile: ");
    r.out = out.str();
    r.err = err.str();
    return r;
  }
  TempDir dir;
  std::string before;
};

// The sample's cash postings of January 2 to 15, most a day or three later at the bank;
// WAGES of 01/15 is not on the statement.
std::vector<StatementRow> January(long long lastBalance) {
  return {Row(2, 1, 2, "Owner", 2500000),     Row(3, 1, 3, "Loan", 1000000),
          Row(4, 1, 5, "Tools", -420000),     Row(5, 1, 6, "Rent", -180000),
          Row(6, 1, 8, "Insurance", -144000), Row(7, 1, 8, "Sales", 315000),
          Row(8, 1, 10, "Bank fee", -1500),   Row(9, 1, 12, "Repairs", 42000),
          Row(10, 1, 13, "Advert", -25000),   Row(11, 1, 15, "Sales 2", 278000, lastBalance)};
}

TEST_F(ReconcileStatementTest, MissingRowsAndOutstandingTransactionsExplainTheDifference) {
  const Result r = Reconcile("CASH", January(3364500));
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.out,
            "Account 10 CASH of ledger 1 against bank.csv, 01/02/26 through 01/15/26\n"
            "  Closing balance of the statement                    33645.00\n"
            "  Book balance through 01/15/26                       32310.00\n"
            "Missing from the books: 1 row\n"
            "  line 8     01/10/26  Bank fee                         -15.00\n"
            "  added by: tallymore import 1 bank.csv\n"
            "Outstanding in the books: 1 transaction\n"
            "  transaction 13  01/15/26  WAGES 1ST HALF JAN        -1350.00\n"
            "Difference, statement less books                       1335.00\n"
            "  explained by the missing rows                         -15.00\n"
            "  explained by the outstanding transactions            1350.00\n"
            "  unexplained                                             0.00\n"
            "The account does not reconcile.\n");
  // Without the fee, and with the balance the bank then shows, it reconciles; outstanding
  // transactions alone do not stop it.
  std::vector<StatementRow> rows = January(3366000);
  rows.erase(rows.begin() + 6);
  const Result ok = Reconcile("Assets:10 CASH", rows);
  EXPECT_EQ(ok.status, 0) << ok.out;
  EXPECT_NE(ok.out.find("The account reconciles."), std::string::npos) << ok.out;
  // A closing balance given that the books do not explain.
  const Result off = Reconcile("10", rows, {std::nullopt, std::nullopt, 3366001});
  EXPECT_EQ(off.status, 1);
  EXPECT_NE(off.out.find("  unexplained                                             0.01\n"),
            std::string::npos)
      << off.out;
  // No balance known: the rows decide alone.
  std::vector<StatementRow> noBalance = rows;
  noBalance.back().balanceCents.reset();
  EXPECT_EQ(Reconcile("10", noBalance).status, 0);
}

TEST_F(ReconcileStatementTest, TheNearestDateMatchesFirstAndNoFurtherThanFiveDays) {
  // NEWSPAPER ADVERT, -250.00 on 01/12; REPAIRS WEEK 1, +420.00 on 01/09.
  const std::vector<StatementRow> rows = {
      Row(2, 1, 8, "Advert early", -25000), Row(3, 1, 13, "Advert", -25000),
      Row(4, 1, 14, "Repairs late", 42000),  // five days: matched
      Row(5, 1, 3, "Repairs early", 42000),  // six days: missing
  };
  const Result r = Reconcile("10", rows, {}, true);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("missing,2,01/08/26,Advert early,-250.00\r\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("matched,3,01/13/26,Advert,-250.00\r\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("matched,4,01/14/26,Repairs late,420.00\r\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("missing,5,01/03/26,Repairs early,420.00\r\n"), std::string::npos) << r.out;
  // In the period 01/03 to 01/14, every cash transaction but the two matched is outstanding.
  EXPECT_NE(r.out.find("outstanding,3,01/03/26,WORKSHOP TOOLS,-4200.00\r\n"), std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("outstanding,10,"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("OWNER INVESTMENT"), std::string::npos) << r.out;
}

TEST_F(ReconcileStatementTest, ALiabilityOwedIsPositiveAndCellsAreFormulaSafe) {
  StatementRow loan = Row(2, 1, 2, "=HYPERLINK(\"x\")", -1000000, 1000000);
  loan.account1 = "22";
  const Result r = Reconcile("bank loan", {loan}, {}, true);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.out,
            "status,number,date,description,amount\r\n"
            "matched,2,01/02/26,\"'=HYPERLINK(\"\"x\"\")\",10000.00\r\n");
  const Result text = Reconcile("22", {loan}, {"2026-01-01", "2026-03-31", std::nullopt});
  EXPECT_EQ(text.status, 0);
  EXPECT_NE(text.out.find("Book balance through 03/31/26                        9500.00"),
            std::string::npos)
      << text.out;
}

TEST_F(ReconcileStatementTest, AnAccountNotInTheChartIsRefused) {
  const Result r = Reconcile("Assets:99 NOWHERE", January(0));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "reconcile: \"Assets:99 NOWHERE\" is no account of the chart of ledger 1\n");
}

}  // namespace
}  // namespace tallymore::testing
