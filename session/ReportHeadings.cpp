#include "session/ReportHeadings.h"

#include <string>

#include "base/ChannelLines.h"
#include "storage/Records.h"

namespace tallymore {

bool AskHardCopy(Console& console, std::string_view question, HardCopyRule rule) {
  // Replies are compared whole and case for case: "n", "NO" and "YES" are other replies.
  const std::string reply = console.AskText(question, true);
  return rule == HardCopyRule::UnlessN ? reply != "N" : reply == "Y";
}

void ReportTitle(Channel& out, const Session& session, std::string_view title, int titleColumn,
                 int companyColumn) {
  // The field at its full width, filling blanks included, whatever the name inside it.
  LineAt(out, companyColumn, StoreField(session.company.companyName, CompanyRecord::kNameWidth));
  LineAt(out, titleColumn, title);
}

void PressEnterToContinue(Console& console) { console.AskText("PRESS ENTER TO CONTINUE", false); }

}  // namespace tallymore
