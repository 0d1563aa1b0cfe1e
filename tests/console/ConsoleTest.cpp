// Prompts and replies as the operator sees them: where the reply begins, "?Redo from start",
// "Overflow", and a break ending the run.
#include "console/Console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/RunEnded.h"
#include "support/ScriptedTerminal.h"

namespace tallymore {
namespace {

using Lines = std::vector<std::string>;

TEST(ConsolePrompt, TheReplyBeginsRightAfterThePromptAndItsQuestionMark) {
  ScriptedTerminal terminal;
  terminal.editorMode(true);
  Console console(terminal);
  // The keys are queued before the question is asked, because AskText does not return until it has
  // read Enter.
  terminal.Type("17");
  terminal.Press(Key::Type::Enter);
  EXPECT_EQ(console.AskText("WHAT IS FILE NUMBER", true), "17");
  EXPECT_EQ(console.screen().TrimmedRow(1), "WHAT IS FILE NUMBER? 17");
  // The prompt has 19 characters and the added "? " makes 21, so the reply starts at offset 21 of
  // the row string.
  EXPECT_EQ(console.screen().Row(1).substr(21, 2), "17");  // column 22
  EXPECT_EQ(console.screen().row(), 2);
  EXPECT_EQ(console.screen().column(), 1);

  terminal.Reply("1/2/83");
  // With false nothing is added to the prompt: its 20 characters, two closing blanks included, put
  // the reply at offset 20.
  EXPECT_EQ(console.AskText("ENTER TODAY'S DATE  ", false), "1/2/83");
  EXPECT_EQ(console.screen().Row(2).substr(20, 6), "1/2/83");  // column 21
}

TEST(ConsolePrompt, AnEmptyPromptWithTheQuestionMarkShowsJustThoseTwoCharacters) {
  ScriptedTerminal terminal;
  Console console(terminal);
  terminal.Reply("");
  // An empty reply to a numeric question is taken as 0 and not asked again.
  EXPECT_EQ(console.AskNumber("", true, NumberKind::Integer), 0);
  EXPECT_EQ(terminal.transcript(), Lines{"? "});
}

TEST(ConsoleReplies, TextRepliesThatBreakTheRulesAreAskedAgain) {
  ScriptedTerminal terminal;
  Console console(terminal);
  terminal.Reply("SMITH, JOHN");
  terminal.Reply("\"AB\" C");
  terminal.Reply("  \"SMITH, JOHN\"  ");
  // One call uses up three replies. The first has a comma outside quotes and the second has text
  // after the closing quote, so both are refused. In the third the quotes protect the comma, and
  // they and the outer blanks are dropped from the result, though the transcript keeps them.
  EXPECT_EQ(console.AskText("NAME ", false), "SMITH, JOHN");
  EXPECT_EQ(terminal.transcript(), (Lines{"NAME SMITH, JOHN", "?Redo from start", "NAME \"AB\" C",
                                          "?Redo from start", "NAME   \"SMITH, JOHN\"  "}));
}

TEST(ConsoleReplies, NumericRepliesRedoAndOverflowBeforeTheyAreTaken) {
  ScriptedTerminal terminal;
  Console console(terminal);
  terminal.Reply("12A");
  terminal.Reply("40000");
  terminal.Reply("2.5");
  // 12A is no number and gets the redo line alone; 40000 is one, but too large for the Integer
  // kind, so "Overflow" comes first. 2.5 is rounded to 3, where rounding halves to even would give
  // 2.
  EXPECT_EQ(console.AskNumber("", true, NumberKind::Integer), 3);
  EXPECT_EQ(terminal.transcript(), (Lines{"? 12A", "?Redo from start", "? 40000", "Overflow",
                                          "?Redo from start", "? 2.5"}));
}

TEST(ConsoleReplies, SingleKindRepliesAreRoundedToSinglePrecision) {
  ScriptedTerminal terminal;
  Console console(terminal);
  terminal.Reply("1 2");
  terminal.Reply("0.1");
  // The blank inside "1 2" is skipped, which joins the digits to 12.
  EXPECT_EQ(console.AskNumber("", false, NumberKind::Single), 12);
  // The expected value goes through float because 0.1f widened to double differs from the double
  // 0.1.
  EXPECT_EQ(console.AskNumber("", false, NumberKind::Single), static_cast<double>(0.1f));
}

TEST(ConsoleBreak, TheEndOfTheScriptEndsTheRunWithABreak) {
  ScriptedTerminal terminal;
  Console console(terminal);
  try {
    console.AskText("PROMPT ", false);
    // FAIL() returns from the test and throws nothing, so the handler below can't swallow it.
    FAIL() << "expected the run to end";
  } catch (const RunEnded& e) {
    EXPECT_STREQ(e.what(), "*Break*");
    EXPECT_EQ(e.exitStatus(), 1);
  }
}

TEST(ConsoleBreak, CtrlCWhileTypingEndsTheRun) {
  ScriptedTerminal terminal;
  terminal.editorMode(true);
  Console console(terminal);
  terminal.Type("AB");
  terminal.Press(Key::Type::Break);
  EXPECT_THROW(console.AskText("PROMPT ", false), RunEnded);
}

TEST(ConsoleEditor, EditingKeysShapeTheReplyAndKeysWithoutAFunctionBeep) {
  ScriptedTerminal terminal;
  terminal.editorMode(true);
  Console console(terminal);
  terminal.Type("HELO");
  terminal.Press(Key::Type::Left);
  terminal.Press(Key::Type::Insert);
  terminal.Type("L");
  terminal.Press(Key::Type::NoFunction);
  terminal.Press(Key::Type::Enter);
  // Left puts the cursor on the O of HELO, and in insert mode the L goes in before it, giving
  // HELLO. The key without a function beeps once and leaves the reply as it was.
  EXPECT_EQ(console.AskText("", true), "HELLO");
  EXPECT_EQ(terminal.beeps(), 1);
  EXPECT_EQ(console.screen().TrimmedRow(1), "? HELLO");
}

}  // namespace
}  // namespace tallymore

namespace tallymore {
namespace {

TEST(ConsoleWaits, TheHookRunsBeforeEveryKeyIsAwaited) {
  ScriptedTerminal terminal;
  Console console(terminal);
  int calls = 0;
  int readsAtCall = -1;
  // Each call overwrites readsAtCall, so the value of the last one remains. A hook run after its
  // key was read would leave 3 there, not 2.
  console.BeforeEachKey([&] {
    ++calls;
    readsAtCall = terminal.reads();
  });
  terminal.Reply("AB");
  console.AskText("", true);
  EXPECT_EQ(calls, 3);        // "A", "B" and Enter
  EXPECT_EQ(readsAtCall, 2);  // before the third key was read
}

}  // namespace
}  // namespace tallymore
