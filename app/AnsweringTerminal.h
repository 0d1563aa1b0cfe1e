// AnsweringTerminal stands in for the operator when an option runs from the command line: it
// answers each question the option asks with the reply its table gives for that prompt, and
// shows the screen nowhere. A question the table does not hold, or a question asked again
// that is to be answered only once (an account number that finds no account, say), ends the
// run with RunEnded naming the prompt, so an option can never wait for a reply or loop.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/Terminal.h"

namespace tallymore {

struct Answer {
  std::string prompt;  // as the option shows it, "? " included when it asks with one
  std::string reply;
  bool pause = false;  // a "PRESS ENTER" pause, answered however often it comes
};

class AnsweringTerminal : public Terminal, public ScreenObserver {
 public:
  // `what` names the run in the message of a question it cannot answer ("the journal").
  AnsweringTerminal(std::string what, std::vector<Answer> answers)
      : what_(std::move(what)), answers_(std::move(answers)), used_(answers_.size(), false) {}

  // The next key of the reply to the prompt that stands before the cursor.
  Key ReadKey(const Screen& screen) override;
  void Beep() override {}
  bool lineMode() const override { return true; }
  ScreenObserver* observer() override { return this; }

  // The text written since the last line end: the prompt, once a question waits.
  void OnClear() override { line_.clear(); }
  void OnPlaceCursor(int, int) override { line_.clear(); }
  void OnPut(unsigned char c) override { line_.push_back(static_cast<char>(c)); }
  void OnPutText(std::string_view text) override { line_.append(text); }
  void OnNewRow() override { line_.clear(); }

 private:
  std::string what_;
  std::vector<Answer> answers_;
  std::vector<bool> used_;
  std::deque<Key> keys_;  // the rest of the reply being typed
  std::string line_;
};

}  // namespace tallymore
