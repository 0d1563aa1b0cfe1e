// Statements read by ReadStatement against the reference reader, hledger 1.25: for each CSV
// and rules file, the rows (date, description, amount, the two accounts) must be what
// `hledger print` reads from the same files, in its order. Where the two deliberately differ
// (a row this reader refuses and hledger takes), the case says what this reader gives.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bank/CsvReader.h"
#include "bank/Statement.h"
#include "support/TempDir.h"

namespace tallymore::testing {
namespace {

// One transaction as both readers give it.
struct Seen {
  // Dates are held as text because that is how the hledger side delivers them. The two readers
  // then compare field by field without parsing a date again.
  std::string date;  // YYYY-MM-DD
  std::string description;
  long long cents = 0;  // account1's posting
  std::string account1, account2;
  // Compares the members in order, so the vectors of both readers can be compared whole. A
  // difference in a single account or cent is enough to fail a case.
  bool operator==(const Seen&) const = default;
};

// GoogleTest finds this operator when a comparison of Seen values fails, and prints the rows with
// it instead of their raw bytes.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
  return out << s.date << " \"" << s.description << "\" " << s.cents << " " << s.account1 << " / "
             << s.account2;
}

// Brings a date to the YYYY-MM-DD form that hledger's CSV uses. The remainders bound the width of
// each number, so the text fits the 16 bytes whatever the struct holds. A real date passes
// unchanged: 2024, 1, 5 gives "2024-01-05".
std::string DateText(const StatementDate& d) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year % 10000, d.month % 100, d.day % 100);
  return text;
}

// Keeps the order of the statement's rows, so comparing the result also checks the order of
// reading. Line, balance and currency are dropped here because Seen has no place for them.
std::vector<Seen> Ours(const Statement& statement) {
  std::vector<Seen> seen;
  for (const StatementRow& row : statement.rows)
    seen.push_back({DateText(row.date), row.description, row.cents, row.account1, row.account2});
  return seen;
}

// A number of hledger's CSV output ("-1234,5", "1250") in cents.
long long Cents(std::string text) {
  // Both decimal marks become a point, so the text must hold no digit grouping. "1,000.50" would
  // be cut at its first mark and read as 1.00.
  for (char& c : text)
    if (c == ',') c = '.';
  // The sign is taken off before the split and put back at the end. Otherwise "-0,50" would lose
  // it, as its whole part "-0" reads as plain 0.
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.erase(0, 1);
  const std::size_t point = text.find('.');
  std::string whole = text.substr(0, point);
  std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
  // Brings the fraction to exactly two digits: "5" becomes "50", nothing becomes "00", and digits
  // past the second are cut. So "-1234,5" gives 1234 * 100 + 50, negated to -123450, and "1250"
  // gives 125000.
  fraction.resize(2, '0');
  // An amount may start with its decimal mark, and std::stoll throws on an empty string, so an
  // empty whole part stands for 0.
  const long long cents = std::stoll(whole.empty() ? "0" : whole) * 100 + std::stoll(fraction);
  return negative ? -cents : cents;
}

// The shell returns a status other than 0 when it finds no such program, so a missing hledger and
// one that fails to start give the same answer. The output is discarded to keep the test log
// readable.
bool HaveHledger() { return std::system("hledger --version >/dev/null 2>&1") == 0; }

// What `hledger print -O csv` reads; empty with `failed` when it refuses the files.
std::vector<Seen> Hledgers(const std::string& csv, const std::string& rules, bool& failed) {
  // The single quotes let the paths hold spaces, but not a single quote. Error output is thrown
  // away, so a refusal shows only in the exit status.
  const std::string command =
      "hledger -f '" + csv + "' --rules-file '" + rules + "' print -O csv 2>/dev/null";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  // The pipe has been read to its end by now, so pclose only has to collect the exit status.
  // Closing it earlier could stop hledger while it still writes, and that would look like a
  // refusal.
  failed = pclose(pipe) != 0;
  std::vector<Seen> seen;
  // The output is split with the project's CsvReader rather than at line ends, because a
  // description may hold a line break or a quoted comma, as in the "quoted fields and line breaks"
  // case.
  CsvReader reader(output, ',');
  CsvRecord record;
  std::string error;
  std::vector<CsvRecord> records;
  reader.Next(record, error);  // the heading
  while (reader.Next(record, error) == CsvReader::Result::kRecord) records.push_back(record);
  // Two postings a transaction, the first account1's.
  for (std::size_t i = 0; i + 1 < records.size(); i += 2) {
    // The loop takes the records in pairs, and its bound of i + 1 keeps this second access inside
    // the vector, also when there was no output at all.
    const auto& a = records[i].fields;
    const auto& b = records[i + 1].fields;
    // Column 0 numbers the transaction. If one had three postings, the pairs after it would shift
    // and join postings of different transactions, which this check reports.
    EXPECT_EQ(a[0], b[0]) << "a transaction of other than two postings";
    // Columns 1, 5, 7 and 8 are date, description, account and amount. The amount comes from the
    // first posting alone, since the second one only supplies account2.
    seen.push_back({a[1], a[5], Cents(a[8]), a[7], b[7]});
  }
  return seen;
}

