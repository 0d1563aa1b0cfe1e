// AuditEntry is one line of a ledger's audit log: when a record was overwritten, by which
// activity, which record of which file, and its 128 bytes before and after. The line form is
//   TIME <tab> ACTIVITY <tab> FILE <tab> RECORD <tab> OLD <tab> NEW
// with TIME in ISO 8601 local time with its offset (2026-03-01T14:05:09+01:00), FILE one of
// "journal", "accounts", "company", and ACTIVITY, OLD and NEW escaped: printable ASCII as it
// is, a backslash as two, every other byte as \xHH; the zero bytes at the end of a record are
// left out. Lines beginning with "#" are comments.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "storage/LedgerFile.h"
#include "storage/Records.h"

namespace tallymore {

struct AuditEntry {
  std::string time;
  std::string activity;
  LedgerFile file = LedgerFile::Journal;
  long record = 0;
  RecordBytes before{};
  RecordBytes after{};
};

// The first line of every log.
inline constexpr const char* kAuditLogHeader =
    "# tallymore audit log: time, activity, file, record, old bytes, new bytes\n";

// Whether overwriting a present record with `after` gets an entry: the bytes differ, and
// they differ in more than the company record's last transaction number (which journal
// entry rewrites for every new transaction).
bool NeedsAuditEntry(LedgerFile file, long record, const RecordBytes& before,
                     const RecordBytes& after);

// The entry as one line, ending with a line feed.
std::string FormatAuditLine(const AuditEntry& entry);
// The entry a line (without its line feed) holds, or nothing when it is not one.
std::optional<AuditEntry> ParseAuditLine(std::string_view line);

// Bytes as the log writes them and people may read them: printable ASCII as it is, a
// backslash as two, every other byte \xHH. UnescapeBytes takes them back.
std::string EscapeBytes(std::string_view bytes);
std::optional<std::string> UnescapeBytes(std::string_view text);

// ISO 8601 local time with the offset from UTC: 2026-03-01T14:05:09+01:00.
std::string LocalTimestamp(std::time_t when);

const char* FileWord(LedgerFile file);

}  // namespace tallymore
