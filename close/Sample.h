// The "sample" command: writes the ledger of a small bicycle shop, file number 1, into a
// folder, so that every menu option can be tried on a ledger with figures in it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "books/LedgerSnapshot.h"
#include "storage/FileOps.h"

namespace tallymore {

extern const char* const kSampleUsage;

// The sample: a company name, 20 accounts of all five types and 60 transactions over the
// first three months of 2026, dated like 01/05/26.
LedgerSnapshot SampleLedger();

// Creates `folder` when needed and writes the files 1, 1A and 1N into it, each flushed to
// disk. Refuses, writing nothing, when any of 1, 1A, 1N or 1.LOG is there already; a file
// that cannot be written whole is removed again with those written before it. False with
// `error` then.
bool WriteSampleLedger(FileOps& ops, const std::string& folder, std::string& error);

// args are the words after "sample". 0 written, 1 not written, 2 wrong arguments.
int RunSample(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              FileOps& ops);

}  // namespace tallymore
