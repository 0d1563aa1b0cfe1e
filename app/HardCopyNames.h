// The name each menu option's hard copy goes by where a hard copy is filed as a document of
// its own (see printer/JobLabel.h): small letters and hyphens, after the option's report.
#pragma once

namespace tallymore {

// The name for menu choice 1 to 9; "hard-copy" for any other choice.
const char* HardCopyName(int choice);

}  // namespace tallymore
