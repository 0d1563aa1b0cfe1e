// The check of a terminal before the screen is taken over, against the terminal descriptions
// of the machine.
#include "console/TerminalCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace tallymore {
namespace {

// Removes an environment variable for the life of the object.
class WithoutVariable {
 public:
  explicit WithoutVariable(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) saved_ = value;
    unsetenv(name);
  }
  ~WithoutVariable() {
    if (saved_) setenv(name_, saved_->c_str(), 1);
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(TerminalCheck, ATerminalThatCannotShowTheScreenIsNamedWithTheWayOut) {
  // The sizes are the descriptions' own, whatever this shell says.
  WithoutVariable lines("LINES");
  WithoutVariable columns("COLUMNS");
  const struct {
    const char* type;
    int height;
    int width;
    const char* reason;
  } kCases[] = {
      {nullptr, 25, 80, "TERM is not set, so the screen cannot be drawn; "},
      {"", 25, 80, "TERM is not set, so the screen cannot be drawn; "},
      {"no-such-terminal", 25, 80, "the terminal type TERM=no-such-terminal is not known here; "},
      {"dumb", 25, 80, "a terminal of type TERM=dumb cannot place the cursor; "},
      // No window size: the description's 80 x 24 is all it can ever show.
      {"vt100", 0, 0,
       "a terminal of type TERM=vt100 shows 80 x 24, less than the 80 x 25 screen; "},
  };
  for (const auto& c : kCases) {
    const std::optional<std::string> problem = TerminalProblem(c.type, c.height, c.width);
    ASSERT_TRUE(problem.has_value()) << c.reason;
    EXPECT_TRUE(problem->starts_with(c.reason)) << *problem;
    EXPECT_TRUE(problem->ends_with("or in line mode with standard input from a file or pipe"))
        << *problem;
    EXPECT_EQ(problem->find('\n'), std::string::npos);
  }
}

TEST(TerminalCheck, TerminalsThatPlaceTheCursorInAWindowAreUsableAtAnySize) {
  WithoutVariable lines("LINES");
  WithoutVariable columns("COLUMNS");
  const struct {
    const char* type;
    int height;
    int width;
  } kCases[] = {
      {"xterm-256color", 25, 80},
      {"screen", 50, 200},
      {"tmux-256color", 25, 80},
      {"linux", 25, 80},
      {"vt100", 25, 80},
      {"xterm-256color", 10, 40},  // too small now: the request to enlarge comes later
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(TerminalProblem(c.type, c.height, c.width), std::nullopt) << c.type;
  }
}

}  // namespace
}  // namespace tallymore
