// The conventions every command line is read by: both forms of a value, "--" and "-", letters,
// beginnings of names, operands anywhere, the one phrase for each wrong word, and a fresh
// start for every split (the tests split many command lines in one process).
#include "books/CommandOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace tallymore {
namespace {

const OptionSpec kSpecs[] = {
    {"date", true},     {"capital", true},    {"currency", true},
    {"undated", false}, {"help", false, 'h'}, {"version", false, 'V'},
};

// The options as "name=value" and the operands, or the error.
struct Split {
  std::vector<std::string> options, operands;
  std::string error;
};

Split SplitOf(const std::vector<std::string>& args) {
  OptionWords words;
  Split split;
  if (!SplitOptions(args, kSpecs, words, split.error)) return split;
  for (const GivenOption& o : words.options)
    split.options.push_back(std::string(o.spec->name) + "=" + o.value);
  split.operands = words.operands;
  return split;
}

TEST(CommandOptions, ValuesOperandsLettersAndTheEndOfTheOptions) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> options, operands;
  };
  const Case cases[] = {
      // Both forms of a value; a value may be empty or begin with "-".
      {{"--date", "04/01/26", "--capital=30"}, {"date=04/01/26", "capital=30"}, {}},
      {{"--date=", "--capital", "--help"}, {"date=", "capital=--help"}, {}},
      {{"--date", "-1"}, {"date=-1"}, {}},
      // Operands stand anywhere, in the order given; "-" is one.
      {{"1", "--undated", "-", "2"}, {"undated="}, {"1", "-", "2"}},
      // "--" ends the options: what follows is an operand, however it begins.
      {{"--undated", "--", "--date", "-h", "--"}, {"undated="}, {"--date", "-h", "--"}},
      {{"1", "--"}, {}, {"1"}},
      // Letters, alone or grouped, stand for their options.
      {{"-h", "-V", "-hV"}, {"help=", "version=", "help=", "version="}, {}},
      // A unique beginning of a name stands for it.
      {{"--d", "x", "--cap=30", "--he"}, {"date=x", "capital=30", "help="}, {}},
  };
  for (const Case& c : cases) {
    const Split split = SplitOf(c.args);
    EXPECT_EQ(split.error, "") << c.args[0];
    EXPECT_EQ(split.options, c.options) << c.args[0];
    EXPECT_EQ(split.operands, c.operands) << c.args[0];
  }
}

TEST(CommandOptions, EachWrongWordIsNamed) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"1", "--colour"}, "unknown option --colour"},
      {{"--colour=red"}, "unknown option --colour=red"},
      {{"-x"}, "unknown option -x"},
      {{"-hx"}, "unknown option -x"},
      {{"--c", "30"}, "ambiguous option --c (--capital or --currency)"},
      {{"1", "--date"}, "--date needs a value"},
      {{"--help=yes"}, "--help takes no value"},
      {{"--und=1"}, "--undated takes no value"},
  };
  for (const auto& [args, error] : cases) EXPECT_EQ(SplitOf(args).error, error) << error;
}

// getopt_long keeps where it stopped in globals: a split that failed in the middle of "-xh"
// would hand its "h" to the next split unless each one starts afresh.
TEST(CommandOptions, EverySplitStartsAfresh) {
  EXPECT_EQ(SplitOf({"-xh", "1"}).error, "unknown option -x");
  const Split next = SplitOf({"2", "--date", "x"});
  EXPECT_EQ(next.error, "");
  EXPECT_EQ(next.options, std::vector<std::string>{"date=x"});
  EXPECT_EQ(next.operands, std::vector<std::string>{"2"});
  EXPECT_EQ(SplitOf({"--"}).operands, std::vector<std::string>{});
  EXPECT_EQ(SplitOf({"3"}).operands, std::vector<std::string>{"3"});
}

// POSIXLY_CORRECT would make getopt_long stop at the first operand; the commands take their
// options after their operands all the same.
TEST(CommandOptions, OptionsAfterOperandsWhateverTheEnvironment) {
  ASSERT_EQ(setenv("POSIXLY_CORRECT", "1", 1), 0);
  const Split split = SplitOf({"1", "--date", "x", "2"});
  unsetenv("POSIXLY_CORRECT");
  EXPECT_EQ(split.options, std::vector<std::string>{"date=x"});
  EXPECT_EQ(split.operands, (std::vector<std::string>{"1", "2"}));
}

}  // namespace
}  // namespace tallymore
