#include "session/FieldReply.h"

namespace tallymore {

std::string AskField(Session& session, const FieldQuestion& question) {
  for (;;) {
    std::string reply = session.console.AskText(question.prompt, false);
    if (question.passes != nullptr && reply == question.passes) return reply;
    if (reply.size() <= question.width) return reply;
    if (question.blankLineFirst) session.screen().BlankLine();
    session.screen().Line(question.tooLong);
  }
}

}  // namespace tallymore
