// The reply editor key by key: what the reply holds, what the screen shows after the prompt,
// where the cursor stands, and which keys are refused with a beep.
#include "console/LineEditor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallymore {
namespace {

// Keys written as text: plain characters are character keys, and braces name the others.
std::vector<Key> Keys(const std::string& text) {
  static const std::vector<std::pair<std::string, Key::Type>> kNames = {
      {"BS", Key::Type::Backspace}, {"DEL", Key::Type::Delete}, {"L", Key::Type::Left},
      {"R", Key::Type::Right},      {"END", Key::Type::End},    {"CEND", Key::Type::CtrlEnd},
      {"ESC", Key::Type::Escape},   {"INS", Key::Type::Insert}, {"TAB", Key::Type::Tab},
      {"UP", Key::Type::NoFunction}};
  std::vector<Key> keys;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') {
      keys.push_back(Key::Char(static_cast<unsigned char>(text[i])));
      continue;
    }
    const std::size_t close = text.find('}', i);
    const std::string name = text.substr(i + 1, close - i - 1);
    bool known = false;
    for (const auto& [n, type] : kNames) {
      if (n == name) {
        keys.push_back(Key::Of(type));
        known = true;
      }
    }
    EXPECT_TRUE(known) << name;
    i = close;
  }
  return keys;
}

// A screen with `prompt` written at the start of `row`, an editor begun after it, and the
// keys pressed; returns the number of beeps.
struct Fixture {
  Screen screen;
  LineEditor editor{screen};

  int Run(int row, const std::string& prompt, const std::string& keys) {
    screen.PlaceCursor(row, 1);
    for (unsigned char c : prompt) screen.Put(c);
    editor.Begin();
    int beeps = 0;
    for (const Key& key : Keys(keys)) {
      LineEditor::Result result = editor.Press(key);
      EXPECT_NE(result, LineEditor::Result::Done);
      if (result == LineEditor::Result::Beep) ++beeps;
    }
    return beeps;
  }
};

struct EditCase {
  const char* prompt;
  const char* keys;
  const char* reply;
  int column;  // of the cursor, on row 1
  bool insert = false;
  int beeps = 0;
};

TEST(LineEditorKeys, EveryEditingKeyChangesReplyScreenAndCursor) {
  const EditCase kCases[] = {
      {"? ", "ABC", "ABC", 6},
      {"? ", "ABC{L}{L}X", "AXC", 5},                // overwrite replaces
      {"? ", "ABC{L}{L}{INS}XY", "AXYBC", 6, true},  // insert moves the rest right
      {"? ", "ABC{L}{INS}{INS}X", "ABX", 6},         // Ins toggles back
      {"? ", "AC{L}{INS}B{L}Z", "AZC", 5},           // Left ends insert mode
      {"? ", "ABCD{L}{L}{BS}", "ACD", 4},            // tail moves left, last cell blanked
      {"? ", "{BS}A", "A", 4},                       // nothing left of the cursor
      {"? ", "ABCD{L}{L}{L}{DEL}", "ACD", 4},
      {"? ", "AB{DEL}", "AB", 5},         // nothing under the cursor
      {"? ", "{L}{L}A{R}{R}B", "AB", 5},  // bounded by start and end
      {"? ", "ABC{L}{L}{END}D", "ABCD", 7},
      {"? ", "ABCDE{L}{L}{L}{CEND}", "AB", 5},
      {"? ", "ABCDE{L}{L}{L}{INS}{CEND}", "AB", 5},  // Ctrl-End ends insert mode
      {"? ", "ABC{L}{INS}{R}", "ABC", 6},            // Right ends insert mode
      {"? ", "ABC{L}{INS}{END}", "ABC", 6},          // End ends insert mode
      {"? ", "AB{INS}{BS}", "A", 4, true},           // Backspace keeps it
      {"? ", "ABC{L}{L}{ESC}X", "X", 4},             // Esc: typing starts after the prompt
      {"? ", "AB{INS}{ESC}", "", 3},
      {"? ", "A{UP}B{UP}", "AB", 5, false, 2},  // keys without a function beep
      // Tab: blanks through the next multiple of 8, the next character in column 9, 17, ...
      {"? ", "{TAB}X", "      X", 10},
      {"1234567", "{TAB}X", " X", 10},
      {"12345678", "{TAB}X", "        X", 18},
      {"? ", "AB{L}{L}{INS}{TAB}", "      AB", 9, true},
      {"? ", "ABCDEFGH{ESC}ABCDEFGH{L}{L}{L}{L}{L}{L}{L}{L}{TAB}", "      GH", 9},
  };
  for (const EditCase& c : kCases) {
    SCOPED_TRACE(std::string(c.prompt) + " | " + c.keys);
    Fixture f;
    EXPECT_EQ(f.Run(1, c.prompt, c.keys), c.beeps);
    EXPECT_EQ(f.editor.reply(), c.reply);
    EXPECT_EQ(f.screen.Row(1),
              (std::string(c.prompt) + c.reply + std::string(80, ' ')).substr(0, 80));
    EXPECT_EQ(f.screen.row(), 1);
    EXPECT_EQ(f.screen.column(), c.column);
    EXPECT_EQ(f.editor.insertMode(), c.insert);
  }
}

