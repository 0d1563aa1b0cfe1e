// The "check" command: lists, one line each with its file and record number, everything in a
// ledger that the reports take silently (see check/LedgerCheck.h), then a summary line. It
// only reads the ledger files.
#pragma once

#include "books/CommandCall.h"

namespace tallymore {

// Runs "check FILE_NUMBER". Returns kDone when nothing was found, kFailed when something was
// or the ledger cannot be read (there is none, or a file of it cannot be read), kWrongCall
// for a wrong call.
int RunCheck(CommandCall& call);

}  // namespace tallymore
