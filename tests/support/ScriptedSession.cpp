/*
 * Queues every reply before the menu cycle starts and turns the RunEnded exception into a false
 * result.
 */
#include "support/ScriptedSession.h"

#include "app/MenuCycle.h"
#include "base/RunEnded.h"

namespace tallymore::testing {

bool ScriptedSession::RunMenu(const std::vector<std::string>& replies) {
  for (const std::string& reply : replies) terminal.Reply(reply);
  try {
    RunMenuCycle(session);
    return true;
  } catch (const RunEnded& e) {
    ended = e.what();
    return false;
  }
}

}  // namespace tallymore::testing
