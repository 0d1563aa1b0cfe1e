// AuditLog is the append-only log beside a ledger, named after its file number with ".LOG"
// (17.LOG for the ledger 17), that keeps every record the program overwrites: each entry is
// written and flushed to disk before the record itself changes, so the log never misses a
// change that reached the ledger. The log is created by its first entry; a ledger without a
// log opens as before. LedgerFiles owns one while it is open, and it reaches the file through
// the same FileOps. Should the record write then fail, the run ends and the log holds a
// change that was tried but did not reach the ledger.
#pragma once

#include <string>

#include "storage/FileOps.h"
#include "storage/LedgerFile.h"
#include "storage/Records.h"

namespace tallymore {

class AuditLog {
 public:
  AuditLog(FileOps& ops, const std::string& fileNumber);
  ~AuditLog();
  AuditLog(const AuditLog&) = delete;
  AuditLog& operator=(const AuditLog&) = delete;

  // The log's name in the file system for a file number (storage/FileNumber.h):
  // "17" -> "17.LOG".
  static std::string PathFor(const std::string& fileNumber);
  const std::string& path() const { return path_; }

  // Called before a present record is overwritten. When NeedsAuditEntry, appends one entry
  // (local time now, the activity, the record, its old and new bytes) and flushes it with
  // FileOps::FSync. Throws RunEnded "CANNOT OPEN AUDIT LOG 17.LOG: reason" when the log
  // cannot be opened or created or is not a regular file, "CANNOT WRITE AUDIT LOG 17.LOG:
  // reason" when it cannot be written (a write cut short is continued; one that takes
  // nothing is a full disk); the caller then leaves the record unchanged.
  void BeforeOverwrite(const std::string& activity, LedgerFile file, long record,
                       const RecordBytes& before, const RecordBytes& after);
  // Appends and flushes one entry whatever the bytes are; throws like BeforeOverwrite.
  void Log(const std::string& activity, LedgerFile file, long record, const RecordBytes& before,
           const RecordBytes& after);
  // Closes the log when an entry opened it; throws RunEnded "CANNOT WRITE AUDIT LOG ..." when
  // the close fails (a network file system may report a failed write only there).
  void Close();

 private:
  // Opens the log for appending, creating it with its header line when absent; returns the
  // text that must precede the first entry (the header, or a line feed that ends a line
  // torn by an earlier failure).
  std::string Open();
  void Append(const std::string& text);
  [[noreturn]] void Fail(int error) const;
  [[noreturn]] void FailOpen(const std::string& reason) const;

  FileOps& ops_;
  std::string path_;
  std::string shownName_;  // as the operator typed the file number, for messages
  int fd_ = -1;
  bool created_ = false;
};

}  // namespace tallymore
