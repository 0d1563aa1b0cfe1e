/*
 * Writes one made-up but fixed ledger: the accounts follow from number ranges, and the journal
 * from a seeded generator that picks a pattern of entry, then its amount, then its debit and
 * credit accounts. The old files are removed first, and the company, account and journal records
 * then go through one LedgerFiles object between Open and Close. The sequence of random draws
 * decides the content, so adding, dropping or reordering a draw changes the entries after it.
 */
#include "bench/BenchLedger.h"

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "storage/LedgerFiles.h"
#include "storage/Records.h"

namespace tallymore::bench {

namespace {

// Account numbers 00..99 in five ranges, one per account type.
struct TypeRange {
  int first;
  // Inclusive, like the ends of the ranges in Pattern.
  int last;
  const char* type;
  std::vector<const char*> names;
};

const std::vector<TypeRange>& Ranges() {
  // clang-format off
  static const std::vector<TypeRange> ranges = {
      {0, 24, "A",
       {"CASH IN BANK", "PETTY CASH", "ACCOUNTS RECEIVABLE", "INVENTORY", "PREPAID INSURANCE",
        "PREPAID RENT", "OFFICE SUPPLIES", "EQUIPMENT", "VEHICLES", "BUILDINGS", "LAND",
        "FURNITURE", "NOTES RECEIVABLE", "DEPOSITS"}},
      {25, 39, "L",
       {"ACCOUNTS PAYABLE", "NOTES PAYABLE", "WAGES PAYABLE", "SALES TAX PAYABLE",
        "INTEREST PAYABLE", "MORTGAGE PAYABLE", "UNEARNED REVENUE"}},
      {40, 44, "C", {"OWNER CAPITAL", "OWNER DRAWINGS", "RETAINED EARNINGS"}},
      {45, 59, "R",
       {"SALES", "SERVICE REVENUE", "INTEREST INCOME", "RENTAL INCOME", "COMMISSIONS",
        "CONSULTING FEES"}},
      {60, 99, "E",
       {"RENT EXPENSE", "WAGES EXPENSE", "UTILITIES", "TELEPHONE", "ADVERTISING",
        "INSURANCE EXPENSE", "REPAIRS", "POSTAGE", "TRAVEL", "BANK CHARGES", "FUEL",
        "DEPRECIATION", "PROFESSIONAL FEES", "SUPPLIES EXPENSE"}},
  };
  // clang-format on
  return ranges;
}

const TypeRange& RangeOf(int number) {
  for (const TypeRange& r : Ranges()) {
    if (number >= r.first && number <= r.last) return r;
  }
  // The ranges cover 0 to 99 without gaps, so this serves only a number outside them.
  return Ranges().back();
}

// The name of an account: its range's names in turn, numbered once they have all been used.
std::string NameOf(int number) {
  const TypeRange& r = RangeOf(number);
  // Account 44 is i = 4 in a range of 3 names: 4 % 3 picks OWNER DRAWINGS and 4 / 3 + 1 numbers
  // it, giving "OWNER DRAWINGS 2".
  const int i = number - r.first;
  const int count = static_cast<int>(r.names.size());
  std::string name = r.names[i % count];
  if (i >= count) {
    name += ' ';
    name += std::to_string(i / count + 1);
  }
  return name;
}

std::string TwoDigits(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

// A journal entry as a business writes it: what happened, and the kinds of account debited
// and credited.
struct Pattern {
  const char* description;
  int debitFirst, debitLast;    // account number range debited
  int creditFirst, creditLast;  // and credited
  double largest;               // the largest amount such an entry has
};

// clang-format off
const Pattern kPatterns[] = {
    {"CASH SALES", 0, 1, 45, 59, 2500},
    {"SALES ON ACCOUNT", 2, 2, 45, 59, 9000},
    {"CUSTOMER PAYMENT", 0, 0, 2, 2, 9000},
    {"OFFICE RENT", 60, 99, 0, 0, 3200},
    {"PAYROLL WEEK", 60, 99, 0, 0, 14000},
    {"ELECTRIC BILL", 60, 99, 25, 39, 900},
    {"SUPPLIER INVOICE", 3, 24, 25, 39, 45000},
    {"PAID SUPPLIER", 25, 39, 0, 0, 45000},
    {"OWNER INVESTMENT", 0, 0, 40, 44, 99999.99},
    {"OWNER DRAW", 40, 44, 0, 1, 5000},
    {"BANK SERVICE FEE", 60, 99, 0, 0, 60},
    {"EQUIPMENT PURCHASE", 3, 24, 0, 0, 30000},
    {"TELEPHONE AND WEB", 60, 99, 0, 0, 450},
    {"CONSULTING INVOICE", 2, 2, 45, 59, 12000},
};
// clang-format on

}  // namespace

void WriteBenchLedger(const std::string& fileNumber) {
  for (LedgerFile f : {LedgerFile::Journal, LedgerFile::Accounts, LedgerFile::Company}) {
    std::remove(LedgerFiles::FileName(fileNumber, f).c_str());
  }
  LedgerFiles files;
  files.Open(fileNumber);
  files.WriteCompany(
      CompanyRecord{"TALLYMORE BENCH TRADING COMPANY", std::to_string(kBenchTransactions)});
  for (int n = 0; n < kBenchAccounts; ++n) {
    // Record numbers start at 1 but account numbers at 00, so account 00 is stored in record 1.
    files.WriteAccount(n + 1, AccountRecord{TwoDigits(n), NameOf(n), RangeOf(n).type});
  }

  std::mt19937 random(20260101);  // mt19937's output is the same on every platform
  auto pick = [&](int first, int last) {
    // A plain remainder is used because the standard library's distributions may give different
    // numbers on different platforms. A range of one number still uses up a draw.
    return first + static_cast<int>(random() % static_cast<unsigned>(last - first + 1));
  };
  const int patterns = static_cast<int>(sizeof kPatterns / sizeof kPatterns[0]);
  for (int t = 1; t <= kBenchTransactions; ++t) {
    const Pattern& p = kPatterns[pick(0, patterns - 1)];
    // The year's dates in order, about three entries a day.
    const int day = (t - 1) / 3;
    char date[16];
    // Months are taken as 28 days long, so each day is a valid date in any month. Transaction 100
    // has day 33, which gives month 33 / 28 + 1 = 2 and day 33 % 28 + 1 = 6: "02/06/26".
    std::snprintf(date, sizeof date, "%02d/%02d/26", day / 28 % 12 + 1, day % 28 + 1);
    std::string description = p.description;
    if (description == "PAYROLL WEEK") {
      description += ' ';
      description += std::to_string(day / 7 % 52 + 1);
    }
    // The added 100 keeps each amount at 1.00 or more, so no entry is zero.
    const long cents = 100 + static_cast<long>(random() % static_cast<unsigned>(p.largest * 100));
    char amount[16];
    std::snprintf(amount, sizeof amount, "%ld.%02ld", cents / 100, cents % 100);
    // Braces evaluate their items from left to right, so the debit account is drawn before the
    // credit account with every compiler; in a plain argument list that order would be open.
    files.WriteJournal(
        t, JournalRecord{date, description, amount, TwoDigits(pick(p.debitFirst, p.debitLast)),
                         TwoDigits(pick(p.creditFirst, p.creditLast))});
  }
  files.Close();
}

}  // namespace tallymore::bench
