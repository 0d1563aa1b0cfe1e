// The "sample" command: writes the ledger of a small bicycle shop, file number 1, into a
// folder, so that every menu option can be tried on a ledger with figures in it.
#pragma once

#include <string>

#include "books/CommandCall.h"
#include "books/LedgerSnapshot.h"
#include "storage/FileOps.h"

namespace tallymore {

// The sample: a company name, 20 accounts of all five types and 60 transactions over the
// first three months of 2026, dated like 01/05/26.
LedgerSnapshot SampleLedger();

// Creates `folder` when needed and writes the files 1, 1A and 1N into it, flushed to disk,
// so that they appear whole or not at all (close/NewLedger.h). Refuses, writing nothing, when
// any of 1, 1A, 1N or 1.LOG is there already. When something cannot be written, nothing of
// the ledger is left, nor the folder when it was made for it. False with `error` then.
bool WriteSampleLedger(FileOps& ops, const std::string& folder, std::string& error);

// Runs "sample DIR": kDone written, kFailed not written, kWrongCall for a wrong call.
int RunSample(CommandCall& call);

}  // namespace tallymore