TEST(LineEditorKeys, EnterEndsTheReplyWithTheCursorAfterItsLastCharacter) {
  Fixture f;
  f.Run(3, "NAME ", "ABC{L}{L}{INS}");
  EXPECT_EQ(f.editor.Press(Key::Of(Key::Type::Enter)), LineEditor::Result::Done);
  EXPECT_EQ(f.editor.reply(), "ABC");
  EXPECT_EQ(f.screen.row(), 3);
  EXPECT_EQ(f.screen.column(), 9);
  EXPECT_FALSE(f.editor.insertMode());

  EXPECT_EQ(f.editor.Press(Key::Of(Key::Type::Break)), LineEditor::Result::Break);

  // The next reply starts afresh, in overwrite mode, wherever the cursor stands.
  f.Run(4, "? ", "XY{INS}");
  f.editor.Begin();
  EXPECT_EQ(f.editor.reply(), "");
  EXPECT_FALSE(f.editor.insertMode());
  f.editor.Press(Key::Char('Z'));
  EXPECT_EQ(f.screen.TrimmedRow(4), "? XYZ");
  EXPECT_EQ(f.screen.TrimmedRow(3), "NAME ABC");
}

TEST(LineEditorLimit, KeysThatWouldPassTwoHundredFiftyFiveCharactersBeep) {
  Fixture f;
  const std::string full(255, 'A');
  EXPECT_EQ(f.Run(1, "", full), 0);
  EXPECT_EQ(f.editor.reply(), full);

  const std::string refused = "B{TAB}{L}{INS}C{TAB}";
  EXPECT_EQ(f.Run(1, "", full + refused), 4);
  EXPECT_EQ(f.editor.reply(), full);

  // Overwriting inside a full reply does not lengthen it, blanks of a tab included.
  f.Run(1, "", full + "{L}{L}{L}{L}{L}{L}{L}{L}{L}{L}X{TAB}");
  EXPECT_EQ(f.editor.reply(),
            std::string(245, 'A') + "X" + std::string(2, ' ') + std::string(7, 'A'));
}

TEST(LineEditorScreen, AReplyWrapsAtColumnEightyAndEditsAcrossTheRowEnd) {
  Fixture f;
  f.Run(5, "? ", std::string(80, 'A') + "BC");
  EXPECT_EQ(f.screen.Row(5), "? " + std::string(78, 'A'));
  EXPECT_EQ(f.screen.TrimmedRow(6), "AABC");
  EXPECT_EQ(f.screen.row(), 6);
  EXPECT_EQ(f.screen.column(), 5);

  // Back across the row end, and a backspace there pulls the next row's characters up.
  for (const Key& key : Keys("{L}{L}{L}{L}{L}")) f.editor.Press(key);
  EXPECT_EQ(f.screen.row(), 5);
  EXPECT_EQ(f.screen.column(), 80);
  f.editor.Press(Key::Of(Key::Type::Delete));
  EXPECT_EQ(f.screen.Row(5), "? " + std::string(78, 'A'));
  EXPECT_EQ(f.screen.TrimmedRow(6), "ABC");

  f.editor.Press(Key::Of(Key::Type::CtrlEnd));
  EXPECT_EQ(f.screen.Row(5), "? " + std::string(77, 'A') + " ");
  EXPECT_EQ(f.screen.TrimmedRow(6), "");
  EXPECT_EQ(f.editor.reply(), std::string(77, 'A'));
}

TEST(LineEditorScreen, AReplyPastRowTwentyFourScrollsAndTheEditorFollowsItsStart) {
  Fixture f;
  f.screen.PlaceCursor(23, 1);
  for (unsigned char c : std::string("ABOVE")) f.screen.Put(c);
  f.Run(24, "PROMPT? ", std::string(72, 'X') + "YZ");
  EXPECT_EQ(f.screen.TrimmedRow(22), "ABOVE");
  EXPECT_EQ(f.screen.Row(23), "PROMPT? " + std::string(72, 'X'));
  EXPECT_EQ(f.screen.TrimmedRow(24), "YZ");
  EXPECT_EQ(f.screen.TrimmedRow(25), "");
  EXPECT_EQ(f.screen.row(), 24);
  EXPECT_EQ(f.screen.column(), 3);

  // Esc: the erased cells are blanked and typing starts again after the prompt, one row up.
  for (const Key& key : Keys("{ESC}NEW")) f.editor.Press(key);
  EXPECT_EQ(f.screen.TrimmedRow(23), "PROMPT? NEW");
  EXPECT_EQ(f.screen.TrimmedRow(24), "");
  EXPECT_EQ(f.screen.row(), 23);
  EXPECT_EQ(f.screen.column(), 12);

  // Filling the last column of row 24 scrolls once more right away.
  f.Run(24, "", std::string(80, 'Q'));
  EXPECT_EQ(f.screen.Row(23), std::string(80, 'Q'));
  EXPECT_EQ(f.screen.TrimmedRow(24), "");
  EXPECT_EQ(f.screen.row(), 24);
  EXPECT_EQ(f.screen.column(), 1);
  f.editor.Press(Key::Of(Key::Type::Backspace));
  EXPECT_EQ(f.screen.Row(23), std::string(79, 'Q') + " ");
  EXPECT_EQ(f.screen.row(), 23);
  EXPECT_EQ(f.screen.column(), 80);
}

}  // namespace
}  // namespace tallymore
