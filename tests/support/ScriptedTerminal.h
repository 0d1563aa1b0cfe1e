// ScriptedTerminal plays a script of keys instead of a keyboard, for tests. When the script
// runs out it answers with a break, so a dialogue that asks more than the script holds ends
// the run the way the end of input does. It keeps a transcript of everything written to the
// screen, one line per screen line, so whole dialogues can be compared after they scrolled.
// By default replies are taken as whole lines (line mode); editorMode(true) sends every key
// through the reply editor instead.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/Terminal.h"

namespace tallymore {

class ScriptedTerminal : public Terminal, public ScreenObserver {
 public:
  // A clear screen shows in the transcript as a line of its own holding this marker.
  static constexpr const char* kClearMarker = "<CLEAR>";

  // Queues one key per character, as typed (no case change).
  void Type(std::string_view text) {
    for (unsigned char c : text) keys_.push_back(Key::Char(c));
  }
  // Queues the characters of a reply and Enter.
  void Reply(std::string_view line) {
    Type(line);
    keys_.push_back(Key::Of(Key::Type::Enter));
  }
  void Press(Key key) { keys_.push_back(key); }
  void Press(Key::Type type) { keys_.push_back(Key::Of(type)); }

  Key ReadKey(const Screen& /*screen*/) override {
    ++reads_;
    if (keys_.empty()) return Key::Of(Key::Type::Break);
    Key k = keys_.front();
    keys_.pop_front();
    return k;
  }
  void Beep() override { ++beeps_; }
  bool lineMode() const override { return !editorMode_; }
  ScreenObserver* observer() override { return this; }

  void OnClear() override {
    FinishLine();
    lines_.push_back(kClearMarker);
  }
  void OnPut(unsigned char c) override { current_.push_back(static_cast<char>(c)); }
  void OnPutText(std::string_view text) override { current_.append(text); }
  void OnNewRow() override {
    lines_.push_back(current_);
    current_.clear();
  }

  void editorMode(bool on) { editorMode_ = on; }
  // Every finished line so far, and the unfinished one when it holds anything.
  std::vector<std::string> transcript() const {
    std::vector<std::string> all = lines_;
    if (!current_.empty()) all.push_back(current_);
    return all;
  }
  void ClearTranscript() {
    lines_.clear();
    current_.clear();
  }

  int beeps() const { return beeps_; }
  int reads() const { return reads_; }
  std::size_t pending() const { return keys_.size(); }

 private:
  void FinishLine() {
    if (!current_.empty()) OnNewRow();
  }

  std::deque<Key> keys_;
  std::vector<std::string> lines_;
  std::string current_;
  bool editorMode_ = false;
  int beeps_ = 0;
  int reads_ = 0;
};

}  // namespace tallymore
