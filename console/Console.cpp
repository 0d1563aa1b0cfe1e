/*
 * Asks the operator questions on the modelled screen. AskText and AskNumber repeat ReadReply until
 * the reply passes its rules, and ReadReply takes every key from NextKey, the one place where keys
 * are read. NextKey also turns a break into a RunEnded exception, so a break leaves through all of
 * these methods without a reply.
 */
#include "console/Console.h"

#include <csignal>

#include "base/Replies.h"
#include "base/RunEnded.h"

namespace tallymore {

namespace {
// Never set back to 0: once a break is asked for, every later NextKey throws as well.
volatile std::sig_atomic_t breakRequested = 0;
}  // namespace

void Console::RequestBreak() { breakRequested = 1; }

bool Console::BreakRequested() { return breakRequested != 0; }

// channel_ and editor_ are built on screen_, so it must stay declared before them.
Console::Console(Terminal& terminal)
    : terminal_(terminal),
      showsBetweenKeys_(terminal.showsBetweenKeys()),
      channel_(screen_),
      editor_(screen_) {
  screen_.SetObserver(terminal.observer());
  screen_.KeepHistory(terminal.lookBackRows());
}

void Console::ClearScreen() { screen_.Clear(); }

void Console::PlaceCursor(int row, int column) { screen_.PlaceCursor(row, column); }

void Console::Beep() { terminal_.Beep(); }

Key Console::NextKey() {
  if (breakRequested) throw RunEnded(kBreakMessage);
  if (beforeEachKey_) beforeEachKey_();
  Key key = terminal_.ReadKey(screen_);
  // Looked at again, because the request may come while ReadKey is waiting.
  if (breakRequested || key.type == Key::Type::Break) throw RunEnded(kBreakMessage);
  return key;
}

std::string Console::ReadReply(std::string_view prompt, bool questionMark) {
  channel_.WriteRaw(prompt);
  if (questionMark) channel_.WriteRaw("? ");

  if (terminal_.lineMode()) {
    // Line mode: each input line is the reply as it stands, echoed after the prompt.
    std::string reply;
    for (;;) {
      Key key = NextKey();
      if (key.type == Key::Type::Enter) break;
      // Nothing is edited here: keys such as Backspace are dropped.
      if (key.type != Key::Type::Character) continue;
      // A full reply refuses further characters with a beep but still waits for Enter, so the rest
      // of a long line does not spill into the next prompt.
      if (reply.size() >= kMaxReplyLength) {
        terminal_.Beep();
        continue;
      }
      reply.push_back(static_cast<char>(key.code));
      screen_.Put(key.code);
    }
    screen_.LineEnd();
    return reply;
  }

  editor_.Begin();
  for (;;) {
    switch (editor_.Press(NextKey())) {
      case LineEditor::Result::Continue:
        break;
      case LineEditor::Result::Beep:
        terminal_.Beep();
        break;
      case LineEditor::Result::Break:
        throw RunEnded(kBreakMessage);
      case LineEditor::Result::Done:
        screen_.LineEnd();
        return editor_.reply();
    }
  }
}

std::string Console::AskText(std::string_view prompt, bool questionMark) {
  for (;;) {
    std::string reply = ReadReply(prompt, questionMark);
    if (auto text = InterpretTextReply(reply)) return *text;
    channel_.Line(kRedoMessage);
  }
}

double Console::AskNumber(std::string_view prompt, bool questionMark, NumberKind kind) {
  for (;;) {
    std::string reply = ReadReply(prompt, questionMark);
    NumericReply number = InterpretNumericReply(reply, kind);
    switch (number.status) {
      case NumericReply::Status::Ok:
        return number.value;
      case NumericReply::Status::Overflow:
        channel_.Line(kOverflowMessage);
        channel_.Line(kRedoMessage);
        break;
      case NumericReply::Status::Redo:
        channel_.Line(kRedoMessage);
        break;
    }
  }
}

}  // namespace tallymore