// One input for both readers. The cases are run one by one as parameters of StatementOracle, which
// writes the two texts to files and hands the expected refusals to Check.
struct Case {
  // Appears in failure messages and also becomes the test's name, so two cases must still differ
  // after each character other than a letter or digit has turned into an underscore.
  const char* name;
  const char* csv;
  const char* rules;
  // The lines this reader refuses and hledger reads (or refuses the whole file for); the rows
  // of the other lines must match hledger's, when hledger reads the file at all.
  std::vector<long> refusedLines = {};
};

// Rules for cases that are about the CSV text itself. With no date-format line, the dates must be
// in the year-first forms that are read by default.
const char kBasic[] = "fields date, description, amount\naccount1 10\naccount2 40\n";

// clang-format off
const std::vector<Case> kCases = {
  {"plain", "2024-01-05,Coffee,-3.50\n2024-01-04,Tea,2\n", kBasic},
  {"other date forms", "2024/1/5,a,1\n2024.01.06,b,2\n", kBasic},
  {"quoted fields and line breaks",
   "2024-01-05,\"a, \"\"b\"\"\",1\n2024-01-06,\"two\nlines\",2\n", kBasic},
  {"crlf and bom", "\xEF\xBB\xBF" "2024-01-05,a,1\r\n\r\n2024-01-06,b,2\r\n", kBasic},
  {"amount forms",
   "2024-01-01,a,(12.50)\n2024-01-02,b,-(3)\n2024-01-03,c,-+3\n2024-01-04,d,--3\n"
   "2024-01-05,e,\"1,000.50\"\n2024-01-06,f,\"2,500\"\n2024-01-07,g,1 800\n2024-01-08,h,12.340\n",
   kBasic},
  {"currency symbols", "2024-01-02,b,$-3\n2024-01-03,c,-$3\n2024-01-04,d,$ 4.10\n", kBasic},
  {"currency codes", "2024-01-02,b,EUR -3\n2024-01-03,c,3.5 EUR\n", kBasic},
  {"a digit past the cents", "2024-01-01,a,12.345\n2024-01-02,b,1\n", kBasic, {1}},
  {"another currency", "2024-01-01,a,12.50\n2024-01-02,b,12.50 CR\n2024-01-03,c,1\n", kBasic, {2}},
  {"no account2", "2024-01-01,a,1\n", "fields date, description, amount\naccount1 10\n", {1}},
  {"decimal comma", "01.02.2024;a;\"1.234,5\"\n02.02.2024;b;-1 800,00\n",
   "separator ;\ndecimal-mark ,\nfields date, description, amount\ndate-format %d.%m.%Y\n"
   "account1 10\naccount2 40\n"},
  {"two-digit years", "1/5/24,a,1\n12/31/99,b,1\n",
   "fields date, description, amount\ndate-format %-m/%-d/%y\naccount1 10\naccount2 40\n"},
  {"years a journal cannot hold", "1/5/1899,a,1\n12/31/2100,b,1\n1/1/2069,c,1\n",
   "fields date, description, amount\ndate-format %-m/%-d/%Y\naccount1 10\naccount2 40\n",
   {1, 2}},
  {"named directive dates", "07 Feb 2024,b,1\n",
   "fields date, description, amount\ndate-format %d %b %Y\naccount1 10\naccount2 40\n"},
  {"whole month names", "9 March 2024,c,1\n",
   "fields date, description, amount\ndate-format %-d %B %Y\naccount1 10\naccount2 40\n"},
  {"space-padded day", " 9/03/2024,c,1\n",
   "fields date, description, amount\ndate-format %e/%m/%Y\naccount1 10\naccount2 40\n"},
  {"in and out", "2024-01-01,a,,5\n2024-01-02,b,7,\n2024-01-03,c,0,4\n",
   "fields date, description, amount-in, amount-out\naccount1 10\naccount2 40\n"},
  {"numbered wins over unnumbered", "2024-01-01,a,5,9\n",
   "fields date, description, amount, x\namount1 %x\namount2 -%x\naccount1 10\naccount2 40\n"},
  {"numbered for posting 1 only: unbalanced", "2024-01-01,a,5,9\n",
   "fields date, description, amount, x\namount1 %x\naccount1 10\naccount2 40\n", {1}},
  {"numbered in a block over a top-level unnumbered", "2024-01-01,a,5,9\n2024-01-02,b,5,9\n",
   "fields date, description, amount, x\naccount1 10\naccount2 40\n"
   "if ,a,\n amount1 %x\n amount2 -%x\n"},
  {"amount2 alone", "2024-01-01,a,5\n",
   "fields date, description, x\namount2 %x\naccount1 10\naccount2 40\n"},
  {"numbered in and out", "2024-01-01,a,,5\n2024-01-02,b,7,\n",
   "fields date, description, i, o\namount1-in %i\namount1-out %o\naccount1 10\naccount2 40\n"},
  {"interpolation", "2024-01-01, Bob ,Smith,5\n",
   "fields date, first, last, amount\ndescription %first %3 paid\naccount1 10\naccount2 4%4\n"},
  {"an if block wins over a later top-level assignment", "2024-01-01,coffee,5\n",
   "fields date, description, amount\nif coffee\n account2 51\naccount2 40\naccount1 10\n"},
  {"the last matching block wins", "2024-01-01,coffee beans,5\n2024-01-02,coffee,1\n",
   "fields date, description, amount\naccount1 10\nif coffee\n account2 51\nif beans\n account2 52\n"},
  {"and-ed patterns", "2024-01-01,coffee beans,5\n2024-01-02,coffee,1\n2024-01-03,beans,1\n",
   "fields date, description, amount\naccount1 10\naccount2 40\nif coffee\n& beans\n account2 52\n"},
  {"field patterns", "2024-01-01,coffee,5\n2024-01-02,tea,1\n",
   "fields date, description, amount\naccount1 10\naccount2 40\nif %amount ^5\n account2 52\n"},
  {"case ignored, whole record comma-joined", "2024-01-01;COFFEE;5\n",
   "separator ;\nfields date, description, amount\naccount1 10\naccount2 40\n"
   "if coffee,5\n account2 52\n"},
  {"word boundaries and literal escapes", "2024-01-01,cat,5\n2024-01-02,concat,1\n2024-01-03,d1,1\n",
   "fields date, description, amount\naccount1 10\naccount2 40\nif \\<cat\\>\n account2 52\n"
   "if \\d\\1\n account2 53\n"},
  {"if table", "2024-01-01,coffee,5\n2024-01-02,tea,1\n2024-01-03,milk,2\n",
   "fields date, description, amount\naccount1 10\naccount2 40\n"
   "if|account2|description\ncoffee|51|Coffee shop\n%description tea|52|%description!\n\n"},
  {"an if table ends only at an empty line",
   "2024-01-01,coffee,5\n2024-01-02,tea,1\n",
   "fields date, description, amount\naccount1 10\naccount2 40\n"
   "if,account2\ncoffee,51\n# a comment, is a pattern here\ntea,52\n"},
  {"the last table row wins", "2024-01-01,coffee tea,5\n",
   "fields date, description, amount\naccount1 10\naccount2 40\nif,account2\ncoffee,51\ntea,52\n"},
  {"skip and end in blocks", "h,h,h\n2024-01-01,a,1\n2024-01-02,skip me,1\n2024-01-03,b,1\n"
   "2024-01-04,end,1\n2024-01-05,c,1\n",
   "skip\nfields date, description, amount\naccount1 10\naccount2 40\nif skip me\n skip\n"
   "if ^[0-9-]*,end\n end\n"},
  {"skip counts non-empty lines", "preamble\n\nheading\n2024-01-01,a,1\n",
   "skip 2\nfields date, description, amount\naccount1 10\naccount2 40\n"},
  {"newest first by the data", "2024-01-03,c,1\n2024-01-03,b,1\n2024-01-01,a,1\n", kBasic},
  {"newest first said", "2024-01-03,c,1\n2024-01-03,b,1\n",
   "newest-first\nfields date, description, amount\naccount1 10\naccount2 40\n"},
  {"oldest first, equal dates kept in order",
   "2024-01-01,a,1\n2024-01-03,c,1\n2024-01-02,b,1\n2024-01-03,d,1\n", kBasic},
  {"tab separated", "2024-01-01\ta, b\t1\n", "separator TAB\nfields date, description, amount\n"
   "account1 10\naccount2 40\n"},
  {"currency rule", "2024-01-01,a,1\n2024-01-02,b,-2.5\n",
   "fields date, description, amount\ncurrency EUR \naccount1 10\naccount2 40\n"},
  {"an unparsable date", "2024-13-01,a,1\n2024-01-02,b,1\n", kBasic, {1}},
  {"an amount that is none", "2024-01-01,a,abc\n2024-01-02,b,1\n", kBasic, {1}},
};
// clang-format on

