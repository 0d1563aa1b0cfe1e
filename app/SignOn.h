// SignOn runs once at program start: the sign-on screen, the wait for Enter, the file
// number and today's date. It leaves the screen cleared for the menu cycle.
#pragma once

#include <string>
#include <string_view>

#include "ledger/Session.h"

namespace tallymore {

inline constexpr const char* kVersionText = "8-25-83";
inline constexpr const char* kNoticeLine = "(C) THE TALLYMORE DEVELOPERS";
inline constexpr const char* kBadFileNumber =
    "A FILE NUMBER NAMES THREE FILES OF THIS FOLDER.  TRY AGAIN";
// Follows the refusal of a ledger that another run holds, before the file number is asked again.
inline constexpr const char* kTryAgain = ".  TRY AGAIN";

// True when the file number can name the three ledger files of the current directory:
// not empty, not "." or "..", no "/" or NUL, and short enough for the file system with the
// "A" and "N" that follow it.
bool IsUsableFileNumber(std::string_view fileNumber);

// Sets session.fileNumber and session.todaysDate. The ledger of the file number is claimed for
// this run before the date is asked; one that another run holds is refused and the file
// number asked again.
void SignOn(Session& session);

}  // namespace tallymore
