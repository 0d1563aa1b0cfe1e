// Rules files refused whole, each with the file and line of the rule at fault (a rule not
// known, a field of a third posting, a reference to no field, a refused pattern, an if block
// or table that is not whole, an include that cannot be read or that comes back to itself),
// and what the reader says once of the journal fields a transaction cannot hold.
#include "bank/CsvRules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bank/Statement.h"
#include "support/TempDir.h"

namespace tallymore::testing {
namespace {

const std::string kTop = "fields date, description, amount\naccount1 10\naccount2 40\n";

TEST(CsvRules, RefusesARulesFileWithTheLineAtFault) {
  struct Case {
    std::string rules;
    std::string error;  // after "NAME line "
  };
  // clang-format off
  const std::vector<Case> cases = {
    {kTop + "acount2 50\n", "4: \"acount2\" is not a rule these rules know"},
    {kTop + "account3 50\n", "4: account3 belongs to a third posting; a transaction here has two"},
    {"fields date, description, amount, account3\n", "1: account3 belongs to a third posting; a transaction here has two"},
    {kTop + "if x\n amount3-in %3\n", "5: amount3-in belongs to a third posting; a transaction here has two"},
    {kTop + "description %nosuch\n", "4: %nosuch names no field"},
    {kTop + "description %0\n", "4: %0 names no field"},
    {kTop + "if %nosuch x\n account2 50\n", "4: %nosuch names no field"},
    {kTop + "\n\nif (?:x)\n account2 50\n", "6: the pattern (?:x) is refused: \"(?\" (a lookahead or a group that does not capture) is not a POSIX pattern"},
    {kTop + "if\nfine\nbad{300}\n account2 50\n", "6: the pattern bad{300} is refused: a bound above 255"},
    {kTop + "if x\naccount2 50\n", "4: an if block with no indented rule after its patterns"},
    {kTop + "if x\n bogus 1\n", "5: \"bogus 1\" is not a rule an if block can hold"},
    {kTop + "if x\n skip many\n", "5: skip takes a count of records, not \"many\""},
    {kTop + "if,account2,comment\nx,50\n", "5: this row of the if table has 1 values where its if line names 2"},
    {kTop + "if,account2\nx,50\n# a comment\n", "6: this row of the if table has no values"},
    {kTop + "if,account2\n\n", "4: an if table with no rows"},
    {kTop + "if,acct\nx,1\n", "4: \"acct\" is not a field an if table can assign"},
    {kTop + "  account2 50\n", "4: an indented rule outside an if block"},
    {kTop + "date-format %Y-%q\n", "4: date-format %Y-%q uses %q, which this reader does not know"},
    {kTop + "decimal-mark ;\n", "4: decimal-mark takes . or ,"},
    {kTop + "separator ab\n", "4: separator takes one character, tab or space, not \"ab\""},
    {kTop + "skip x\n", "4: skip takes a count of lines, not \"x\""},
  };
  // clang-format on
  for (const Case& c : cases) {
    TempDir dir;
    dir.Write("s.rules", c.rules);
    CsvRules rules;
    std::string error;
    EXPECT_FALSE(ParseCsvRules(RealFileOps(), dir.path() + "/s.rules", rules, error)) << c.rules;
    // The whole message is compared, path included, so a change of wording in the parser has to be
    // made here too.
    EXPECT_EQ(error, dir.path() + "/s.rules line " + c.error) << c.rules;
  }
}

// The first part follows a chain of two includes that works. The later parts rewrite one file at a
// time and expect the parse to stop, naming the file and line that caused it.
TEST(CsvRules, IncludesRelativeToTheIncludingFileAndRefusesACycle) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() + "/sub/more");
  // "more/accounts.rules" exists only below sub, so it is found only if the path is taken from the
  // folder of common.rules and not from that of s.rules.
  dir.Write("sub/common.rules", "account1 10\ninclude more/accounts.rules\n");
  dir.Write("sub/more/accounts.rules", "if coffee\n account2 51\n");
  // The plain account2 stands after the include that brings in the if block, yet the coffee row
  // must keep the block's 51. A matching block wins over a top-level assignment whatever their
  // order.
  dir.Write("s.rules", "fields date, description, amount\ninclude sub/common.rules\naccount2 40\n");
  dir.Write("s.csv", "2024-01-01,coffee,1\n2024-01-02,tea,2\n");
  Statement statement;
  std::string error;
  ASSERT_TRUE(ReadStatement(RealFileOps(), dir.path() + "/s.csv", dir.path() + "/s.rules",
                            statement, error))
      << error;
  ASSERT_EQ(statement.rows.size(), 2u);
  EXPECT_EQ(statement.rows[0].account1, "10");
  EXPECT_EQ(statement.rows[0].account2, "51");
  EXPECT_EQ(statement.rows[1].account2, "40");

  dir.Write("sub/more/accounts.rules", "\ninclude ../../s.rules\n");
  CsvRules rules;
  EXPECT_FALSE(ParseCsvRules(RealFileOps(), dir.path() + "/s.rules", rules, error));
  EXPECT_EQ(error, dir.path() + "/sub/more/accounts.rules line 2: including " + dir.path() +
                       "/sub/more/../../s.rules includes this file again");

  // An included file that is no rules file is named with its line, none of its text quoted.
  dir.Write("s.rules", "fields date, description, amount\ninclude s.csv\n");
  EXPECT_FALSE(ParseCsvRules(RealFileOps(), dir.path() + "/s.rules", rules, error));
  // Contrast the first test, where an unknown rule in the main file is quoted by name.
  EXPECT_EQ(error, dir.path() + "/s.csv line 1: a rule these rules do not know");

  dir.Write("s.rules", "include missing.rules\n");
  EXPECT_FALSE(ParseCsvRules(RealFileOps(), dir.path() + "/s.rules", rules, error));
  // A file that cannot be opened has no line of its own, so the error is placed at the include
  // that asked for it.
  EXPECT_EQ(error, dir.path() + "/s.rules line 1: cannot include " + dir.path() +
                       "/missing.rules: No such file or directory");
}

// Fields the ledger has no place for are notes and not errors: the statement still reads. Here
// code comes from the fields list, comment from the top level and again from the if block, and
// balance2 from the block alone.
TEST(CsvRules, NotesEachFieldATransactionCannotHoldOnce) {
  TempDir dir;
  dir.Write("s.rules",
            "fields date, description, amount, code\ncomment a\nstatus *\n"
            "if x\n comment b\n balance2 5\n");
  dir.Write("s.csv", "2024-01-01,x,1,C1\n");
  Statement statement;
  std::string error;
  ASSERT_TRUE(ReadStatement(RealFileOps(), dir.path() + "/s.csv", dir.path() + "/s.rules",
                            statement, error))
      << error;
  const std::vector<std::string> notes = {
      "the rules assign code, which a transaction of this ledger cannot hold",
      "the rules assign comment, which a transaction of this ledger cannot hold",
      "the rules assign status, which a transaction of this ledger cannot hold",
      "the rules assign balance2, which a transaction of this ledger cannot hold"};
  // Comparing whole vectors fixes the order, that of first mention in the rules, as well as the
  // single note for comment.
  EXPECT_EQ(statement.notes, notes);
}

}  // namespace
}  // namespace tallymore::testing
