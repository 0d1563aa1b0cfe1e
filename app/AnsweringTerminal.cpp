#include "app/AnsweringTerminal.h"

#include "base/CodePage437.h"
#include "base/RunEnded.h"

namespace tallymore {

Key AnsweringTerminal::ReadKey(const Screen& /*screen*/) {
  if (!keys_.empty()) {
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
  }
  // The longest prompt that ends the line answers it, so that one prompt that ends another
  // ("DO YOU WANT A HARD COPY? " and a longer question) cannot take its place.
  std::size_t best = answers_.size();
  for (std::size_t i = 0; i < answers_.size(); ++i) {
    if (!line_.ends_with(answers_[i].prompt)) continue;
    if (best == answers_.size() || answers_[i].prompt.size() > answers_[best].prompt.size())
      best = i;
  }
  if (best == answers_.size() || (used_[best] && !answers_[best].pause)) {
    std::string prompt = line_;
    while (!prompt.empty() && prompt.back() == ' ') prompt.pop_back();
    throw RunEnded(what_ + (best == answers_.size() ? " asked \"" : " asked again \"") +
                   Cp437ToUtf8(prompt) + "\", which this command does not answer");
  }
  used_[best] = true;
  for (unsigned char c : answers_[best].reply) keys_.push_back(Key::Char(c));
  keys_.push_back(Key::Of(Key::Type::Enter));
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace tallymore
