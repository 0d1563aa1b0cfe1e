/*
 * Builds a ledger from a seed. The draws come from one generator in a fixed order, so with the
 * same library a shape gives the same ledger again; adding or moving a draw changes everything
 * after it. Accounts are made first, because the journal entries pick their account numbers from
 * them.
 */
#include "support/YearLedger.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "base/NumberForms.h"
#include "support/ToolTestSupport.h"

namespace tallymore::testing {

YearLedger MakeYearLedger(const YearLedgerShape& shape) {
  std::mt19937 random(shape.seed);
  // Gives 0 to n - 1; n must be above zero.
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  YearLedger ledger;
  ledger.company = {"YEAR " + std::to_string(shape.seed) + " TRADING CO",
                    NumberText(shape.transactions, NumberKind::Single)};

  // Distinct indices from -9 to 99, shuffled; written in the forms the program treats alike.
  std::vector<int> indices;
  // These are 109 values, so a shape can ask for at most 109 accounts.
  for (int i = -9; i <= 99; ++i) indices.push_back(i);
  std::shuffle(indices.begin(), indices.end(), random);
  const char* const others[] = {"A", "L", "R", "E"};
  for (int i = 0; i < shape.accounts; ++i) {
    const int index = indices[static_cast<std::size_t>(i)];
    std::string number = std::to_string(index);
    // An index of one digit is left plain half of the time: 7 becomes "7", "07" or "7 ". The
    // indices differ, so no two accounts share a number.
    if (index >= 0 && index < 10 && pick(2)) number = pick(2) ? "0" + number : number + " ";
    // The capital accounts first, then each other type in turn, so every type is there.
    const char* type = i < shape.capitals ? "C" : others[(i - shape.capitals) % 4];
    ledger.accounts.push_back(
        {number, std::string(type) + " ACCOUNT " + std::to_string(i + 1), type});
  }
  for (int t = 0; t < shape.transactions; ++t) {
    // Days stop at 28, which every month has.
    const int month = 1 + pick(12), day = 1 + pick(28);
    char date[16];
    std::snprintf(date, sizeof date, "%02d/%02d/25", month, day);
    const long long cents = 1 + pick(500000);
    char amount[32];
    // Two digits keep the cents in place: 12305 is written "123.05".
    std::snprintf(amount, sizeof amount, "%lld.%02lld", cents / 100, cents % 100);
    std::string text = amount;
    if (shape.wideAmounts && pick(8) == 0) {
      // Whole amounts of up to seven digits, some of them negative.
      text = std::to_string(1 + pick(9999999));
      if (pick(3) == 0) text = "-" + text;
    }
    // The two sides are drawn separately and may be the same account. The entry takes the number
    // exactly as the account spells it, "07" included.
    const AccountRecord& debit = ledger.accounts[static_cast<std::size_t>(pick(shape.accounts))];
    const AccountRecord& credit = ledger.accounts[static_cast<std::size_t>(pick(shape.accounts))];
    ledger.journal.push_back(
        {date, "ENTRY " + std::to_string(t + 1), text, debit.accountNumber, credit.accountNumber});
  }
  return ledger;
}

std::string ShapeName(const YearLedgerShape& shape) {
  return "Seed" + std::to_string(shape.seed) + "With" + std::to_string(shape.accounts) +
         "Accounts" + std::to_string(shape.capitals) + "Capitals" +
         std::to_string(shape.transactions) + "Transactions" + (shape.wideAmounts ? "Wide" : "");
}

// GoogleTest finds this overload by the argument's type and uses it to print a shape.
void PrintTo(const YearLedgerShape& shape, std::ostream* out) { *out << ShapeName(shape); }

void WriteYearLedger(const std::string& fileNumber, const YearLedger& ledger) {
  WriteLedgerFiles(fileNumber, ledger.company, ledger.accounts, ledger.journal);
}

}  // namespace tallymore::testing
