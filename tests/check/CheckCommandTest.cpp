// The check command on the sample ledger, which passes, and on a table of damaged copies of
// it, one fault each, every fault found with its record number.
#include "check/CheckCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "close/Sample.h"
#include "storage/Records.h"
#include "support/TempDir.h"
#include "support/ToolTestSupport.h"

namespace tallymore::testing {
namespace {

const char* const kSummary = "ledger 1 (HILLSIDE BICYCLE SHOP): ";

// Changes the field at `offset` of record n of a ledger file, by the store rule.
void SetField(const std::string& file, long n, std::size_t offset, std::size_t width,
              const std::string& text) {
  // Records count from 1 and fields from 0: the amount of transaction 5 starts at 4 * 128 + 28 =
  // 540. The record must already exist, since replace throws when the position lies past the end
  // of the file's bytes.
  std::string bytes = ReadWholeFile(file);
  bytes.replace(static_cast<std::size_t>(n - 1) * kRecordSize + offset, width,
                StoreField(text, width));
  WriteWholeFile(file, bytes);
}

// The bytes need not make up whole records; the cases with a partial record at the end of a file
// rely on that.
void Append(const std::string& file, const std::string& bytes) {
  WriteWholeFile(file, ReadWholeFile(file) + bytes);
}

// Built from the range, not from a C string, so zero bytes inside a record are kept.
std::string Record(const RecordBytes& r) { return std::string(r.begin(), r.end()); }

class CheckCommandTest : public ::testing::Test {
 protected:
  // The sample goes to the current folder, after the dir member has been constructed. A fatal
  // failure here keeps the test body from running, so no test works on a half-written ledger.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(WriteSampleLedger(RealFileOps(), ".", error)) << error;
  }
  TempDir dir;
};

TEST_F(CheckCommandTest, TheSampleLedgerPasses) {
  const ToolRun run = RunToolCommand({"check", "1"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, std::string(kSummary) + "nothing found in 60 transactions and 20 accounts\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(CheckCommandTest, EachFaultIsFoundWithItsRecordNumber) {
  // Each case damages a fresh copy of the sample and names every finding expected from it. A
  // change that sets off a second finding must list that one as well, as the overlong journal does
  // with the company record's count.
  struct Case {
    std::function<void()> damage;
    std::vector<std::string> lines;  // the findings, then the summary's ending
  };
  // The three files are kept in one string, joined by "|", and taken apart at the first and the
  // last one. This holds only while the journal and the company file contain no "|" themselves;
  // one in the accounts file would do no harm.
  const std::string sample =
      ReadWholeFile("1") + "|" + ReadWholeFile("1A") + "|" + ReadWholeFile("1N");
  // The offsets follow the record layouts. In a journal record the date is at 0, the description
  // at 8, the amount at 28, the debit account at 38 and the credit account at 40. An account's
  // type is at 22, after a number of 2 bytes and a name of 20. The company's last transaction
  // number is at 40.
  const Case cases[] = {
      {[] { SetField("1", 5, 28, 10, "$50"); },
       {"journal file 1, transaction 5: amount \"$50\" is not a plain number; the reports count "
        "it as 0.00"}},
      {[] { SetField("1", 6, 28, 10, "1E50"); },
       {"journal file 1, transaction 6: amount \"1E50\" is not a plain number; the reports count "
        "it as 1.7D+38"}},
      {[] { SetField("1", 7, 28, 10, "12AB"); },
       {"journal file 1, transaction 7: amount \"12AB\" is not a plain number; the reports count "
        "it as 12.00"}},
      {[] { SetField("1", 8, 28, 10, "12.345"); },
       {"journal file 1, transaction 8: amount \"12.345\" has more than two decimals; the "
        "reports show it as 12.35 but add it up unrounded, so a total can differ from its lines "
        "by a cent"}},
      // Control bytes from the file are shown escaped, so every finding stays one line.
      {[] { SetField("1", 5, 28, 10, "1\t\r\n\x1b"); },
       {"journal file 1, transaction 5: amount \"1\\x09\\x0D\\x0A\\x1B\" is not a plain "
        "number; the reports count it as 1.00"}},
      {[] { SetField("1", 9, 0, 8, "13/45/26"); },
       {"journal file 1, transaction 9: date \"13/45/26\" is not a month/day/year date; the "
        "export cannot read it"}},
      {[] { SetField("1", 10, 38, 2, "98"); },
       {"journal file 1, transaction 10: debit account \"98\" is in no account of the chart "
        "(index 98); its postings show in no report"}},
      {[] { SetField("1", 11, 40, 2, "Z"); },
       {"journal file 1, transaction 11: credit account \"Z\" is in no account of the chart "
        "(index 0); its postings show in no report"}},
      {[] { SetField("1", 12, 0, 128, std::string(128, '\0')); },
       {"journal file 1, transaction 12: zero bytes, never written (a gap before a later "
        "transaction); the reports post it as 0.00 to account index 0"}},
      {[] {
         Append("1A", Record(AccountRecord{"10", "PETTY CASH", "A"}.Encode()));
       },
       {"accounts file 1A, sequence number 21: number \"10\" has the index 10 of sequence "
        "number 1 (number \"10\"); the reports show the postings of both on each"}},
      {[] { SetField("1A", 5, 22, 1, "x"); },
       {"accounts file 1A, sequence number 5: type \"x\" is not A, L, C, R or E; the account is "
        "in no section of the income statement or the balance sheet"}},
      {[] { SetField("1A", 4, 22, 1, "a"); },
       {"accounts file 1A, sequence number 4: type \"a\" is not A, L, C, R or E; the account is "
        "in no section of the income statement or the balance sheet"}},
      {[] { Append("1A", std::string(128, '\0')); },
       {"accounts file 1A, sequence number 21: zero bytes, never written (a gap before a later "
        "account); the reports list it with no number, name or type"}},
      {[] { SetField("1N", 1, 40, 4, " 58"); },
       {"company file 1N, record 1: last transaction number \" 58\" disagrees with the 60 "
        "transactions of the journal; journal entry would store the next one as transaction 61 "
        "and correct the count"}},
      // No count at all: entry takes it for 0 and goes on after the journal all the same.
      {[] { SetField("1N", 1, 40, 4, " -1"); },
       {"company file 1N, record 1: last transaction number \" -1\" disagrees with the 60 "
        "transactions of the journal; journal entry would store the next one as transaction 61 "
        "and correct the count"}},
      {[] {
         WriteWholeFile("1", "");
         SetField("1N", 1, 40, 4, " 0.5");
       },
       {"company file 1N, record 1: last transaction number \" 0.5\" disagrees with the 0 "
        "transactions of the journal; journal entry would store the next one as transaction 1 "
        "and correct the count"}},
      {[] { SetField("1N", 1, 40, 4, " 62"); },
       {"company file 1N, record 1: last transaction number \" 62\" disagrees with the 60 "
        "transactions of the journal; journal entry would store the next one as transaction 63, "
        "after a gap of zero records"}},
      {[] { Append("1", std::string(40, 'x')); },
       {"journal file 1, transaction 61: a partial record (40 of 128 bytes), which the program "
        "reads as not present"}},
      {[] { Append("1A", "99"); },
       {"accounts file 1A, sequence number 21: a partial record (2 of 128 bytes), which the "
        "program reads as not present"}},
      {[] { WriteWholeFile("1N", ReadWholeFile("1N").substr(0, 100)); },
       {"company file 1N, record 1: a partial record (100 of 128 bytes), which the program reads "
        "as not present"}},
      {[] { Append("1N", ReadWholeFile("1N")); },
       {"company file 1N, record 2: the program reads company record 1 only"}},
      {[] {
         // 83 more accounts, each with an index of its own: records 101 to 103 are never read.
         std::string more;
         int added = 0;
         // Starting at -9 yields enough numbers that fit the two bytes of the field. From -9 to 93
         // there are 103, and without the 20 skipped below exactly 83 remain. Added to the
         // sample's 20 accounts they make 103 records, three past the last one read.
         for (int index = -9; added < 83; ++index) {
           // These are the 20 indexes the sample's own accounts use. Repeating one would add a
           // finding about a shared index, which this case does not expect.
           if ((index >= 10 && index <= 14) || (index >= 20 && index <= 22) ||
               (index >= 30 && index <= 31) || (index >= 40 && index <= 42) ||
               (index >= 50 && index <= 56))
             continue;
           more += Record(AccountRecord{std::to_string(index), "SPARE", "E"}.Encode());
           ++added;
         }
         Append("1A", more);
       },
       {"accounts file 1A, sequence numbers 101 to 103: past sequence number 100, the last one "
        "the reports read"}},
      {[] {
         std::string more;
         // 943 entries on top of the sample's 60 bring the journal to 1003. Their date, amount and
         // accounts are all valid, so they cause no findings of their own. The company record
         // still says 60, hence the second finding.
         for (int t = 61; t <= 1003; ++t)
           more += Record(JournalRecord{"03/31/26", "FILLER", "1.00", "10", "30"}.Encode());
         Append("1", more);
       },
       {"journal file 1, transactions 1001 to 1003: past transaction 1000, the last one the "
        "reports read",
        "company file 1N, record 1: last transaction number \" 60\" disagrees with the 1003 "
        "transactions of the journal; journal entry takes the journal for full (999 "
        "transactions)"}},
      {[] { std::remove("1N"); },
       {"company file 1N: does not exist; the program creates it empty"}},
  };
  for (const Case& c : cases) {
    // All three files are written back before every case, because the damage may have emptied,
    // lengthened or cut any of them, and faults must not pile up from one case to the next.
    WriteWholeFile("1", sample.substr(0, sample.find('|')));
    // The accounts lie between the two separators: the start skips the first "|", and the length
    // leaves out both.
    WriteWholeFile("1A",
                   sample.substr(sample.find('|') + 1, sample.rfind('|') - sample.find('|') - 1));
    WriteWholeFile("1N", sample.substr(sample.rfind('|') + 1));
    c.damage();
    const ToolRun run = RunToolCommand({"check", "1"});
    // Findings give status 1, which sets them apart from a passed check with 0 and from a wrong
    // call with 2.
    EXPECT_EQ(run.status, 1) << c.lines[0];
    std::string expected;
    for (const std::string& line : c.lines) expected += line + "\n";
    // Findings come first and in the order listed, with the summary after them; its wording is
    // checked separately below.
    EXPECT_TRUE(run.out.starts_with(expected)) << run.out;
    // Each finding is one line and the summary is the last, so the line breaks less one give the
    // number of findings. A line break from a damaged field that got through unescaped would be
    // counted as another finding and fail here.
    const std::size_t findings = std::count(run.out.begin(), run.out.end(), '\n') - 1;
    EXPECT_EQ(findings, c.lines.size()) << run.out;
    // The summary must state the same number as the lines above it, with "finding" in the singular
    // for 1.
    EXPECT_NE(run.out.find(": " + std::to_string(findings) +
                           (findings == 1 ? " finding in " : " findings in ")),
              std::string::npos)
        << run.out;
  }
}

// A file number is shown as its file names are: in UTF-8, as typed.
TEST_F(CheckCommandTest, AFileNumberIsShownAsItsFilesAreNamed) {
  const std::string e = "\xC3\x89";  // É in UTF-8
  const std::string cafe = "CAF" + e, ete = e + "T" + e;
  // Renames 1, 1A and 1N together, since the ledger is found by all three names. The letter takes
  // two bytes in UTF-8, and the suffix follows it unchanged.
  for (const char* suffix : {"", "A", "N"})
    ASSERT_EQ(std::rename((std::string("1") + suffix).c_str(), (cafe + suffix).c_str()), 0);
  ToolRun run = RunToolCommand({"check", cafe});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "ledger " + cafe +
                         " (HILLSIDE BICYCLE SHOP): nothing found in 60 transactions and 20 "
                         "accounts\n");
  // No file has this name, so the error must spell out all three file names, with the accented
  // letter both before and after the "T".
  run = RunToolCommand({"check", ete});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "tallymore check: there is no ledger " + ete + " (no file " + ete + ", " +
                         ete + "A or " + ete + "N) in the current folder\n");
}

TEST_F(CheckCommandTest, WrongCallsGetStatusTwo) {
  struct Case {
    std::vector<std::string> words;
    std::string firstError;
  };
  const Case cases[] = {
      {{"check"}, "tallymore check: FILE_NUMBER is needed"},
      {{"check", "1", "2"}, "tallymore check: wrong arguments"},
      {{"check", "../1"},
       "tallymore check: \"../1\" is not a plain file number (a name such as 1 or 17, without "
       "\"/\"); run the command in the ledger's folder"},
      {{"check", "5"},
       "tallymore check: there is no ledger 5 (no file 5, 5A or 5N) in the current folder"},
  };
  for (const Case& c : cases) {
    const ToolRun run = RunToolCommand(c.words);
    EXPECT_EQ(run.status, 2) << c.firstError;
    EXPECT_EQ(run.out, "");
    // Only the first line of the errors is compared, so whatever follows it is left open. If there
    // is no line break, find returns npos and substr takes the whole text.
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.firstError);
  }
  // Help is output, not an error, and it needs no file number.
  EXPECT_EQ(RunToolCommand({"check", "--help"}).out, kCheckUsage);
}

}  // namespace
}  // namespace tallymore::testing
