// The posting pass: journal records summed into debit and credit totals by account index.
#include "options/reports/PostingPass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/NumberForms.h"
#include "support/DialogueTest.h"

namespace tallymore::testing {
namespace {

using PostingPassTest = DialogueTest;

TEST_F(PostingPassTest, SumsAmountValuesByTheIndexOfEachAccountText) {
  SeedJournal({
      {"", "", "ABC", "10", "20"},     // no leading number: 0
      {"", "", "", "10", "20"},        // empty: 0
      {"", "", "-25.00", "10", "20"},  // lowers both totals
      {"", "", "1,000", "30", "AB"},   // 1; AB is index 0
      {"", "", "7", "  ", "00"},       // two blanks and 00 are index 0 too
      {"", "", "2.5", ".5", "-5"},     // .5 rounds to index 1; -5 has its own entry
      {"", "", "3", "05", "5"},        // 05 and 5 share index 5 ...
      {"", "", "4", " 5", "30"},       // ... with a blank and 5
      {"", "", "1E50", "40", "41"},    // beyond any amount the pictures can show
      {"", "", "12.5", "99", "-9"},
      {"", "", "6", "60", "60"},  // same account both sides: both totals grow
  });
  StartCycle();

  const double huge = NumericValue("1E50");
  const struct {
    long index;
    double debit, credit;
  } expected[] = {
      {10, -25, 0},  {20, 0, -25}, {30, 1, 4},    {0, 7, 8},     {1, 2.5, 0},
      {-5, 0, 2.5},  {5, 7, 3},    {40, huge, 0}, {41, 0, huge}, {99, 12.5, 0},
      {-9, 0, 12.5}, {60, 6, 6},   {50, 0, 0},    {2, 0, 0},     {110, 0, 0},
  };
  for (int pass = 1; pass <= 2; ++pass) {  // every pass starts from zero
    const PostingTotals totals = PostingPass(files);
    for (const auto& e : expected) {
      EXPECT_DOUBLE_EQ(totals.DebitTotalOf(e.index), e.debit)
          << "index " << e.index << ", pass " << pass;
      EXPECT_DOUBLE_EQ(totals.CreditTotalOf(e.index), e.credit)
          << "index " << e.index << ", pass " << pass;
      EXPECT_EQ(totals.BalanceOf(e.index), 0);  // balances belong to the income statement
    }
  }
}

TEST_F(PostingPassTest, PostsNoRecordAfterTheThousandth) {
  SeedJournal(std::vector<JournalRecord>(1001, JournalRecord{"", "", "1", "10", "20"}));
  StartCycle();

  const PostingTotals totals = PostingPass(files);

  EXPECT_EQ(totals.DebitTotalOf(10), 1000);
  EXPECT_EQ(totals.CreditTotalOf(20), 1000);
}

TEST_F(PostingPassTest, AnEmptyJournalLeavesEveryTotalAtZero) {
  StartCycle();

  const PostingTotals totals = PostingPass(files);

  for (long k = PostingTotals::kLowest; k <= PostingTotals::kHighest; ++k) {
    EXPECT_EQ(totals.DebitTotalOf(k), 0) << k;
    EXPECT_EQ(totals.CreditTotalOf(k), 0) << k;
  }
}

}  // namespace
}  // namespace tallymore::testing
