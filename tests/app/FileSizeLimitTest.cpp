// The built program under a file size limit: the write that would pass the limit fails like
// any other failed write (reported, undone, the run ended as a failure) instead of the
// program being killed by the signal that the limit raises.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <memory>
#include <string>

#include "storage/LedgerFiles.h"
#include "storage/Records.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace tallymore::testing {
namespace {

// A ProgramRun whose program may write files of at most `bytes` bytes.
std::unique_ptr<ProgramRun> StartLimited(rlim_t bytes) {
  rlimit previous{};
  getrlimit(RLIMIT_FSIZE, &previous);
  const rlimit limited{bytes, previous.rlim_max};
  setrlimit(RLIMIT_FSIZE, &limited);  // inherited by the program when it starts
  auto run = std::make_unique<ProgramRun>(TALLYMORE_BINARY);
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

}  // namespace
}  // namespace tallymore::testing
