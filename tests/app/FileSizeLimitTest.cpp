// The built program under a file size limit: the write that would pass the limit fails like
// any other failed write (reported, undone, the run ended as a failure) instead of the
// program being killed by the signal that the limit raises. So too for the commands that
// write files: close, sample, export --output and pdf --output say so, exit with their status
// for a failed write, and leave neither a temporary file nor part of what they were writing.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "close/Sample.h"
#include "storage/LedgerFiles.h"
#include "storage/Records.h"
#include "storage/ReplaceWhole.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"
#include "support/ToolTestSupport.h"

namespace tallymore::testing {
namespace {

// A ProgramRun whose program may write files of at most `bytes` bytes; with `arguments`, its
// standard error goes into the transcript.
std::unique_ptr<ProgramRun> StartLimited(rlim_t bytes,
                                         const std::vector<std::string>& arguments = {}) {
  rlimit previous{};
  getrlimit(RLIMIT_FSIZE, &previous);
  const rlimit limited{bytes, previous.rlim_max};
  setrlimit(RLIMIT_FSIZE, &limited);  // inherited by the program when it starts
  auto run = std::make_unique<ProgramRun>(TALLYMORE_BINARY, arguments, !arguments.empty());
  setrlimit(RLIMIT_FSIZE, &previous);
  return run;
}

TEST(FileSizeLimit, AJournalWritePastTheLimitIsReportedAndUndone) {
  TempDir dir;
  // Room for four journal records of 128 bytes; the fifth transaction cannot be stored.
  const std::unique_ptr<ProgramRun> run = StartLimited(4 * kRecordSize);
  std::string input = "\n1\n01/01/27\n1\n";
  for (int i = 1; i <= 5; ++i) input += "01/0" + std::to_string(i) + "/27\nSALE\n10\n10\n20\nY\n";
  input += "E\n10\n";
  run->Feed(input);
  ASSERT_TRUE(run->Wait(60));

  ASSERT_TRUE(WIFEXITED(run->status())) << "ended by signal " << WTERMSIG(run->status());
  EXPECT_EQ(WEXITSTATUS(run->status()), 1);
  EXPECT_NE(run->transcript().find("CANNOT WRITE LEDGER FILE 1: File too large"), std::string::npos)
      << run->transcript();
  // Four transactions stored and counted; nothing of the fifth.
  EXPECT_EQ(dir.Read("1").size(), 4 * kRecordSize);
  LedgerFiles files;
  files.Open("1");
  CompanyRecord company;
  files.ReadCompany(company);
  EXPECT_EQ(company.lastTransactionNumber, " 4  ");
}

// The names in the folder and below it, but those the test made.
std::vector<std::string> NamesBelow(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    names.push_back(entry.path().lexically_relative(folder).string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileSizeLimit, ACommandThatWouldPassTheLimitWritesNothingAndSaysSo) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string message;
  } cases[] = {
      {{"close", "1", "2", "--capital", "30", "--date", "04/01/26"},
       1,
       "tallymore close: cannot write 2A: File too large; nothing is left of ledger 2\n"},
      {{"sample", "shop"}, 1, "tallymore sample: cannot write shop/1A: File too large\n"},
      {{"export", "--format", "csv", "--output", "OUT", "1"},
       1,
       "tallymore export: cannot write OUT: File too large\n"},
      {{"pdf", "--output", "OUT", "PRINTER.PRN"}, 1, "tallymore-pdf: OUT: File too large\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[0]);
    TempDir dir;
    std::string error;
    ASSERT_TRUE(WriteSampleLedger(RealFileOps(), ".", error)) << error;
    dir.Write("OUT", "OLD");
    std::string printed;
    for (int line = 0; line < 100; ++line)
      printed += "PRINTED LINE " + std::to_string(line) + "\r\n";
    dir.Write("PRINTER.PRN", printed + "\f\r\n");
    const std::vector<std::string> before = NamesBelow(".");

    // Room for 1 KB: less than the sample's chart, the export or the document.
    const std::unique_ptr<ProgramRun> run = StartLimited(1024, c.arguments);
    ASSERT_TRUE(run->Wait(60));
    ASSERT_TRUE(WIFEXITED(run->status())) << "ended by signal " << WTERMSIG(run->status());
    EXPECT_EQ(WEXITSTATUS(run->status()), c.status);
    EXPECT_EQ(run->transcript(), c.message);
    EXPECT_EQ(NamesBelow("."), before);  // no temporary file, no part of a ledger
    EXPECT_EQ(dir.Read("OUT"), "OLD");
    EXPECT_EQ(RunToolCommand({"check", "2"}).status, 1);  // there is no ledger 2
  }
}

}  // namespace
}  // namespace tallymore::testing
