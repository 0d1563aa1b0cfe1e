// The AccountTable: loading from the accounts file, and both lookups by numeric value.
#include "session/AccountTable.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/DialogueTest.h"

namespace tallymore::testing {
namespace {

std::string Name(const std::string& text) {
  std::string s = text;
  s.resize(20, ' ');
  return s;
}

// Seven accounts as loaded (numbers and names at their full widths); 10 stands at 3 and 7,
// AB has the value 0 like the empty entries 8 to 100.
AccountTable SevenAccounts() {
  AccountTable table;
  // clang-format off
  const std::vector<AccountEntry> entries = {
      {"5 ", Name("FIVE")},    {"20", Name("LOAN")},    {"10", Name("CASH")},
      {"30", Name("CAPITAL")}, {"AB", Name("LETTERS")}, {"-1", Name("MINUS")},
      {"10", Name("CASH TOO")},
  };
  // clang-format on
  for (std::size_t i = 0; i < entries.size(); ++i) table.Set(static_cast<int>(i) + 1, entries[i]);
  return table;
}

struct TransactionCase {
  std::string debit, credit;
  std::string debitName, creditName;  // kNotInChart when not found
};

TEST(AccountTableLookup, TransactionLookupTakesTheLastMatchOfEachValue) {
  const std::string none = kNotInChart;
  const std::vector<TransactionCase> cases = {
      {"10", "05", Name("CASH TOO"), Name("FIVE")},
      {"5", "5 ", Name("FIVE"), Name("FIVE")},
      {" 20", "20X", Name("LOAN"), Name("LOAN")},
      {"1E1", "-1", Name("CASH TOO"), Name("MINUS")},
      {"99", "10", none, Name("CASH TOO")},  // after a match: no name carried over
      {"10.4", "30", none, Name("CAPITAL")},
      {"0", "ABC", "", ""},  // value 0: the last empty entry, 100, whose name is empty
      {"", "ZZ", "", ""},
  };
  const AccountTable table = SevenAccounts();  // one table for all cases, in order
  for (const TransactionCase& c : cases) {
    SCOPED_TRACE("debit [" + c.debit + "] credit [" + c.credit + "]");
    const AccountTable::TransactionNames names = table.LookupTransactionAccounts(c.debit, c.credit);
    EXPECT_EQ(names.debitName, c.debitName);
    EXPECT_EQ(names.creditName, c.creditName);
    EXPECT_EQ(names.debitFound, c.debitName != none);
    EXPECT_EQ(names.creditFound, c.creditName != none);
  }
  EXPECT_EQ(std::string(kNotInChart).size(), 20u);
}

TEST(AccountTableLookup, SingleLookupTakesTheFirstMatch) {
  // clang-format off
  const std::vector<std::pair<std::string, std::optional<int>>> cases = {
      {"10", 3}, {"05", 1}, {"5 ", 1}, {"5", 1}, {"0", 5}, {"", 5}, {"-1", 6}, {"30.0", 4},
      {"99", std::nullopt}, {"10.4", std::nullopt},
  };
  // clang-format on
  const AccountTable table = SevenAccounts();
  for (const auto& [number, found] : cases) {
    SCOPED_TRACE("number [" + number + "]");
    EXPECT_EQ(table.LookupAccountNumber(number), found);
  }
}

TEST(AccountTableLookup, AnEmptyTableMatchesOnlyTheValueZero) {
  const AccountTable table;
  EXPECT_EQ(table.LookupAccountNumber("0"), 1);
  EXPECT_EQ(table.LookupAccountNumber("1"), std::nullopt);
  const AccountTable::TransactionNames names = table.LookupTransactionAccounts("", "1");
  EXPECT_TRUE(names.debitFound);
  EXPECT_EQ(names.debitName, "");
  EXPECT_FALSE(names.creditFound);
  EXPECT_EQ(names.creditName, kNotInChart);
}

class AccountTableTest : public DialogueTest {};

TEST_F(AccountTableTest, LoadFillsEntriesUpToTheFirstMissingRecordAndLeavesTheRest) {
  SeedAccounts({{"10", "CASH", "A"}, {"5", "FIVE", "E"}, {"30", "CAPITAL", "C"}});
  session.accounts.Set(4, {"44", Name("FROM EARLIER")});
  session.accounts.Set(100, {"77", Name("LAST")});
  StartCycle();

  EXPECT_EQ(session.accounts.entry(1).number, "10");
  EXPECT_EQ(session.accounts.entry(2).number, "5 ");
  EXPECT_EQ(session.accounts.entry(2).name, Name("FIVE"));
  EXPECT_EQ(session.accounts.entry(4).name, Name("FROM EARLIER"));  // left as it was
  EXPECT_EQ(session.accounts.entry(5).number, "");
  // The account at sequence 100 is found by both lookups.
  EXPECT_EQ(session.accounts.LookupAccountNumber("77"), 100);
  EXPECT_EQ(session.accounts.LookupTransactionAccounts("77", "05").debitName, Name("LAST"));
}

TEST_F(AccountTableTest, RecordsBeyondAHundredAreNeverLoaded) {
  std::vector<AccountRecord> accounts(100, AccountRecord{"1", "ONE", "A"});
  accounts.push_back({"42", "BEYOND", "A"});
  accounts[99] = {"2", "TWO", "L"};
  SeedAccounts(accounts);
  StartCycle();
  EXPECT_EQ(session.accounts.entry(100).name, Name("TWO"));
  EXPECT_EQ(session.accounts.LookupAccountNumber("42"), std::nullopt);
  EXPECT_FALSE(session.accounts.LookupTransactionAccounts("42", "2").debitFound);
}

TEST_F(AccountTableTest, AFileNotWrittenByThisProgramIsLoadedAsItStands) {
  // Record 1 holds a NUL and an 8-bit byte, record 2 is all zero bytes, record 3 is partial.
  std::string name = Name("NAME");
  name[1] = '\0';
  std::string record1 = "7\xE9" + name + "A";
  record1.resize(128, '\0');
  dir.Write("1A", record1 + std::string(128, '\0') + "40" + Name("PARTIAL"));
  StartCycle();

  EXPECT_EQ(session.accounts.entry(1).number, "7\xE9");
  EXPECT_EQ(session.accounts.entry(1).name, record1.substr(2, 20));
  EXPECT_EQ(session.accounts.entry(2).number, std::string(2, '\0'));
  EXPECT_EQ(session.accounts.entry(3).number, "");
  EXPECT_EQ(session.accounts.LookupAccountNumber("7"), 1);
  EXPECT_EQ(session.accounts.LookupAccountNumber("0"), 2);  // NUL characters have the value 0
  EXPECT_EQ(session.accounts.LookupAccountNumber("40"), std::nullopt);
}

}  // namespace
}  // namespace tallymore::testing
