// The command table's runner, for every row alike: --help and -h, a wrong call as one line and
// the line that points to --help, an unknown command, and an output that cannot be written
// reported as a failure whatever the command wrote, and the paged commands' output through
// the pager on a terminal.
#include "app/CommandTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "close/Sample.h"
#include "support/TempDir.h"
#include "support/ToolTestSupport.h"

namespace tallymore::testing {
namespace {

// A standard output whose every write fails, as one on a full disk does.
class FailingBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

ToolRun RunIntoFailingOutput(const std::vector<std::string>& words) {
  FailingBuffer buffer;
  std::ostream out(&buffer);
  std::ostringstream err;
  ToolRun run;
  run.status = RunCommandLine(words, out, err);
  run.err = err.str();
  return run;
}

TEST(CommandTable, EveryCommandShowsItsHelpForHelpAndH) {
  for (const Command& command : Commands()) {
    const std::string help = CommandHelp(command);
    EXPECT_TRUE(help.starts_with(std::string("usage: tallymore ") + command.name + " ")) << help;
    for (const char* asked : {"--help", "-h"}) {
      const ToolRun run = RunToolCommand({command.name, asked});
      EXPECT_EQ(run.status, 0) << command.name;
      EXPECT_EQ(run.out, help) << command.name;
      EXPECT_EQ(run.err, "") << command.name;
    }
    // The program's help holds the same usage lines.
    EXPECT_NE(ProgramHelp().find(help.substr(7, help.find("\n\n") - 7)), std::string::npos)
        << command.name;
  }
}

TEST(CommandTable, AWrongCallIsOneLineAndWhereTheHelpIs) {
  for (const Command& command : Commands()) {
    const std::string name = command.name;
    const ToolRun run = RunToolCommand({name, "--no-such-option"});
    EXPECT_EQ(run.status, 2) << name;
    EXPECT_EQ(run.out, "") << name;
    EXPECT_EQ(run.err, "tallymore " + name + ": unknown option --no-such-option\nTry 'tallymore " +
                           name + " --help'.\n");
  }
  const struct {
    std::vector<std::string> words;
    const char* error;
  } kProgramCases[] = {
      {{"bogus"}, "unknown command \"bogus\""},
      {{"Check", "1"}, "unknown command \"Check\""},
      {{""}, "unknown command \"\""},
      {{"-x"}, "unknown option -x"},
      {{"--printer"}, "--printer needs a value"},
      {{"--printer="}, "--printer needs a destination"},
      {{"--version=1"}, "--version takes no value"},
      {{"--printer", "X.PRN", "check", "1"}, "unexpected argument \"check\""},
  };
  for (const auto& c : kProgramCases) {
    const ToolRun run = RunToolCommand(c.words);
    EXPECT_EQ(run.status, 2) << c.error;
    EXPECT_EQ(run.out, "") << c.error;
    EXPECT_EQ(run.err, std::string("tallymore: ") + c.error + "\nTry 'tallymore --help'.\n");
  }
  for (const char* asked : {"--help", "-h"}) EXPECT_EQ(RunToolCommand({asked}).out, ProgramHelp());
  for (const char* asked : {"--version", "-V"})
    EXPECT_TRUE(RunToolCommand({asked}).out.starts_with("tallymore ")) << asked;
}

TEST(CommandTable, AnOutputThatCannotBeWrittenIsAFailureOfEveryCommand) {
  TempDir dir;
  ASSERT_EQ(RunToolCommand({"sample", "."}).status, 0);
  for (const Command& command : Commands()) {
    const ToolRun run = RunIntoFailingOutput({command.name, "--help"});
    EXPECT_EQ(run.status, 1) << command.name;
    EXPECT_EQ(run.err,
              std::string("tallymore ") + command.name + ": cannot write standard output\n");
  }
  const struct {
    std::vector<std::string> words;
    int status;  // 1 whatever the command would have returned
    const char* messages;
  } kCases[] = {
      {{"--help"}, 1, "tallymore: cannot write standard output\n"},
      {{"--version"}, 1, "tallymore: cannot write standard output\n"},
      {{"check", "1"}, 1, "tallymore check: cannot write standard output\n"},
      {{"history", "1"}, 1, "tallymore history: cannot write standard output\n"},
      {{"report", "chart", "1"}, 1, "tallymore report: cannot write standard output\n"},
      {{"export", "--format", "csv", "1"}, 1, "tallymore export: cannot write standard output\n"},
      // A wrong call writes nothing to standard output and stays a wrong call.
      {{"check"}, 2, "tallymore check: FILE_NUMBER is needed\nTry 'tallymore check --help'.\n"},
  };
  for (const auto& c : kCases) {
    const ToolRun run = RunIntoFailingOutput(c.words);
    EXPECT_EQ(run.status, c.status) << c.messages;
    EXPECT_EQ(run.err, c.messages);
  }
}

// On a terminal, report and history go through the pager alike, and no other command does;
// off a terminal none does. A pager that fails fails the command.
TEST(CommandTable, ThePagedCommandsGoThroughThePagerOnATerminal) {
  TempDir dir;
  ASSERT_EQ(RunToolCommand({"sample", "."}).status, 0);
  const char* const previous = std::getenv("PAGER");
  const std::string kept = previous != nullptr ? previous : "";
  ::setenv("PAGER", "cat > paged.txt", 1);
  const auto run = [](const std::vector<std::string>& words, bool terminal) {
    std::ostringstream out, err;
    ToolRun result;
    result.status = RunCommandLine(words, out, err, RealFileOps(), terminal);
    result.out = out.str();
    result.err = err.str();
    return result;
  };
  const struct {
    std::vector<std::string> words;
    bool paged;
  } kCases[] = {
      {{"report", "chart", "1", "--date", "12/30/26"}, true},
      {{"history", "1"}, true},
      {{"check", "1"}, false},
      {{"export", "--format", "csv", "1"}, false},
  };
  for (const auto& c : kCases) {
    std::remove("paged.txt");
    const ToolRun plain = run(c.words, false);
    EXPECT_FALSE(dir.Exists("paged.txt")) << c.words[0];
    ASSERT_FALSE(plain.out.empty()) << c.words[0];
    const ToolRun shown = run(c.words, true);
    EXPECT_EQ(shown.status, plain.status) << c.words[0];
    EXPECT_EQ(shown.err, plain.err) << c.words[0];
    if (c.paged) {
      EXPECT_EQ(shown.out, "") << c.words[0];
      EXPECT_EQ(dir.Read("paged.txt"), plain.out) << c.words[0];
    } else {
      EXPECT_EQ(shown.out, plain.out) << c.words[0];
      EXPECT_FALSE(dir.Exists("paged.txt")) << c.words[0];
    }
  }
  ::setenv("PAGER", "false", 1);
  const ToolRun failed = run({"history", "1"}, true);
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.out, "");
  EXPECT_EQ(failed.err, "tallymore history: the pager \"false\" failed: exited with status 1\n");
  if (previous != nullptr) {
    ::setenv("PAGER", kept.c_str(), 1);
  } else {
    ::unsetenv("PAGER");
  }
}

}  // namespace
}  // namespace tallymore::testing
