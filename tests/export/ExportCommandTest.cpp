// The export command on small ledgers written byte by byte: the exact text of each format,
// the warnings, and the refusals (missing files, wrong file numbers, undated transactions,
// amounts beyond what the tools add up exactly), none of which writes anything.
#include "export/ExportCommand.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "export/ExportOutput.h"
#include "storage/LedgerFiles.h"
#include "support/TempDir.h"
#include "support/ToolTestSupport.h"

namespace tallymore::testing {
namespace {

class ExportCommandTest : public ::testing::Test {
 protected:
  // Three transactions: a plain sale, a negative amount with ";" and "|" in its text, and a
  // posting to a number in no chart account with an amount that is not a plain number. Two
  // account records share the index 5.
  void WriteSmallLedger() {
    WriteLedgerFiles(
        "7", {"ACME HARDWARE", " 3"},
        {{"10", "CASH", "A"}, {"40", "SALES", "R"}, {"5", "RENT", "E"}, {"05", "RENT AGAIN", "E"}},
        {{"01/05/26", "OPENING SALE", "100", "10", "40"},
         {"1/6/26", "RENT; MAY | JUNE", "-25.50", "5", "10"},
         {"01/07/26", "LOOSE", "1,000", "AB", "10"}});
  }

  TempDir dir;
};

const std::string kSmallLedgerWarnings =
    "tallymore export: warning: account record 4 (number \"05\") has the index 5 of account "
    "record 3; both are exported as one account, Expenses:5 RENT\n"
    "tallymore export: warning: transaction 3: account number \"AB\" (index 0) is in no chart "
    "account; its postings go to Equity:Not In Chart:0\n"
    "tallymore export: warning: transaction 3: amount \"1,000\" is not a plain number; "
    "exported as its value 1.00\n";

TEST_F(ExportCommandTest, HledgerJournalOfASmallLedger) {
  WriteSmallLedger();
  const ToolRun run = RunToolCommand({"export", "--format", "hledger", "7"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, kSmallLedgerWarnings);
  EXPECT_EQ(run.out,
            "; ACME HARDWARE\n"
            "; Ledger file 7: 3 transactions in transaction-number order, amounts rounded to "
            "cents.\n"
            "\n"
            "commodity USD\n"
            "    format 1000.00 USD\n"
            "\n"
            "account Assets:10 CASH\n"
            "account Income:40 SALES\n"
            "account Expenses:5 RENT\n"
            "account Equity:Not In Chart:0\n"
            "\n"
            "2026-01-05 (1) OPENING SALE\n"
            "    Assets:10 CASH          100.00 USD\n"
            "    Income:40 SALES        -100.00 USD\n"
            "\n"
            "2026-01-06 (2) RENT, MAY / JUNE\n"
            "    Expenses:5 RENT         -25.50 USD\n"
            "    Assets:10 CASH           25.50 USD\n"
            "\n"
            "2026-01-07 (3) LOOSE\n"
            "    Equity:Not In Chart:0     1.00 USD\n"
            "    Assets:10 CASH           -1.00 USD\n");
}

TEST_F(ExportCommandTest, BeancountFileOfASmallLedger) {
  WriteSmallLedger();
  const ToolRun run = RunToolCommand({"export", "--format=beancount", "--currency", "EUR", "7"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, kSmallLedgerWarnings);
  EXPECT_EQ(run.out,
            "; ACME HARDWARE\n"
            "; Ledger file 7: 3 transactions in transaction-number order, amounts rounded to "
            "cents.\n"
            "option \"title\" \"ACME HARDWARE\"\n"
            "option \"operating_currency\" \"EUR\"\n"
            "\n"
            "2026-01-05 open Assets:10-CASH EUR\n"
            "2026-01-05 open Income:40-SALES EUR\n"
            "2026-01-05 open Expenses:5-RENT EUR\n"
            "2026-01-05 open Equity:Not-In-Chart:0 EUR\n"
            "\n"
            "2026-01-05 * \"OPENING SALE\"\n"
            "  number: \"1\"\n"
            "  Assets:10-CASH          100.00 EUR\n"
            "  Income:40-SALES        -100.00 EUR\n"
            "\n"
            "2026-01-06 * \"RENT, MAY / JUNE\"\n"
            "  number: \"2\"\n"
            "  Expenses:5-RENT         -25.50 EUR\n"
            "  Assets:10-CASH           25.50 EUR\n"
            "\n"
            "2026-01-07 * \"LOOSE\"\n"
            "  number: \"3\"\n"
            "  Equity:Not-In-Chart:0     1.00 EUR\n"
            "  Assets:10-CASH           -1.00 EUR\n");
}

TEST_F(ExportCommandTest, CsvKeepsTheStoredTextsAndGoesToTheOutputFile) {
  WriteSmallLedger();
  const ToolRun run = RunToolCommand({"export", "--output", "out.csv", "--format", "csv", "7"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, kSmallLedgerWarnings);
  EXPECT_EQ(ReadWholeFile("out.csv"),
            "transaction,date,description,amount text,amount,debit account,debit account name,"
            "credit account,credit account name\r\n"
            "1,01/05/26,OPENING SALE,100,100.00,10,CASH,40,SALES\r\n"
            "2,1/6/26,RENT; MAY | JUNE,-25.50,-25.50,5,RENT,10,CASH\r\n"
            "3,01/07/26,LOOSE,\"1,000\",1.00,AB,*NOT IN CHART*,10,CASH\r\n");
}

TEST_F(ExportCommandTest, ReadsTheLedgerWithoutChangingOrLockingIt) {
  WriteSmallLedger();
  const std::string before = ReadWholeFile("7") + ReadWholeFile("7A") + ReadWholeFile("7N");
  LedgerFiles running;  // the program has the ledger open meanwhile
  running.Open("7");
  for (const char* format : {"hledger", "beancount", "csv"})
    EXPECT_EQ(RunToolCommand({"export", "--format", format, "7"}).status, 0) << format;
  running.Close();
  EXPECT_EQ(ReadWholeFile("7") + ReadWholeFile("7A") + ReadWholeFile("7N"), before);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"7", "7A", "7N"}));
}

TEST_F(ExportCommandTest, WrongCommandLinesAndMissingFilesWriteNothing) {
  WriteSmallLedger();
  WriteLedgerFiles("8", {}, {}, {});
  std::filesystem::remove("8A");
  std::filesystem::remove("8N");
  std::filesystem::create_directory("9A");
  WriteLedgerFiles("6", {}, {}, {});
  std::filesystem::remove("6N");
  ASSERT_EQ(mkfifo("6N", 0666), 0);  // no run writes it: the export may not wait for one
  WriteWholeFile("9", "");
  WriteWholeFile("9N", "");
  struct Case {
    std::vector<std::string> words;
    int status;
    std::string firstError;  // the first line written to standard error
  } cases[] = {
      {{"export", "7"}, 2, "tallymore export: --format is needed"},
      {{"export", "--format", "xml", "7"},
       2,
       "tallymore export: unknown format \"xml\" (hledger, beancount or csv)"},
      {{"export", "--format", "csv"}, 2, "tallymore export: FILE_NUMBER is needed"},
      {{"export", "--format"}, 2, "tallymore export: --format needs a value"},
      {{"export", "--format", "csv", "7", "8"},
       2,
       "tallymore export: only one FILE_NUMBER may be given"},
      {{"export", "--format", "csv", "--colour", "7"},
       2,
       "tallymore export: unknown option --colour"},
      {{"export", "--format", "csv", "--currency", "usd", "7"},
       2,
       "tallymore export: --currency needs 2 to 24 capital letters, such as USD"},
      {{"export", "--format", "csv", "../7"},
       1,
       "tallymore export: \"../7\" is not a plain file number (a name such as 1 or 17, "
       "without \"/\"); run the command in the ledger's folder"},
      {{"export", "--format", "csv", ".."},
       1,
       "tallymore export: \"..\" is not a plain file number (a name such as 1 or 17, "
       "without \"/\"); run the command in the ledger's folder"},
      {{"export", "--format", "csv", ""},
       1,
       "tallymore export: \"\" is not a plain file number (a name such as 1 or 17, without "
       "\"/\"); run the command in the ledger's folder"},
      {{"export", "--format", "csv", std::string(255, '7')},
       1,
       "tallymore export: \"" + std::string(255, '7') +
           "\" is too long for a file number: the names of its files would be longer than "
           "the file system allows"},
      {{"export", "--format", "csv", "7.LOG"},
       1,
       "tallymore export: \"7.LOG\" names one of the program's own files (an audit log, "
       "PRINTER.PRN or a temporary file), which no ledger file may be"},
      {{"export", "--format", "csv", "7\xE2\x82\xAC"},
       1,
       "tallymore export: \"7\xE2\x82\xAC\" holds a character that cannot be typed at the "
       "program's sign-on (it takes the letters, digits and signs of code page 437)"},
      {{"export", "--format", "csv", "8"}, 1, "tallymore export: ledger file 8A does not exist"},
      {{"export", "--format", "csv", "9"},
       1,
       "tallymore export: ledger file 9A is not a regular file"},
      {{"export", "--format", "csv", "6"},
       1,
       "tallymore export: ledger file 6N is not a regular file"},
      {{"export", "--format", "csv", "--output", "7A", "7"},
       1,
       "tallymore export: warning: account record 4 (number \"05\") has the index 5 of "
       "account record 3; both are exported as one account, Expenses:5 RENT"},
  };
  const std::string accounts = ReadWholeFile("7A");
  for (const Case& c : cases) {
    const ToolRun run = RunToolCommand(c.words);
    EXPECT_EQ(run.status, c.status) << c.firstError;
    EXPECT_EQ(run.out, "") << c.firstError;
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.firstError);
  }
  EXPECT_EQ(ReadWholeFile("7A"), accounts);
  const ToolRun missing = RunToolCommand({"export", "--format", "csv", "8"});
  EXPECT_EQ(missing.err,
            "tallymore export: ledger file 8A does not exist\n"
            "tallymore export: ledger file 8N does not exist\n"
            "tallymore export: the ledger 8 needs the files 8, 8A and 8N in the current folder; "
            "nothing written\n");
  const ToolRun own = RunToolCommand({"export", "--format", "csv", "--output", "7A", "7"});
  EXPECT_NE(own.err.find("tallymore export: --output 7A: it is the chart of accounts of ledger "
                         "7; nothing written\n"),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("8N"));  // the export creates no ledger file
  const ToolRun help = RunToolCommand({"export", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, HelpOf("export"));
}

// An export longer than the pieces it is written in: the same on standard output and in the
// file, every transaction there, and the posting amounts in one column throughout.
TEST_F(ExportCommandTest, ALongExportIsWholeOnStandardOutputAndInTheFile) {
  std::vector<JournalRecord> journal;
  for (int t = 1; t <= 700; ++t) {
    journal.push_back({"02/" + std::to_string(1 + t % 28) + "/26",
                       "SALE NUMBER " + std::to_string(t),
                       std::to_string(t * 37 % 100000) + "." + std::to_string(10 + t % 90),
                       t % 3 == 0 ? "7" : "10", t % 5 == 0 ? "99" : "40"});
  }
  WriteLedgerFiles("1", {"SHOP", " 700"}, {{"10", "CASH", "A"}, {"40", "SALES", "R"}}, journal);
  for (const char* format : {"hledger", "beancount", "csv"}) {
    const ToolRun out = RunToolCommand({"export", "--format", format, "1"});
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_GT(out.out.size(), 2 * ExportOutput::kSize);  // written in several pieces
    ASSERT_EQ(RunToolCommand({"export", "--format", format, "--output", "out", "1"}).status, 0);
    EXPECT_EQ(ReadWholeFile("out"), out.out) << format;
    std::size_t transactions = 0, postings = 0, postingWidth = 0;
    std::istringstream lines(out.out);
    for (std::string line; std::getline(lines, line);) {
      const bool csvRow = std::string(format) == "csv" && line[0] >= '1' && line[0] <= '9';
      if (csvRow || line.find(std::string(format) == "hledger" ? ") SALE NUMBER " : " * \"SALE") !=
                        std::string::npos)
        ++transactions;
      const bool posting = line.size() > 4 && line.substr(line.size() - 4) == " USD" &&
                           line[0] == ' ' && line.find(" format ") == std::string::npos;
      if (posting) {
        ++postings;
        if (postingWidth == 0) postingWidth = line.size();
        EXPECT_EQ(line.size(), postingWidth) << line;
      }
    }
    EXPECT_EQ(transactions, 700u) << format;
    EXPECT_EQ(postings, std::string(format) == "csv" ? 0u : 1400u) << format;
  }
}

// Journal records whose dates are not month/day/year: a word, an impossible date, and a
// hole in the journal (a zero record) between dated ones.
class ExportUndatedTest : public ExportCommandTest {
 protected:
  void WriteUndatedLedger(const std::vector<std::string>& dates) {
    std::vector<JournalRecord> journal;
    for (const std::string& date : dates) journal.push_back({date, "SALE", "10", "10", "40"});
    WriteLedgerFiles("1", {"SHOP", " 4"}, {{"10", "CASH", "A"}, {"40", "SALES", "R"}}, journal);
  }
  // Puts 128 zero bytes in place of journal record n.
  void Hole(long n) {
    std::string journal = ReadWholeFile("1");
    journal.replace((n - 1) * kRecordSize, kRecordSize, std::string(kRecordSize, '\0'));
    WriteWholeFile("1", journal);
  }
  // The dates of the exported transactions, in order: the lines that begin with a digit.
  static std::vector<std::string> Dates(const std::string& journal) {
    std::vector<std::string> dates;
    std::istringstream lines(journal);
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line[0] >= '0' && line[0] <= '9') dates.push_back(line.substr(0, 10));
    }
    return dates;
  }
};

