// Console owns the screen model and the keyboard: it clears and writes the screen through
// its channel, and asks prompts, reading replies through the line editor and applying the
// reply rules with "?Redo from start" until a reply satisfies them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/Channel.h"
#include "base/NumberForms.h"
#include "console/LineEditor.h"
#include "console/Screen.h"
#include "console/Terminal.h"

namespace tallymore {

// The screen as an output channel: its column is the cursor's.
class ScreenChannel final : public Channel {
 public:
  explicit ScreenChannel(Screen& screen) : screen_(screen) {}
  int Column() const override { return screen_.column(); }
  void PutChar(unsigned char c) override { screen_.Put(c); }
  void PutText(std::string_view text) override { screen_.PutText(text); }
  void EndLine() override { screen_.LineEnd(); }
  void PutLine(std::string_view text) override { screen_.PutLine(text); }

 private:
  Screen& screen_;
};

class Console {
 public:
  explicit Console(Terminal& terminal);

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  Channel& channel() { return channel_; }
  Terminal& terminal() { return terminal_; }

  void ClearScreen();
  void PlaceCursor(int row, int column);

  // Shows the prompt (and "? " with questionMark) and reads a text reply; replies that break
  // the rules get "?Redo from start" and the prompt again.
  std::string AskText(std::string_view prompt, bool questionMark);
  // The same for a numeric reply of the Integer or Single kind; out of range gets "Overflow"
  // and "?Redo from start" first.
  double AskNumber(std::string_view prompt, bool questionMark, NumberKind kind);

  // Lets the terminal show the model now (long reports call it between lines).
  void Show() {
    if (showsBetweenKeys_) terminal_.Show(screen_);
  }
  void Beep();

  // Shows the prompt and reads one reply line as typed (up to 255 characters), with no
  // reply rules: the sign-on wait takes anything. Throws RunEnded on a break.
  std::string ReadReply(std::string_view prompt, bool questionMark);

  // Asks for a break: safe to call from a signal handler. The next key read ends the run
  // with "*Break*"; terminals waiting for a key check BreakRequested() to stop waiting.
  static void RequestBreak();
  static bool BreakRequested();

  // Runs before every wait for a key; main hands the printer every byte held back there, so
  // a hard copy is complete on paper whenever the program waits for the operator.
  void BeforeEachKey(std::function<void()> hook) { beforeEachKey_ = std::move(hook); }

 private:
  Key NextKey();

  Terminal& terminal_;
  const bool showsBetweenKeys_;  // the terminal's, asked once
  Screen screen_;
  ScreenChannel channel_;
  LineEditor editor_;
  std::function<void()> beforeEachKey_;
};

}  // namespace tallymore
