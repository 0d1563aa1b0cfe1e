// What import stores, read back through `export --format hledger`, against what hledger 1.25
// reads from the same CSV and rules (`hledger -f CSV --rules-file RULES print`): for every
// statement kept with the tests and the worked example of doc/examples, transaction for
// transaction in order, the date, the description up to its 20 characters, account1's
// amount and the two accounts (hledger's account texts named through the chart as import
// names them).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bank/ChartAccounts.h"
#include "bank/CsvReader.h"
#include "base/AccountIndex.h"
#include "close/Sample.h"
#include "support/TempDir.h"
#include "support/ToolTestSupport.h"

namespace tallymore::testing {
namespace {

struct Posting {
  std::string date, description, account;
  long long cents = 0;
};

// A number of hledger's CSV output ("-1234.5", "1250", "$-3.00") in cents.
long long Cents(const std::string& text) {
  long long whole = 0, fraction = 0;
  int decimals = -1;
  bool negative = false;
  for (char c : text) {
    if (c == '-') negative = true;
    if (c == '.' || c == ',') decimals = 0;
    if (c < '0' || c > '9') continue;
    if (decimals < 0) {
      whole = whole * 10 + (c - '0');
    } else if (decimals < 2) {
      fraction = fraction * 10 + (c - '0');
      ++decimals;
    }
  }
  if (decimals == 1) fraction *= 10;
  const long long cents = whole * 100 + fraction;
  return negative ? -cents : cents;
}

// The postings `hledger print -O csv` reads from a journal or a CSV with its rules.
std::vector<Posting> HledgerPostings(const std::string& arguments) {
  const ShellRun run = Shell("hledger " + arguments + " print -O csv 2>&1");
  EXPECT_EQ(run.status, 0) << arguments << "\n" << run.out;
  std::vector<Posting> postings;
  CsvReader reader(run.out, ',');
  CsvRecord record;
  std::string error;
  reader.Next(record, error);  // the heading
  while (reader.Next(record, error) == CsvReader::Result::kRecord) {
    const auto& f = record.fields;
    if (f.size() < 9) continue;
    postings.push_back({f[1], f[5], f[7], Cents(f[8])});
  }
  return postings;
}

// A description as the export shows the stored one: cut to 20 characters, control characters
// and ";" made blank and ",", runs of blanks one, none at either end.
std::string AsStored(const std::string& utf8) {
  std::string cut;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const bool starts = (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
    if (starts && characters == 20) break;
    characters += starts;
    char c = utf8[i];
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    if (c == ';') c = ',';
    if (c == '|') c = '/';
    if (c == ' ' && (cut.empty() || cut.back() == ' ')) continue;
    cut += c;
  }
  while (!cut.empty() && cut.back() == ' ') cut.pop_back();
  return cut;
}

// A chart that holds every account the rules name: "Category:NN NAME" as that account, a
// bare number as an account of that number.
Chart ChartFor(const std::vector<Posting>& postings) {
  Chart chart;
  for (const Posting& p : postings) {
    if (FindChartAccount(chart, p.account)) continue;
    const std::size_t colon = p.account.find(':');
    AccountRecord a;
    if (colon == std::string::npos) {
      a = {p.account, "ACCOUNT " + p.account, "E"};
    } else {
      const std::string category = p.account.substr(0, colon);
      const std::string rest = p.account.substr(colon + 1);
      a.accountNumber = rest.substr(0, 2);
      a.accountName = rest.substr(3);
      a.accountType = category == "Assets"        ? "A"
                      : category == "Liabilities" ? "L"
                      : category == "Income"      ? "R"
                      : category == "Equity"      ? "C"
                                                  : "E";
    }
    chart.push_back(a);
  }
  return chart;
}

struct Case {
  std::string folder, csv;
  bool sampleChart = false;
};

class ImportOracleTest : public ::testing::TestWithParam<Case> {};

TEST_P(ImportOracleTest, WhatIsStoredIsWhatHledgerReads) {
  if (!HaveProgram("hledger")) GTEST_SKIP() << "hledger is not installed";
  const Case& c = GetParam();
  TempDir dir;
  for (const std::string& name : {c.csv, c.csv + ".rules"})
    std::filesystem::copy_file(c.folder + "/" + name, name);
  const std::vector<Posting> hledger =
      HledgerPostings("-f '" + c.csv + "' --rules-file '" + c.csv + ".rules'");
  ASSERT_FALSE(hledger.empty());
  Chart chart;
  if (c.sampleChart) {
    for (const AccountRecord& a : SampleLedger().accounts) chart.push_back(a);
  } else {
    chart = ChartFor(hledger);
  }
  WriteLedgerFiles("1", {"ORACLE", " 0"}, chart, {});
  const ToolRun import = RunToolCommand({"import", "1", c.csv});
  ASSERT_EQ(import.status, 0) << import.out << import.err;
  const ToolRun exported =
      RunToolCommand({"export", "--format", "hledger", "--output", "out.journal", "1"});
  ASSERT_EQ(exported.status, 0) << exported.err;
  const std::vector<Posting> stored = HledgerPostings("-f out.journal");
  ASSERT_EQ(stored.size(), hledger.size()) << import.out;
  const auto number = [&chart](const std::string& account) {
    const std::optional<ChartAccount> found = FindChartAccount(chart, account);
    return found ? AccountIndex(found->record.accountNumber) : -100;
  };
  for (std::size_t i = 0; i + 1 < hledger.size(); i += 2) {
    // hledger's first posting is account1's; the export's postings are debit then credit.
    const Posting& bank = hledger[i];
    const Posting& other = hledger[i + 1];
    const Posting& debit = stored[i];
    const Posting& credit = stored[i + 1];
    const std::string where = c.csv + ", transaction " + std::to_string(i / 2 + 1);
    EXPECT_EQ(debit.date, bank.date) << where;
    EXPECT_EQ(debit.description, AsStored(bank.description)) << where;
    const bool bankDebited = bank.cents >= 0;
    const Posting& bankStored = bankDebited ? debit : credit;
    const Posting& otherStored = bankDebited ? credit : debit;
    EXPECT_EQ(bankStored.cents, bank.cents) << where;
    EXPECT_EQ(otherStored.cents, other.cents) << where;
    EXPECT_EQ(number(bankStored.account), number(bank.account)) << where;
    EXPECT_EQ(number(otherStored.account), number(other.account)) << where;
  }
}

const std::string kData = std::string(TALLYMORE_TEST_DATA) + "/bank";
const std::string kExamples = std::string(TALLYMORE_TEST_DATA) + "/../../doc/examples";

INSTANTIATE_TEST_SUITE_P(Statements, ImportOracleTest,
                         ::testing::Values(Case{kData, "debit-credit.csv"},
                                           Case{kData, "signed-newest-first.csv"},
                                           Case{kData, "semicolon.csv"},
                                           Case{kExamples, "bank-march.csv", true}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name = info.param.csv.substr(0, info.param.csv.find('.'));
                           for (char& ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

}  // namespace
}  // namespace tallymore::testing
