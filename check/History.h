// The "history" command: lists a ledger's audit log readably, one block per entry with the
// time, the activity, the file and record, and every field that changed, old -> new.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "storage/AuditEntry.h"
#include "storage/FileOps.h"

namespace tallymore {

extern const char* const kHistoryUsage;

// The block of one entry, ending with a blank line.
std::string DescribeAuditEntry(const AuditEntry& entry, const std::string& fileNumber);

// args are the words after "history". Returns 0 when the log was listed (or the ledger has
// none yet), 1 when the ledger is missing or the log cannot be read or holds lines that are
// not entries (each named on err, the entries around them still listed), 2 wrong options.
// The log is read a line at a time and each entry listed as it is read, so a log of any
// size costs little memory.
int RunHistory(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               FileOps& ops);

}  // namespace tallymore
