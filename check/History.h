// The "history" command: lists a ledger's audit log readably, one block per entry with the
// time, the activity, the file and record, and every field that changed, old -> new. On a
// terminal the command table's runner pages the list, as it pages a report.
#pragma once

#include <string>

#include "books/CommandCall.h"
#include "storage/AuditEntry.h"

namespace tallymore {

// The block of one entry, ending with a blank line.
std::string DescribeAuditEntry(const AuditEntry& entry, const std::string& fileNumber);

// Runs "history FILE_NUMBER". Returns kDone when the log was listed (or the ledger has none
// yet), kFailed when the ledger is missing or the log cannot be read or holds lines that are
// not entries (each named on standard error, the entries around them still listed),
// kWrongCall for a wrong call. The log is read a line at a time and each entry listed as it
// is read, so a log of any size costs little memory.
int RunHistory(CommandCall& call);

}  // namespace tallymore
