#include "storage/AuditLog.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "base/RunEnded.h"
#include "storage/AuditEntry.h"
#include "storage/FileNumber.h"
#include "storage/FolderFlush.h"
#include "storage/RegularFile.h"
#include "storage/WholeFileIo.h"

namespace tallymore {

AuditLog::AuditLog(FileOps& ops, const std::string& fileNumber)
    : ops_(ops), path_(PathFor(fileNumber)), shownName_(fileNumber + kAuditLogSuffix) {}

AuditLog::~AuditLog() {
  if (fd_ >= 0) ops_.Close(fd_);
}

std::string AuditLog::PathFor(const std::string& fileNumber) {
  return FileNameOf(fileNumber, kAuditLogSuffix);
}

void AuditLog::Fail(int error) const {
  throw RunEnded("CANNOT WRITE AUDIT LOG " + shownName_ + ": " + std::strerror(error));
}

void AuditLog::FailOpen(const std::string& reason) const {
  throw RunEnded("CANNOT OPEN AUDIT LOG " + shownName_ + ": " + reason);
}

std::string AuditLog::Open() {
  fd_ = ops_.Open(path_, O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd_ >= 0) {
    created_ = true;
    return kAuditLogHeader;
  }
  if (errno != EEXIST) FailOpen(std::strerror(errno));
  std::string reason;
  fd_ = OpenRegularFile(ops_, path_, O_RDWR | O_APPEND | O_CLOEXEC, 0, reason);
  if (fd_ < 0) FailOpen(reason);
  // An earlier run that failed in the middle of an entry left a line without its line feed;
  // the next entry starts on a line of its own.
  const off_t size = ops_.Size(fd_);
  char last = '\n';
  const ssize_t got = size > 0 ? ops_.PRead(fd_, &last, 1, size - 1) : 0;
  if (size < 0 || got < 0 || (size > 0 && got != 1)) {
    const int error = size < 0 || got < 0 ? errno : EIO;
    ops_.Close(fd_);
    fd_ = -1;
    Fail(error);
  }
  if (size == 0) return kAuditLogHeader;
  return last == '\n' ? "" : "\n";
}

void AuditLog::Append(const std::string& text) {
  if (!WriteWhole(ops_, fd_, text)) Fail(errno);
  if (ops_.FSync(fd_) != 0) Fail(errno);
  // A new log's name reaches the disk with its first entry, or the entry could be lost
  // although the record it describes is not.
  if (created_) {
    if (!FlushFolderOf(ops_, path_)) Fail(errno);
    created_ = false;
  }
}

void AuditLog::Close() {
  if (fd_ < 0) return;
  const int result = ops_.Close(fd_);
  fd_ = -1;
  if (result != 0) Fail(errno);
}

void AuditLog::BeforeOverwrite(const std::string& activity, LedgerFile file, long record,
                               const RecordBytes& before, const RecordBytes& after) {
  if (NeedsAuditEntry(file, record, before, after)) Log(activity, file, record, before, after);
}

void AuditLog::Log(const std::string& activity, LedgerFile file, long record,
                   const RecordBytes& before, const RecordBytes& after) {
  std::string text;
  if (fd_ < 0) text = Open();
  AuditEntry entry;
  entry.time = LocalTimestamp(std::time(nullptr));
  entry.activity = activity;
  entry.file = file;
  entry.record = record;
  entry.before = before;
  entry.after = after;
  Append(text + FormatAuditLine(entry));
}

}  // namespace tallymore