TEST_F(ExportUndatedTest, UndatedTransactionsFailTheExportAndAreListed) {
  WriteUndatedLedger({"01/05/26", "TUESDAY", "02/30/26", "01/09/26"});
  Hole(3);
  for (const char* format : {"hledger", "beancount"}) {
    const ToolRun run = RunToolCommand({"export", "--format", format, "--output", "out.txt", "1"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "tallymore export: warning: transaction 3: account number \"\" (index 0) is in no "
              "chart account; its postings go to Equity:Not In Chart:0\n"
              "tallymore export: warning: transaction 3: amount \"\" is not a plain number; "
              "exported as its value 0.00\n"
              "tallymore export: transaction 2: date \"TUESDAY\" is not a month/day/year date\n"
              "tallymore export: transaction 3: date \"\" is not a month/day/year date\n"
              "tallymore export: 2 transactions have no usable date: correct them with option 3 "
              "of the menu, or give --undated-as-previous\n"
              "tallymore export: nothing written\n");
    EXPECT_FALSE(std::filesystem::exists("out.txt"));
  }
  // The CSV keeps the dates as stored and needs none.
  EXPECT_EQ(RunToolCommand({"export", "--format", "csv", "1"}).status, 0);
}

TEST_F(ExportUndatedTest, UndatedAsPreviousTakesTheDateBeforeOrElseTheNextOne) {
  struct Case {
    std::vector<std::string> stored;
    std::vector<std::string> exported;
  } cases[] = {
      {{"01/05/26", "TUESDAY", "13/01/26", "01/09/26"},
       {"2026-01-05", "2026-01-05", "2026-01-05", "2026-01-09"}},
      {{"SOON", "LATER", "1/7/2026", "X"},
       {"2026-01-07", "2026-01-07", "2026-01-07", "2026-01-07"}},
      {{"A", "B"}, {"1970-01-01", "1970-01-01"}},
  };
  for (const Case& c : cases) {
    WriteUndatedLedger(c.stored);
    const ToolRun run =
        RunToolCommand({"export", "--format", "hledger", "--undated-as-previous", "1"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Dates(run.out), c.exported) << c.stored[0];
  }
  WriteUndatedLedger({"01/05/26", "TUESDAY", "SOON"});
  const ToolRun run =
      RunToolCommand({"export", "--format", "beancount", "--undated-as-previous", "1"});
  EXPECT_EQ(run.err,
            "tallymore export: warning: transaction 2: date \"TUESDAY\" is not a month/day/year "
            "date; exported as 2026-01-05 (the previous transaction's date)\n"
            "tallymore export: warning: transaction 3: date \"SOON\" is not a month/day/year "
            "date; exported as 2026-01-05 (the previous transaction's date)\n");
  WriteUndatedLedger({"NONE", "01/06/26"});
  EXPECT_EQ(RunToolCommand({"export", "--format", "hledger", "--undated-as-previous", "1"}).err,
            "tallymore export: warning: transaction 1: date \"NONE\" is not a month/day/year "
            "date; exported as 2026-01-06 (the next dated transaction's date)\n");
}

TEST_F(ExportCommandTest, AmountsBeyondFifteenDigitsAreRefusedExceptInCsv) {
  WriteLedgerFiles("1", {"SHOP", " 3"}, {{"10", "CASH", "A"}, {"40", "SALES", "R"}},
                   {{"01/05/26", "SALE", "10.005", "10", "40"},
                    {"01/05/26", "TYPO", "1E50", "10", "40"},
                    {"01/05/26", "BIG", "9999999999", "10", "40"}});
  const ToolRun hledger = RunToolCommand({"export", "--format", "hledger", "1"});
  EXPECT_EQ(hledger.status, 1);
  EXPECT_EQ(hledger.out, "");
  EXPECT_EQ(hledger.err,
            "tallymore export: warning: transaction 1: amount \"10.005\" has more than two "
            "decimals; exported as 10.01, so totals may differ from the program's by a cent\n"
            "tallymore export: warning: transaction 2: amount \"1E50\" is not a plain number; "
            "exported as its value 170000000000000000000000000000000000000.00\n"
            "tallymore export: transaction 2: amount \"1E50\" is too large to export "
            "(10000000000000 or more); correct it with option 3 of the menu\n"
            "tallymore export: nothing written\n");
  const ToolRun csv = RunToolCommand({"export", "--format", "csv", "1"});
  EXPECT_EQ(csv.status, 0);
  EXPECT_NE(csv.out.find("\r\n2,01/05/26,TYPO,1E50,170000000000000000000000000000000000000.00,"),
            std::string::npos);
  EXPECT_NE(csv.out.find("\r\n3,01/05/26,BIG,9999999999,9999999999.00,"), std::string::npos);
}

TEST_F(ExportCommandTest, ControlBytesInWarningsAreShownEscaped) {
  WriteLedgerFiles(
      "1", {"SHOP", " 2"}, {{"10", "CASH", "A"}, {"40", "SALES", "R"}},
      {{"01/05/26", "SALE", "1\t000", "10", "40"}, {"01/05\r26", "SALE", "5", "1\f", "40"}});
  const ToolRun run = RunToolCommand({"export", "--format", "hledger", "1"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "tallymore export: warning: transaction 1: amount \"1\\x09000\" is not a plain "
            "number; exported as its value 1000.00\n"
            "tallymore export: warning: transaction 2: account number \"1\\x0C\" (index 1) is "
            "in no chart account; its postings go to Equity:Not In Chart:1\n"
            "tallymore export: transaction 2: date \"01/05\\x0D26\" is not a month/day/year "
            "date\n"
            "tallymore export: 1 transaction has no usable date: correct it with option 3 of the "
            "menu, or give --undated-as-previous\n"
            "tallymore export: nothing written\n");
}

TEST_F(ExportCommandTest, CsvTextCellsThatASpreadsheetWouldReadAsAFormulaAreMadeInert) {
  WriteLedgerFiles("1", {"SHOP", " 3"}, {{"10", "=CASH", "A"}, {"-4", "@SALES", "R"}},
                   {{"=NOW()", "=1+1", "-25.50", "10", "-4"},
                    {"01/05/26", "+SUM(A1:A9)", "-2+3", "-4", "10"},
                    {"01/05/26", "\tTAB", "+5", "10", "-4"}});
  const ToolRun run = RunToolCommand({"export", "--format", "csv", "1"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "transaction,date,description,amount text,amount,debit account,debit account name,"
            "credit account,credit account name\r\n"
            "1,'=NOW(),'=1+1,-25.50,-25.50,10,'=CASH,-4,'@SALES\r\n"
            "2,01/05/26,'+SUM(A1:A9),'-2+3,-2.00,-4,'@SALES,10,'=CASH\r\n"
            "3,01/05/26,'\tTAB,+5,5.00,10,'=CASH,-4,'@SALES\r\n");
}

TEST_F(ExportCommandTest, TheOutputFileIsReplacedWholeAndKeepsItsPermissions) {
  WriteSmallLedger();
  const std::string csv = RunToolCommand({"export", "--format", "csv", "7"}).out;
  WriteWholeFile("out.csv", "OLD\n");
  std::filesystem::permissions("out.csv", std::filesystem::perms(0640));
  EXPECT_EQ(RunToolCommand({"export", "--format", "csv", "--output", "out.csv", "7"}).status, 0);
  EXPECT_EQ(ReadWholeFile("out.csv"), csv);
  EXPECT_EQ(std::filesystem::status("out.csv").permissions(), std::filesystem::perms(0640));
  // A FIFO is no file to replace: refused, and nothing waits for a reader.
  ASSERT_EQ(mkfifo("pipe", 0666), 0);
  const ToolRun fifo = RunToolCommand({"export", "--format", "csv", "--output", "pipe", "7"});
  EXPECT_EQ(fifo.status, 1);
  EXPECT_NE(fifo.err.find("tallymore export: --output pipe is not a regular file; nothing "
                          "written (leave --output out to write to standard output)\n"),
            std::string::npos)
      << fifo.err;
  // Only the ledger's files, the output and the FIFO are left: no temporary file.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"7", "7A", "7N", "out.csv", "pipe"}));
}

}  // namespace
}  // namespace tallymore::testing
