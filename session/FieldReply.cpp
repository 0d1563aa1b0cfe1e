/*
 * Repeats a prompt until the reply meets the question's conditions, which are tested in a fixed
 * order.
 */
#include "session/FieldReply.h"

namespace tallymore {

std::string AskField(Session& session, const FieldQuestion& question) {
  for (;;) {
    std::string reply = session.console.AskText(question.prompt, false);
    if (question.passes != nullptr && reply == question.passes) return reply;
    const bool fits = reply.size() <= question.width;
    // The takes check runs only on replies that fit, so it never sees an overlong one.
    if (fits && (question.takes == nullptr || question.takes(reply))) return reply;
    if (question.blankLineFirst) session.screen().BlankLine();
    session.screen().Line(fits ? question.refused : question.tooLong);
  }
}

}  // namespace tallymore
