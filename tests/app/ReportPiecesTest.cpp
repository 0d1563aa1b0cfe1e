// The pieces of the report command: reading printed fields back (every form a picture or a
// number's text form takes), the hard copy's lines, the console that answers an option's
// questions, and the pager.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/AnsweringTerminal.h"
#include "app/HardCopyRecorder.h"
#include "app/Pager.h"
#include "app/PrintedLine.h"
#include "base/Picture.h"
#include "base/RunEnded.h"
#include "console/Console.h"
#include "support/TempDir.h"
#include "support/ToolTestSupport.h"

namespace tallymore::testing {
namespace {

// A figure laid out by a picture reads back as the figure the picture shows.
TEST(PrintedLineTest, PictureFieldsReadBackInEveryForm) {
  struct Case {
    const char* picture;
    double value;
    const char* figure;
  };
  const Case cases[] = {
      {"######.##", 1234.5, "1234.50"},
      {"######.##", -5, "-5.00"},
      {"######.##", 0.5, "0.50"},
      {"######.##", 0, "0.00"},
      {"######.##", 1.005, "1.01"},  // rounded as the picture rounds
      {"######.##", 999999.994, "999999.99"},
      {"######.##", 999999.996, "1000000.00"},            // %1000000.00
      {"######.##", -123456, "-123456.00"},               // %-123456.00
      {"######.##", 12345678901.23, "12345680000.00"},    // % 12345.68D+06
      {"######.##", -3e12, "-3000000000000.00"},          // %-30000.00D+08
      {"#######.##", 9999999999.0, "9999999999.00"},      // %9999999999.00
      {"#######.##", 123456789012.0, "123456790000.00"},  // % 123456.79D+06
      {"##", 7, "7"},
      {"##", -5, "-5"},
      {"##", 110, "110"},     // %110
      {"###", 1000, "1000"},  // %1000
  };
  for (const Case& c : cases) {
    const std::string printed = FormatPicture(std::string(c.picture) + " X", {Num(c.value)});
    PrintedLine line(printed);
    EXPECT_EQ(line.Field(c.picture).value_or("(none)"), c.figure) << printed;
    EXPECT_TRUE(line.Literal(" X")) << printed;
    EXPECT_TRUE(line.AtEnd()) << printed;
  }
}

TEST(PrintedLineTest, NumberTextFormsReadBackWithTwoDecimals) {
  struct Case {
    double value;
    const char* figure;
  };
  const Case cases[] = {
      {311, "311.00"},
      {-12.5, "-12.50"},
      {0.5, "0.50"},
      {1e16, "10000000000000000.00"},  // 1D+16
      {1.0 / 3, "0.3333333333333333"},
      {-2.5e-20, "-0.000000000000000000025"},
  };
  for (const Case& c : cases) {
    const std::string printed = NumberText(c.value, NumberKind::Double) + " ";
    PrintedLine line(printed);
    EXPECT_EQ(line.NumberForm().value_or("(none)"), c.figure) << printed;
    EXPECT_TRUE(line.AtEnd()) << printed;
  }
}

TEST(PrintedLineTest, ColumnsCountOnlyPrintableCharacters) {
  // A NUL takes no column on the printer, so the blanks of a TabTo make up for it.
  PrintedLine line(std::string("AB\0\0", 4) + "      X");
  EXPECT_EQ(line.Text(4).value_or(""), std::string("AB\0\0", 4));
  EXPECT_TRUE(line.ToColumn(9));
  EXPECT_TRUE(line.Literal("X"));
  PrintedLine tooFar("ABC X");
  EXPECT_FALSE(tooFar.ToColumn(2));  // no blanks to skip: the text stands there
  PrintedLine notAField("  12.5   ");
  EXPECT_FALSE(notAField.Field("######.##"));  // one decimal is no figure of this picture
}

// The form-feed lines are the options' own; a form feed or another layout control inside a
// line came from a stored text and is kept, and shown escaped.
TEST(HardCopyRecorderTest, LinesWithoutTheirEndsOrTheFormFeedLines) {
  const std::string bytes =
      std::string("TITLE\r\n \r\n\f\r\nPAGE 2\x0C X\r\n\x82T\xC9\x01\r\nA\tB\nC\rD\r\n\f\r\n");
  EXPECT_EQ(HardCopyLines(bytes), (std::vector<std::string>{"TITLE", " ", "PAGE 2\x0C X",
                                                            "\x82T\xC9\x01", "A\tB\nC\rD"}));
  EXPECT_EQ(HardCopyText(HardCopyLines(bytes)),
            "TITLE\n \nPAGE 2\\x0C X\n\xC3\xA9T\xE2\x95\x94\xE2\x98\xBA\nA\\x09B\\x0AC\\x0DD\n");
  EXPECT_EQ(HardCopyLines("NO END"), (std::vector<std::string>{"NO END"}));
}

class AnsweringTerminalTest : public ::testing::Test {
 protected:
  AnsweringTerminal terminal{
      "the test report",
      {{"HARD COPY? ", "Y"}, {"ALL OR ONE HARD COPY? ", "A"}, {"PRESS ENTER", "", true}}};
  Console console{terminal};
};

TEST_F(AnsweringTerminalTest, AnswersEachQuestionByItsPrompt) {
  EXPECT_EQ(console.AskText("ALL OR ONE HARD COPY", true), "A");  // the longest prompt wins
  EXPECT_EQ(console.AskText("HARD COPY", true), "Y");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(console.AskText("PRESS ENTER", false), "");
}

TEST_F(AnsweringTerminalTest, AQuestionItCannotAnswerEndsTheRun) {
  try {
    console.AskText("WHAT ACCOUNT NUMBER    ", true);
    FAIL() << "no RunEnded";
  } catch (const RunEnded& e) {
    EXPECT_STREQ(e.what(),
                 "the test report asked \"WHAT ACCOUNT NUMBER    ?\", which this command does not "
                 "answer");
  }
  EXPECT_EQ(console.AskText("HARD COPY", true), "Y");
  // Asked again, as an option asks again a number that finds no account: the run ends.
  EXPECT_THROW(console.AskText("HARD COPY", true), RunEnded);
}

// Debian's policy: PAGER, or else pager, or else less, or else none.
TEST(PagerTest, ThePagerIsPagerThenPagerThenLess) {
  const auto having = [](std::vector<std::string> names) -> ProgramFinder {
    return [names](const std::string& name) {
      return std::find(names.begin(), names.end(), name) != names.end();
    };
  };
  const ProgramFinder both = having({"pager", "less"});
  const struct {
    bool terminal;
    const char* variable;
    ProgramFinder installed;
    std::optional<std::string> pager;
  } kCases[] = {
      {false, "less", both, std::nullopt},  // not a terminal: no pager
      {false, nullptr, both, std::nullopt},
      {true, nullptr, both, "pager"},
      {true, nullptr, having({"less"}), "less"},
      {true, nullptr, having({"pager"}), "pager"},
      {true, nullptr, having({}), std::nullopt},
      {true, "more -d", having({}), "more -d"},
      {true, "", both, std::nullopt},
      {true, " ", both, std::nullopt},
      {true, "cat", both, std::nullopt},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(PagerCommand(c.terminal, c.variable, c.installed), c.pager)
        << (c.variable != nullptr ? c.variable : "(unset)");
  }
}

TEST(PagerTest, ProgramsAreFoundOnThePath) {
  TempDir dir;
  ASSERT_EQ(::mkdir("bin", 0755), 0);
  ASSERT_EQ(::mkdir("bin/pager", 0755), 0);  // a folder is no program
  dir.Write("bin/less", "#!/bin/sh\n");      // nor a file that cannot be run
  dir.Write("bin/most", "#!/bin/sh\n");
  ASSERT_EQ(::chmod("bin/most", 0755), 0);
  const char* const previous = std::getenv("PATH");
  const std::string kept = previous != nullptr ? previous : "";
  ::setenv("PATH", ("/nonexistent::" + dir.path() + "/bin").c_str(), 1);
  const ProgramFinder onPath = ProgramsOnPath(RealFileOps());
  EXPECT_TRUE(onPath("most"));
  EXPECT_FALSE(onPath("pager"));
  EXPECT_FALSE(onPath("less"));
  EXPECT_FALSE(onPath("no-such-program"));
  ::setenv("PATH", kept.c_str(), 1);
}

TEST(PagerTest, TheTextGoesToThePagersInput) {
  TempDir dir;
  const std::string text(200000, 'x');  // more than a pipe holds at once
  std::string error;
  ::unsetenv("LESS");
  ASSERT_TRUE(ShowThroughPager("printf %s \"$LESS\" > less.txt; cat > paged.txt", text, error))
      << error;
  EXPECT_EQ(dir.Read("paged.txt"), text);
  EXPECT_EQ(dir.Read("less.txt"), "FRX");
  // A pager that quits before the end is no fault; one that cannot be run, or fails, is.
  EXPECT_TRUE(ShowThroughPager("true", text, error)) << error;
  const struct {
    const char* pager;
    const char* error;
  } failing[] = {
      {"no-such-pager-anywhere 2>/dev/null",
       "the pager \"no-such-pager-anywhere 2>/dev/null\" failed: exited with status 127"},
      {"false", "the pager \"false\" failed: exited with status 1"},
      {"cat >/dev/null; exit 7",
       "the pager \"cat >/dev/null; exit 7\" failed: exited with status 7"},
      {"kill -9 $$", "the pager \"kill -9 $$\" failed: ended by signal 9 (Killed)"},
  };
  for (const auto& f : failing) {
    EXPECT_FALSE(ShowThroughPager(f.pager, text, error)) << f.pager;
    EXPECT_EQ(error, f.error);
  }
}

}  // namespace
}  // namespace tallymore::testing
