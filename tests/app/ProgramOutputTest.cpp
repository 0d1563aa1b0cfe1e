// The program's standard output on the command paths, through the built program: an output
// that cannot be written ends the command with status 1 and its message, and the program
// builds no standard streams at start-up (a ledger run never uses them; each command makes
// its own).
#include <gtest/gtest.h>

#include <string>

#include "close/Sample.h"
#include "storage/FileOps.h"
#include "support/TempDir.h"
#include "support/ToolTestSupport.h"

namespace tallymore::testing {
namespace {

const std::string kProgram = std::string("'") + TALLYMORE_BINARY + "'";

TEST(ProgramOutputTest, AnOutputThatCannotBeWrittenEndsTheCommandWithItsMessage) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(WriteSampleLedger(RealFileOps(), ".", error)) << error;
  const struct {
    const char* command;
    const char* message;
  } kCases[] = {
      {" export --format csv 1 >/dev/full", "tallymore export: cannot write standard output\n"},
      {" export --format hledger 1 >&-", "tallymore export: cannot write standard output\n"},
      {" report journal 1 --date 04/01/26 >/dev/full",
       "tallymore report: cannot write standard output\n"},
  };
  for (const auto& c : kCases) {
    // Standard error goes to the pipe that Shell reads, standard output where the case says.
    const ShellRun run = Shell("{ " + kProgram + c.command + "; }");
    EXPECT_EQ(run.status, 1) << c.command;
    EXPECT_EQ(run.out, c.message) << c.command;
  }
}

TEST(ProgramOutputTest, TheProgramBuildsNoStandardStreamsAtStartUp) {
  if (!HaveProgram("nm")) GTEST_SKIP() << "binutils is not installed";
  const ShellRun init = Shell("nm -C " + kProgram + " | grep -c 'std::ios_base::Init::Init'");
  EXPECT_EQ(init.out, "0\n");
}

}  // namespace
}  // namespace tallymore::testing
