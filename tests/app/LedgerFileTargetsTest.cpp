// Nothing the program writes lands on a ledger's files: a printer file, a command's --output or
// a file number refused when it would be a journal, chart, company file or audit log of a
// ledger of its folder, or the input the command reads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/TempDir.h"
#include "support/ToolTestSupport.h"

namespace tallymore {
namespace {

using testing::ReadWholeFile;
using testing::RunToolCommand;
using testing::Shell;
using testing::ShellRun;
using testing::TempDir;
using testing::ToolRun;

const std::string kProgram = TALLYMORE_BINARY;

// The sample ledger 1 in the current folder, with ledger 2 a copy of it and a printer file.
class LedgerFileTargetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(RunToolCommand({"sample", "s"}).status, 0);
    for (const char* suffix : {"", "A", "N"}) {
      const std::string bytes = ReadWholeFile(std::string("s/1") + suffix);
      testing::WriteWholeFile(std::string("1") + suffix, bytes);
      testing::WriteWholeFile(std::string("2") + suffix, bytes);
    }
    testing::WriteWholeFile("1.LOG", "");
    testing::WriteWholeFile("PRINTER.PRN", "HARD COPY\r\n\f\r\n");
    for (const char* name : {"1", "1A", "1N", "1.LOG", "2", "2A", "2N", "PRINTER.PRN"})
      before_.push_back(ReadWholeFile(name));
  }
  void ExpectFilesUnchanged() {
    const char* names[] = {"1", "1A", "1N", "1.LOG", "2", "2A", "2N", "PRINTER.PRN"};
    for (std::size_t i = 0; i < before_.size(); ++i)
      EXPECT_EQ(ReadWholeFile(names[i]), before_[i]) << names[i];
  }

  TempDir dir;
  std::vector<std::string> before_;
};

TEST_F(LedgerFileTargetsTest, APrinterFileThatIsALedgersFileIsRefusedBeforeSignOn) {
  ASSERT_EQ(::mkdir("sub", 0777), 0);
  ASSERT_EQ(::symlink("1A", "chart-link"), 0);
  const struct {
    const char* printer;
    const char* refusal;
  } cases[] = {
      {"1", "it is the journal of ledger 1"},
      {"1A", "it is the chart of accounts of ledger 1"},
      {"1N", "it is the company file of ledger 1"},
      {"1.LOG", "it is the audit log of ledger 1"},
      {"2A", "it is the chart of accounts of ledger 2"},
      {"./sub/../1N", "it is the company file of ledger 1"},
      {"chart-link", "it is the chart of accounts of ledger 1"},
      {"s/1A", "it is the chart of accounts of ledger 1"},  // a ledger of another folder
  };
  for (const auto& c : cases) {
    const ShellRun run = Shell(kProgram + " --printer '" + c.printer + "' </dev/null");
    EXPECT_EQ(run.status, 2) << c.printer;
    EXPECT_EQ(run.out,
              std::string("tallymore: cannot print to ") + c.printer + ": " + c.refusal + "\n");
  }
  ExpectFilesUnchanged();
}

TEST_F(LedgerFileTargetsTest, AtSignOnALedgerWhoseFileThePrinterFileIsIsAskedAgain) {
  // Ledger 5 does not exist yet: its journal would be the printer file named 5.
  ShellRun run = Shell("printf '\\n5\\n3\\n04/01/26\\n10\\n' | " + kProgram + " --printer 5");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("WHAT IS FILE NUMBER? 5\nTHE PRINTER FILE IS A FILE OF THIS LEDGER.  "
                         "TRY AGAIN\nWHAT IS FILE NUMBER? 3\n"),
            std::string::npos)
      << run.out;
  EXPECT_TRUE(dir.Exists("3"));
  EXPECT_FALSE(dir.Exists("5A"));
  // The same file by another name: a hard link of the printer file as ledger 9's company file.
  ASSERT_EQ(::link("PRINTER.PRN", "9N"), 0);
  run = Shell("printf '\\n9\\n3\\n04/01/26\\n10\\n' | " + kProgram + " --printer PRINTER.PRN");
  EXPECT_NE(run.out.find("WHAT IS FILE NUMBER? 9\nTHE PRINTER FILE IS A FILE OF THIS LEDGER."),
            std::string::npos)
      << run.out;
  ExpectFilesUnchanged();
}

TEST_F(LedgerFileTargetsTest, NoOutputReplacesALedgersFileOrTheCommandsInput) {
  const struct {
    std::vector<std::string> words;
    std::string message;
  } cases[] = {
      {{"pdf", "--output", "1", "PRINTER.PRN"},
       "tallymore pdf: cannot write 1: it is the journal of ledger 1; nothing written\n"},
      {{"pdf", "--output", "PRINTER.PRN", "PRINTER.PRN"},
       "tallymore pdf: cannot write PRINTER.PRN: it is the file the command reads; nothing "
       "written\n"},
      {{"pdf", "--output", "./1.LOG", "PRINTER.PRN"},
       "tallymore pdf: cannot write ./1.LOG: it is the audit log of ledger 1; nothing written\n"},
      {{"export", "--format", "csv", "--output", "1A", "2"},
       "tallymore export: --output 1A: it is the chart of accounts of ledger 1; nothing "
       "written\n"},
      {{"export", "--format", "hledger", "--output", "2N", "1"},
       "tallymore export: --output 2N: it is the company file of ledger 2; nothing written\n"},
  };
  for (const auto& c : cases) {
    const ToolRun run = RunToolCommand(c.words);
    EXPECT_EQ(run.status, 1) << c.words[2];
    EXPECT_EQ(run.err, c.message);
  }
  ExpectFilesUnchanged();
}

TEST_F(LedgerFileTargetsTest, AFileNumberWhoseFilesAreAnotherLedgersIsRefusedByEveryCommand) {
  const std::string refusal =
      "\"1A\" would share files with ledger 1, so it cannot name a ledger here\n";
  for (std::vector<std::string> words : std::vector<std::vector<std::string>>{
           {"check", "1A"},
           {"history", "1A"},
           {"report", "chart", "1A"},
           {"export", "--format", "csv", "1A"},
           {"close", "1A", "7"},
           {"close", "2", "1A"},
       }) {
    const ToolRun run = RunToolCommand(words);
    EXPECT_EQ(run.status, 1) << words[0];
    EXPECT_EQ(run.err, "tallymore " + words[0] + ": " + refusal) << words[0];
  }
  ExpectFilesUnchanged();
  EXPECT_FALSE(dir.Exists("7"));
}

}  // namespace
}  // namespace tallymore
