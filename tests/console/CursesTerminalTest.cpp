// The real terminal front end, ncurses and the machine's terminal descriptions included, on a
// pseudo-terminal: the keys as terminals of the common types send them, capitals and F2 with
// the window title, a terminal that goes away, input that is taken before drawing, an echo
// that draws only the cell it changed, and colours unless NO_COLOR says none.
#include "console/CursesTerminal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "support/PseudoTerminal.h"

namespace tallymore {
namespace {

using testing::PseudoTerminal;
using Type = Key::Type;

struct KeyCase {
  const char* bytes;  // as the terminal sends the key
  Key key;            // what the dialogue gets
};

Key Of(Type type) { return Key::Of(type); }
Key Char(char c) { return Key::Char(static_cast<unsigned char>(c)); }

// What every terminal type sends the same way.
// clang-format off
const std::vector<KeyCase> kCommonKeys = {
    {"a", Char('A')},          {"Z", Char('Z')},          {"7", Char('7')},
    {",", Char(',')},          {"\x7f", Of(Type::Backspace)},  // Rubout
    {"\x08", Of(Type::Backspace)},                             // Ctrl-H
    {"\r", Of(Type::Enter)},   {"\n", Of(Type::Enter)},   {"\t", Of(Type::Tab)},
    {"\x1b", Of(Type::Escape)}, {"\x03", Of(Type::Break)}, {"\x0b", Of(Type::CtrlEnd)},
    {"\x0f", Of(Type::Insert)}, {"\x04", Of(Type::Delete)}, {"\x01", Of(Type::NoFunction)},
    {"\xc3\xa9", Char('\x82')},                   // é, code 130
    {"\xe2\x82\xac", Of(Type::NoFunction)},       // the euro sign, not in code page 437
    {"\x1b[3~", Of(Type::Delete)},  {"\x1b[2~", Of(Type::Insert)},
};
// clang-format on

struct TerminalType {
  const char* name;
  std::vector<KeyCase> keys;  // its own sequences, in keypad mode where it has one
};

// clang-format off
const std::vector<TerminalType> kTerminalTypes = {
    {"xterm-256color",
     {{"\x1bOD", Of(Type::Left)}, {"\x1bOC", Of(Type::Right)}, {"\x1bOF", Of(Type::End)},
      {"\x1b[1;5F", Of(Type::CtrlEnd)}, {"\x1bOM", Of(Type::Enter)},
      {"\x1bOH", Of(Type::NoFunction)}, {"\x1bOA", Of(Type::NoFunction)},
      {"\x1b[1;5D", Of(Type::NoFunction)}, {"\x1bOP", Of(Type::NoFunction)},
      {"\x1b[15~", Of(Type::NoFunction)}}},
    {"screen",
     {{"\x1bOD", Of(Type::Left)}, {"\x1bOC", Of(Type::Right)}, {"\x1b[4~", Of(Type::End)},
      {"\x1b[1;5F", Of(Type::CtrlEnd)}, {"\x1b[1~", Of(Type::NoFunction)},
      {"\x1bOA", Of(Type::NoFunction)}, {"\x1bOP", Of(Type::NoFunction)}}},
    {"tmux-256color",
     {{"\x1bOD", Of(Type::Left)}, {"\x1bOC", Of(Type::Right)}, {"\x1b[4~", Of(Type::End)},
      {"\x1b[1;5F", Of(Type::CtrlEnd)}, {"\x1b[1~", Of(Type::NoFunction)},
      {"\x1bOB", Of(Type::NoFunction)}, {"\x1b[17~", Of(Type::NoFunction)}}},
    {"linux",
     {{"\x1b[D", Of(Type::Left)}, {"\x1b[C", Of(Type::Right)}, {"\x1b[4~", Of(Type::End)},
      {"\x1b[1~", Of(Type::NoFunction)}, {"\x1b[A", Of(Type::NoFunction)},
      {"\x1b[[A", Of(Type::NoFunction)}, {"\x1b[[E", Of(Type::NoFunction)}}},
    // A VT100 has no Del, End or page keys; terminals that claim to be one send them as xterm.
    {"vt100",
     {{"\x1bOD", Of(Type::Left)}, {"\x1bOC", Of(Type::Right)}, {"\x1bOA", Of(Type::NoFunction)},
      {"\x1bOP", Of(Type::NoFunction)}, {"\x1b[F", Of(Type::End)}, {"\x1b[4~", Of(Type::End)},
      {"\x1b[D", Of(Type::Left)}}},
};
// clang-format on

// F2 and the page keys as each type sends them: they never reach the dialogue.
struct FrontEndKeys {
  const char* name;
  const char* f2;
  const char* wheel;  // a step up and a step down, in the mouse protocol of the description
};
const FrontEndKeys kFrontEndKeys[] = {
    {"xterm-256color", "\x1bOQ", "\x1b[<64;1;1M\x1b[<65;1;1M"},
    {"screen", "\x1bOQ", "\x1b[M`!!\x1b[Ma!!"},
    {"tmux-256color", "\x1bOQ", "\x1b[M`!!\x1b[Ma!!"},
    {"linux", "\x1b[[B", "\x1b[M`!!\x1b[Ma!!"},
    {"vt100", "\x1bOQ", ""},  // no mouse
};

std::string Describe(const Key& key) {
  return "type " + std::to_string(static_cast<int>(key.type)) + " code " + std::to_string(key.code);
}

TEST(CursesTerminal, EachTerminalTypesKeysArriveAsTheKeysTheyStandFor) {
  for (const TerminalType& type : kTerminalTypes) {
    SCOPED_TRACE(type.name);
    PseudoTerminal pty;
    CursesTerminal terminal(pty.programSide(), pty.programSide(), type.name);
    Screen screen;
    std::vector<KeyCase> cases = kCommonKeys;
    cases.insert(cases.end(), type.keys.begin(), type.keys.end());
    for (const KeyCase& c : cases) {
      pty.Type(c.bytes);
      const Key key = terminal.ReadKey(screen);
      EXPECT_EQ(Describe(key), Describe(c.key)) << "bytes " << ::testing::PrintToString(c.bytes);
    }
  }
}

TEST(CursesTerminal, F2SwitchesBetweenCapitalsAndLettersAsTypedAndThePageKeysStayOutOfReplies) {
  for (const FrontEndKeys& type : kFrontEndKeys) {
    SCOPED_TRACE(type.name);
    PseudoTerminal pty;
    CursesTerminal terminal(pty.programSide(), pty.programSide(), type.name);
    Screen screen;
    EXPECT_TRUE(terminal.capitals());
    pty.Type("q");
    EXPECT_EQ(Describe(terminal.ReadKey(screen)), Describe(Char('Q')));
    pty.Type(std::string(type.f2) + "q");
    EXPECT_EQ(Describe(terminal.ReadKey(screen)), Describe(Char('q')));
    EXPECT_FALSE(terminal.capitals());
    pty.Type("Q");
    EXPECT_EQ(Describe(terminal.ReadKey(screen)), Describe(Char('Q')));
    // PgUp, PgDn, with Shift, and the wheel: nothing to look back at here, and nothing typed.
    pty.Type(std::string("\x1b[5~\x1b[6~\x1b[5;2~\x1b[6;2~") + type.wheel + "x");
    EXPECT_EQ(Describe(terminal.ReadKey(screen)), Describe(Char('x')));
    pty.Type(std::string(type.f2) + "q");
    EXPECT_EQ(Describe(terminal.ReadKey(screen)), Describe(Char('Q')));
    EXPECT_TRUE(terminal.capitals());
  }
}

TEST(CursesTerminal, TheWindowTitleSaysWhetherLettersArriveAsCapitals) {
  const struct {
    const char* type;
    const char* titleStart;  // "" for a terminal without a title
  } kCases[] = {
      {"xterm-256color", "\x1b]2;"},
      {"screen", "\x1b]2;"},
      {"tmux-256color", "\x1b]0;"},
      {"linux", ""},
      {"vt100", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.type);
    PseudoTerminal pty;
    const std::string start = c.titleStart;
    {
      CursesTerminal terminal(pty.programSide(), pty.programSide(), c.type);
      Screen screen;
      screen.PutText("READY");
      if (start.empty()) {
        pty.TypeWhenShown("READY", "\x1bOQz");
      } else {
        pty.TypeWhenShown("READY", "\x1bOQ");  // F2 once the first title is out
        pty.TypeWhenShown("LETTERS AS TYPED  (F2", "z");
      }
      EXPECT_EQ(Describe(terminal.ReadKey(screen)), Describe(Char('z')));
    }
    pty.Drain();
    const std::string output = pty.Output();
    if (start.empty()) {
      EXPECT_EQ(output.find("\x1b]"), std::string::npos);
      EXPECT_EQ(output.find("TALLYMORE  "), std::string::npos);
      continue;
    }
    const std::size_t capitals = output.find(start + "TALLYMORE  CAPITALS  (F2: LETTERS AS TYPED)");
    const std::size_t asTyped = output.find(start + "TALLYMORE  LETTERS AS TYPED  (F2: CAPITALS)");
    const std::size_t atEnd = output.find(start + "TALLYMORE\x07");
    EXPECT_NE(capitals, std::string::npos);
    EXPECT_NE(asTyped, std::string::npos);
    EXPECT_NE(atEnd, std::string::npos);  // at the end it names the program alone
    EXPECT_LT(capitals, asTyped);
    EXPECT_LT(asTyped, atEnd);
  }
}

// Black on cyan, unless NO_COLOR is set to a value that is not empty (no-color.org): then
// no colour is set at all.
TEST(CursesTerminal, NoColorSetAndNotEmptyDrawsWithoutColours) {
  const char* const previous = std::getenv("NO_COLOR");
  const std::optional<std::string> kept =
      previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
  const struct {
    const char* noColor;  // nullptr: not set
    bool colours;
  } kCases[] = {{nullptr, true}, {"", true}, {"1", false}, {"0", false}, {"no", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.noColor != nullptr ? std::string("NO_COLOR=") + c.noColor : "unset");
    if (c.noColor != nullptr) {
      ::setenv("NO_COLOR", c.noColor, 1);
    } else {
      ::unsetenv("NO_COLOR");
    }
    PseudoTerminal pty;
    {
      CursesTerminal terminal(pty.programSide(), pty.programSide(), "xterm-256color");
      Screen screen;
      screen.PutText("READY");
      pty.TypeWhenShown("READY", "z");
      EXPECT_EQ(Describe(terminal.ReadKey(screen)), Describe(Char('Z')));
    }
    pty.Drain();
    const std::string output = pty.Output();
    // xterm-256color's setaf and setab: black letters, a cyan ground.
    EXPECT_EQ(output.find("\x1b[30m") != std::string::npos, c.colours);
    EXPECT_EQ(output.find("\x1b[46m") != std::string::npos, c.colours);
    for (const char* colour : {"\x1b[3", "\x1b[4", "\x1b[38;", "\x1b[48;"}) {
      if (!c.colours) {
        for (std::size_t at = output.find(colour); at != std::string::npos;
             at = output.find(colour, at + 1)) {
          // \x1b[3J or \x1b[4l and the like are no colours; an SGR colour ends in m.
          const std::size_t end = output.find_first_not_of("0123456789;", at + 2);
          EXPECT_NE(end != std::string::npos ? output[end] : '\0', 'm') << output.substr(at, 8);
        }
      }
    }
  }
  if (kept) {
    ::setenv("NO_COLOR", kept->c_str(), 1);
  } else {
    ::unsetenv("NO_COLOR");
  }
}

TEST(CursesTerminal, ATerminalThatGoesAwayIsABreak) {
  PseudoTerminal pty;
  CursesTerminal terminal(pty.programSide(), pty.programSide(), "xterm-256color");
  Screen screen;
  pty.Type("1");
  EXPECT_EQ(Describe(terminal.ReadKey(screen)), Describe(Char('1')));
  pty.HangUp();
  EXPECT_EQ(Describe(terminal.ReadKey(screen)), Describe(Of(Type::Break)));
  // And again: every later read ends at once too.
  EXPECT_EQ(Describe(terminal.ReadKey(screen)), Describe(Of(Type::Break)));
}

TEST(CursesTerminal, InputAlreadyWaitingIsTakenBeforeTheScreenIsDrawnAndItsBeepsComeAsOne) {
  PseudoTerminal pty;
  CursesTerminal terminal(pty.programSide(), pty.programSide(),
                          "linux");  // no title, no bell in it
  Screen screen;
  // Each text differs from the first in every column, so a drawing of it shows it whole.
  screen.PutText("ALPHA");
  pty.TypeWhenShown("ALPHA", "abcd");
  std::string typed;
  typed.push_back(static_cast<char>(terminal.ReadKey(screen).code));
  for (const char* text : {"BRAVO", "CHARLIE", "DELTA"}) {
    screen.Clear();
    screen.PutText(text);
    terminal.Beep();  // as the reply editor does for a refused key
    typed.push_back(static_cast<char>(terminal.ReadKey(screen).code));
  }
  EXPECT_EQ(typed, "ABCD");
  screen.Clear();
  screen.PutText("ZULU");
  terminal.Beep();
  pty.TypeWhenShown("ZULU", "e");
  EXPECT_EQ(Describe(terminal.ReadKey(screen)), Describe(Char('E')));

  pty.Drain();
  const std::string output = pty.Output();
  for (const char* skipped : {"BRAVO", "CHARLIE", "DELTA"})
    EXPECT_EQ(output.find(skipped), std::string::npos) << skipped;
  EXPECT_NE(output.find("ZULU"), std::string::npos);
  EXPECT_EQ(std::count(output.begin(), output.end(), '\a'), 1);
}

// A key's echo costs the drawing of the cells it changed, not of the screen: after a full
// screen is drawn, one more character on it sends a few bytes to the terminal.
TEST(CursesTerminal, AnEchoDrawsOnlyTheCellItChanged) {
  PseudoTerminal pty;
  CursesTerminal terminal(pty.programSide(), pty.programSide(), "linux");
  Screen screen;
  for (int row = 1; row <= Screen::kScrollRows; ++row) {
    screen.PlaceCursor(row, 1);
    screen.PutText(std::string(79, static_cast<char>('A' + row % 26)));
  }
  screen.PlaceCursor(24, 1);
  screen.PutText("REPLY? ");
  pty.TypeWhenShown("REPLY?", "z");
  ASSERT_EQ(Describe(terminal.ReadKey(screen)), Describe(Char('Z')));
  pty.Drain();
  const std::size_t drawn = pty.Output().size();
  ASSERT_GT(drawn, 1800u);  // the whole screen went out once

  screen.Put('Z');  // the echo: no row holds a Z before it
  pty.TypeWhenShown("Z", "\r");
  ASSERT_EQ(Describe(terminal.ReadKey(screen)), Describe(Of(Type::Enter)));
  pty.Drain();
  // The cell and its colours, not the screen's 2,000 cells again.
  EXPECT_LT(pty.Output().size() - drawn, 64u) << pty.Output().substr(drawn);
}

}  // namespace
}  // namespace tallymore
