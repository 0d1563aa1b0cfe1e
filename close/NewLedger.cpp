/*
 * Builds a ledger in two passes over files_: Put writes each file and appends it there, then Write
 * renames the entries in that same order. The destructor reads the same list to undo the work
 * unless kept_ was set at the very end, so the files of a failed Write stay until the object goes.
 * One object serves one Write call, since files_ is not emptied in between.
 */
#include "close/NewLedger.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "storage/AuditEntry.h"
#include "storage/AuditLog.h"
#include "storage/FolderFlush.h"
#include "storage/LedgerFiles.h"
#include "storage/ReplaceWhole.h"
#include "storage/WholeFileIo.h"

namespace tallymore {

namespace {

std::string Reason(int error) { return std::strerror(error); }

}  // namespace

NewLedger::~NewLedger() {
  if (!kept_) {
    // Removed before the lock is given up, so that no run opens what is about to go.
    for (const File& f : files_) {
      // A file that never got its own name stands only under the temporary one; whatever is at its
      // own name is not ours and stays.
      if (!f.named) {
        ops_.Unlink(f.temporary);
        continue;
      }
      // LStat looks at the entry itself, so a link put at the name does not pass for the file it
      // leads to.
      struct stat now;
      if (ops_.LStat(f.name, now) == 0 && now.st_dev == f.device && now.st_ino == f.inode)
        ops_.Unlink(f.name);
    }
  }
  if (lockFd_ >= 0) ops_.Close(lockFd_);  // never written: its close reports nothing
}

std::string NewLedger::PathOf(const std::string& name) const {
  return folder_.empty() ? name : (std::filesystem::path(folder_) / name).string();
}

bool NewLedger::Write(const std::vector<RecordBytes>& accounts,
                      const std::vector<JournalRecord>& journal, const CompanyRecord& company,
                      const std::string& activity, std::string& error) {
  const RecordBytes companyRecord = company.Encode();
  if (!activity.empty()) {
    AuditEntry entry;
    entry.time = LocalTimestamp(std::time(nullptr));
    entry.activity = activity;
    entry.file = LedgerFile::Company;
    entry.record = 1;
    entry.after = companyRecord;
    // The order of the Put calls is the order of the renames below.
    if (!Put(PathOf(AuditLog::PathFor(fileNumber_)),
             std::string(kAuditLogHeader) + FormatAuditLine(entry), error))
      return false;
  }
  std::string accountBytes, journalBytes;
  for (const RecordBytes& r : accounts) accountBytes.append(r.begin(), r.end());
  for (const JournalRecord& r : journal) {
    const RecordBytes bytes = r.Encode();
    journalBytes.append(bytes.begin(), bytes.end());
  }
  if (!Put(PathOf(LedgerFiles::FileName(fileNumber_, LedgerFile::Accounts)), accountBytes, error) ||
      !Put(PathOf(LedgerFiles::FileName(fileNumber_, LedgerFile::Company)),
           std::string(companyRecord.begin(), companyRecord.end()), error) ||
      !Put(PathOf(LedgerFiles::FileName(fileNumber_, LedgerFile::Journal)), journalBytes, error))
    return false;

  // The journal carries the ledger's lock, as for a run of the program; the lock goes with
  // the file to its name. A file system without locks leaves the ledger unlocked.
  const File& journalFile = files_.back();
  // Opened under the temporary name, so the lock is asked for before the rename makes the journal
  // findable. files_.back() is the journal only because its Put comes last.
  lockFd_ = ops_.Open(journalFile.temporary, O_RDWR | O_CLOEXEC, 0);
  if (lockFd_ < 0) {
    error = "cannot open " + journalFile.name + ": " + Reason(errno);
    return false;
  }
  (void)ops_.Lock(lockFd_);

  for (File& f : files_) {
    if (ops_.RenameNoReplace(f.temporary, f.name) != 0) {
      error = "cannot create " + f.name + ": " + Reason(errno);
      return false;
    }
    // Set at once, so that a failure at the next file makes the destructor remove this one by its
    // new name.
    f.named = true;
  }
  if (!FlushFolderOf(ops_, journalFile.name)) {
    error = "cannot flush the folder of " + journalFile.name + ": " + Reason(errno);
    return false;
  }
  kept_ = true;
  return true;
}

bool NewLedger::Put(const std::string& name, const std::string& bytes, std::string& error) {
  File file;
  file.name = name;
  const int fd = CreateTemporaryBeside(ops_, name, 0666, file.temporary);
  if (fd < 0) {
    error = "cannot create " + name + ": " + Reason(errno);
    return false;
  }
  struct stat status;
  const bool known = ops_.FStat(fd, status) == 0;
  file.device = known ? status.st_dev : 0;
  file.inode = known ? status.st_ino : 0;
  // Listed before any byte is written, so the destructor also removes a file whose writing fails.
  files_.push_back(file);
  bool written = known && WriteWhole(ops_, fd, bytes) && ops_.FSync(fd) == 0;
  // Taken before Close, which may change errno.
  int reason = errno;
  // A network file system may report a failed write only at the close.
  if (ops_.Close(fd) != 0 && written) {
    written = false;
    reason = errno;
  }
  if (!written) {
    error = "cannot write " + name + ": " + Reason(reason);
    return false;
  }
  return true;
}

}  // namespace tallymore
