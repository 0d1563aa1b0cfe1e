// The pieces the reports share: the two title lines of company name and report name, the
// hard-copy question and the "PRESS ENTER TO CONTINUE" pause.
#pragma once

#include <string_view>

#include "session/Session.h"

namespace tallymore {

inline constexpr const char* kHardCopyQuestion = "DO YOU WANT A HARD COPY (Y OR N)";

// Which replies to a hard-copy question ask for a printer copy: any reply but exactly "N"
// (account activity, accounts summary), or only exactly "Y" (the financial statements).
enum class HardCopyRule { UnlessN, OnlyY };

// Asks `question` followed by "? " for a text reply; true when the reply asks for a copy.
bool AskHardCopy(Console& console, std::string_view question, HardCopyRule rule);

// The title lines of a report: the whole 40-character company name from `companyColumn`
// (the centring column, unless the report places it elsewhere), then `title` from
// `titleColumn`, each on a line of its own.
void ReportTitle(Channel& out, const Session& session, std::string_view title, int titleColumn,
                 int companyColumn = kCentringColumn);

// Shows "PRESS ENTER TO CONTINUE" without "? " and reads a text reply, which is not used.
void PressEnterToContinue(Console& console);

}  // namespace tallymore