class StatementOracle : public ::testing::TestWithParam<Case> {};

// Reads the files with ReadStatement, checks which lines it refuses, and only then asks hledger
// for its rows and compares. Being a plain function, its ASSERT and skip macros leave only this
// call, so a caller with a loop goes on to its next file.
void Check(const std::string& csv, const std::string& rules, const std::vector<long>& refused,
           const std::string& name) {
  Statement statement;
  std::string error;
  ASSERT_TRUE(ReadStatement(RealFileOps(), csv, rules, statement, error)) << name << ": " << error;
  std::vector<long> lines;
  for (const RowRefusal& r : statement.refused) lines.push_back(r.line);
  // Compares the line numbers in the order they were refused, so a missing, extra or misplaced
  // refusal fails even on a machine without hledger.
  EXPECT_EQ(lines, refused) << name;
  // Stands after the checks that need only our own reader. Moved to the top, it would leave those
  // unchecked wherever hledger is not installed.
  if (!HaveHledger()) GTEST_SKIP() << "hledger is not installed";
  bool failed = false;
  std::vector<Seen> theirs = Hledgers(csv, rules, failed);
  // Accepted only for cases that expect refusals. With none expected, a failing hledger means that
  // the case itself is wrong, which the next line reports.
  if (!refused.empty() && failed) return;  // hledger refuses the whole file
  ASSERT_FALSE(failed) << name << ": hledger refuses the files";
  // Leave out what hledger reads from the rows this reader refuses: rows are matched by date
  // and description, which the cases keep apart.
  if (!refused.empty()) {
    // A row of hledger's stays when ours has one of the same date and description. Amount and
    // accounts are left out of this test on purpose: a row differing there must stay, so that the
    // last comparison shows it.
    std::vector<Seen> kept;
    for (const Seen& s : theirs) {
      bool ours = false;
      for (const Seen& o : Ours(statement))
        ours = ours || (o.date == s.date && o.description == s.description);
      if (ours) kept.push_back(s);
    }
    // Each row dropped must be accounted for by one refused line. In "a digit past the cents"
    // hledger's two rows leave one kept, and 1 + 1 refused makes 2. Without this count, a row our
    // reader lost silently would be filtered out and go unnoticed.
    EXPECT_EQ(kept.size() + refused.size(), theirs.size()) << name;
    theirs = kept;
  }
  EXPECT_EQ(Ours(statement), theirs) << name;
}

