// Texts from the ledger files and the audit log as the tools show them to people (history
// listings, export warnings and errors, check findings, the close command's messages):
// nothing from a file reaches a terminal as a control byte, so a file cannot move the cursor,
// change colours or ring the bell, and a tab or a carriage return in a stored text is seen as
// what it is.
#pragma once

#include <string>
#include <string_view>

namespace tallymore {

// A code page 437 text in UTF-8 with every control code (below 32, and 127) written \xHH,
// and a backslash and a double quote preceded by a backslash.
std::string ShownText(std::string_view stored);

// A stored field as ShownText shows it, without its filling blanks and NULs.
std::string ShownField(std::string_view stored);

// Bytes that are no code page 437 text (the time field of a log line) are shown by
// EscapeBytes of storage/AuditEntry.h.

}  // namespace tallymore
