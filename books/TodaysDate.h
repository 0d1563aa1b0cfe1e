// Today's date in the form the ledger's dates take, for the commands that date or head
// something when no date is given.
#pragma once

#include <string>

namespace tallymore {

// The local date now as MM/DD/YY ("04/01/26").
std::string TodaysDate();

}  // namespace tallymore