// The directory is declared here so that it outlives Check: hledger opens the same two files by
// path after ReadStatement has read them.
TEST_P(StatementOracle, ReadsAsHledgerDoes) {
  const Case& c = GetParam();
  TempDir dir;
  dir.Write("statement.csv", c.csv);
  dir.Write("statement.rules", c.rules);
  Check(dir.path() + "/statement.csv", dir.path() + "/statement.rules", c.refusedLines, c.name);
}

INSTANTIATE_TEST_SUITE_P(Cases, StatementOracle, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name;
                           // GoogleTest takes only letters, digits and underscores in a test name,
                           // so "in and out" becomes "in_and_out". The cast is needed because
                           // std::isalnum is undefined for negative char values.
                           for (const char* p = info.param.name; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

// The three layouts of real banks shipped with the tests.
TEST(StatementOracleFiles, RealWorldLayoutsReadAsHledgerDoes) {
  for (const char* name : {"debit-credit", "signed-newest-first", "semicolon"}) {
    const std::string csv = std::string(TALLYMORE_TEST_DATA) + "/bank/" + name + ".csv";
    // The rules lie beside each CSV file under its full name plus ".rules". The empty list means
    // that no line may be refused, and also that hledger must accept the file.
    Check(csv, csv + ".rules", {}, name);
  }
}

}  // namespace
}  // namespace tallymore::testing
