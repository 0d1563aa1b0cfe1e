// SignOn runs once at program start: the sign-on screen, the wait for Enter, the file
// number (asked again until the file-number rule of storage/FileNumber.h accepts it and none
// of its files is another ledger's) and today's date. It leaves the screen cleared for the menu
// cycle.
#pragma once

#include <string>
#include <string_view>

#include "session/Session.h"

namespace tallymore {

inline constexpr const char* kVersionText = "8-25-83";
inline constexpr const char* kNoticeLine = "(C) THE TALLYMORE DEVELOPERS";
inline constexpr const char* kBadFileNumber =
    "A FILE NUMBER NAMES THREE FILES OF THIS FOLDER.  TRY AGAIN";
inline constexpr const char* kFileNumberTooLong = "FILE NUMBER TOO LONG.  TRY AGAIN";
inline constexpr const char* kProgramsOwnFileNumber =
    "NO LEDGER FILE MAY BE AN AUDIT LOG OR PRINTER.PRN.  TRY AGAIN";
// A file number one of whose files is a file of another ledger of the folder (1A, whose
// journal is ledger 1's chart): the message names that ledger.
std::string SharedFilesMessage(std::string_view fileNumber, std::string_view otherLedger);
// A file number one of whose files is the printer file that --printer named.
inline constexpr const char* kPrinterFileOfLedger =
    "THE PRINTER FILE IS A FILE OF THIS LEDGER.  TRY AGAIN";
// Follows the refusal of a ledger that another run holds, before the file number is asked again.
inline constexpr const char* kTryAgain = ".  TRY AGAIN";

// Sets session.fileNumber and session.todaysDate. The ledger of the file number is claimed for
// this run before the date is asked; one that another run holds is refused and the file
// number asked again.
void SignOn(Session& session);

}  // namespace tallymore
