// What ReadStatement gives beyond what hledger prints: the physical line of each row (a
// record over several lines named by its first), the reasons rows are refused, the balance
// and currency of a row, a broken record refused with all after it, and the refusals of the
// whole statement (a file that cannot be read, a reference past the record's fields).
#include "bank/Statement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempDir.h"

namespace tallymore::testing {
namespace {

bool Read(const std::string& csv, const std::string& rules, Statement& statement,
          std::string& error) {
  TempDir dir;
  dir.Write("s.csv", csv);
  dir.Write("s.rules", rules);
  return ReadStatement(RealFileOps(), dir.path() + "/s.csv", dir.path() + "/s.rules", statement,
                       error);
}

// Joins line and reason into one text, so a single vector comparison covers the lines, the
// wording, the number and the order of the refusals.
std::vector<std::string> Refusals(const Statement& statement) {
  std::vector<std::string> out;
  for (const RowRefusal& r : statement.refused)
    out.push_back(std::to_string(r.line) + ": " + r.reason);
  return out;
}

TEST(Statement, RealLayoutsGiveLinesBalancesAndCurrency) {
  Statement statement;
  std::string error;
  const std::string csv = std::string(TALLYMORE_TEST_DATA) + "/bank/debit-credit.csv";
  ASSERT_TRUE(ReadStatement(RealFileOps(), csv, csv + ".rules", statement, error)) << error;
  // Must be an ASSERT, because the checks below index up to rows[3] and would read past the end of
  // a shorter vector.
  ASSERT_EQ(statement.rows.size(), 6u);
  std::vector<long> lines;
  for (const StatementRow& row : statement.rows) lines.push_back(row.line);
  EXPECT_EQ(lines, (std::vector<long>{2, 3, 4, 5, 7, 8}));
  EXPECT_EQ(statement.rows[3].description, "CUSTOMER PAYMENT REF 88812");
  EXPECT_EQ(statement.rows[3].cents, 120000);
  EXPECT_EQ(statement.rows[3].balanceCents, 332935);
  EXPECT_EQ(statement.rows[1].cents, -31245);
  EXPECT_EQ(statement.rows[1].currency, "$");
  // A rule the ledger has no place for does not fail the reading. It leaves a note, and the rows
  // are still given.
  EXPECT_EQ(statement.notes, (std::vector<std::string>{
                                 "the rules assign comment, which a transaction of this ledger "
                                 "cannot hold"}));

  const std::string semicolon = std::string(TALLYMORE_TEST_DATA) + "/bank/semicolon.csv";
  // Reads into the Statement already filled above. The four rows expected next show that the
  // reader starts it afresh instead of adding to the earlier six.
  ASSERT_TRUE(ReadStatement(RealFileOps(), semicolon, semicolon + ".rules", statement, error))
      << error;
  ASSERT_EQ(statement.rows.size(), 4u);
  EXPECT_EQ(statement.rows[0].line, 5);
  EXPECT_EQ(statement.rows[0].cents, -120000);
  EXPECT_EQ(statement.rows[3].balanceCents, 605275);
  EXPECT_EQ(statement.rows[3].description, "Kontoführung; Gebühr");
}

TEST(Statement, RefusesRowsWithTheirLinesAndReasons) {
  Statement statement;
  std::string error;
  ASSERT_TRUE(
      Read("2024-01-01,a,12.345\n"
           "2024-02-30,b,1\n"
           "2024-01-03,\"c\nd\",1\n"
           "2024-01-04,e,12.50 CR\n"
           "2024-01-05,f,1,2\n"
           "solo\n"
           "2024-01-07,tea,1\n"
           "2024-01-08,g,1\n"
           "2024-01-09,h,-\n"
           "2024-01-10,i,abc\n",
           "fields date, description, amount\naccount1 10\ncurrency $\n"
           "if !=\n account2 x\nif %description ^[a-h]$\n account2 40\n"
           "if %description ^g$\n balance 1.001\n",
           statement, error))
      << error;
  const std::vector<std::string> refused = {
      "1: the amount \"$12.345\" has a digit past the cents",
      "2: the date \"2024-02-30\" does not read as YYYY-MM-DD, YYYY/MM/DD or YYYY.MM.DD",
      "3: no rule gives the row an account2",
      "5: the amount \"$12.50 CR\" is not an amount",
      "7: the record holds one field only",
      "8: no rule gives the row an account2",
      "9: the balance \"$1.001\" has a digit past the cents",
      "10: the amount \"$\" is not an amount",
      "11: the amount \"$abc\" is not an amount",
  };
  EXPECT_EQ(Refusals(statement), refused);
  ASSERT_EQ(statement.rows.size(), 1u);
  // Only "2024-01-05,f,1,2" is left. Its fourth field has no name in the rules and does no harm.
  EXPECT_EQ(statement.rows[0].line, 6);
}

TEST(Statement, RefusesARowWhoseAmountCarriesAnotherCurrency) {
  Statement statement;
  std::string error;
  ASSERT_TRUE(Read("2024-01-01,a,12.50 CR\n2024-01-02,b,$3\n2024-01-03,c,$4\n",
                   "fields date, description, amount\naccount1 10\naccount2 40\n", statement,
                   error));
  // The odd row comes first in the file, so the expected currency cannot simply be that of the
  // first row read.
  EXPECT_EQ(Refusals(statement),
            (std::vector<std::string>{"1: the amount carries CR where the other rows carry $"}));
  ASSERT_EQ(statement.rows.size(), 2u);
  EXPECT_EQ(statement.rows[0].currency, "$");
}

TEST(Statement, ABrokenRecordIsRefusedAndEndsTheReading) {
  Statement statement;
  std::string error;
  ASSERT_TRUE(Read("2024-01-01,a,1\n2024-01-02,\"b,1\n2024-01-03,c,1\n",
                   "fields date, description, amount\naccount1 10\naccount2 40\n", statement,
                   error));
  EXPECT_EQ(Refusals(statement), (std::vector<std::string>{"2: a quoted field is never closed"}));
  EXPECT_EQ(statement.rows.size(), 1u);
}

TEST(Statement, RefusesTheWholeStatementWhenTheRulesOrFilesCannotBeUsed) {
  Statement statement;
  std::string error;
  // A reference past the record's fields is an error in the rules, not in one row, so the call
  // returns false instead of listing a refusal.
  EXPECT_FALSE(Read("2024-01-01,a\n", "fields date, description\namount %5\naccount1 10\n",
                    statement, error));
  EXPECT_NE(error.find("s.rules line 2: %5 names no field of the record on line 1 (it has 2)"),
            std::string::npos)
      << error;
  EXPECT_FALSE(
      ReadStatement(RealFileOps(), "/nonexistent/s.csv", "/nonexistent/s.rules", statement, error));
  // Neither file exists and the error names the rules, so those are opened before the CSV file.
  EXPECT_EQ(error, "/nonexistent/s.rules: No such file or directory");
}

// Reading stops at the first row past the most a caller takes: a statement larger than a
// journal can hold is refused without being read whole.
TEST(Statement, AStatementOfMoreRowsThanTheCallerTakesIsRefusedWhereItPassesThem) {
  std::string csv;
  // Days run from 11 to 22, so each has two digits. There is no heading, so row i is on line i.
  for (int i = 1; i <= 12; ++i) csv += "2026-01-" + std::to_string(10 + i) + ",FARE," + "1.50\n";
  TempDir dir;
  dir.Write("s.csv", csv);
  dir.Write("s.rules", "fields date,description,amount\naccount1 10\naccount2 60\n");
  Statement statement;
  std::string error;
  // A limit equal to the number of rows is still accepted. The bare file names can be found only
  // with the temporary directory as the working directory.
  EXPECT_TRUE(ReadStatement(RealFileOps(), "s.csv", "s.rules", statement, error, 12)) << error;
  EXPECT_EQ(statement.rows.size(), 12u);
  EXPECT_FALSE(ReadStatement(RealFileOps(), "s.csv", "s.rules", statement, error, 10));
  EXPECT_EQ(error,
            "s.csv: more than 10 rows, more than a journal holds; nothing read past line 11");
}

}  // namespace
}  // namespace tallymore::testing
