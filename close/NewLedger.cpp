#include "close/NewLedger.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "storage/AuditEntry.h"
#include "storage/AuditLog.h"
#include "storage/FileNumber.h"
#include "storage/LedgerFiles.h"
#include "storage/WholeFileIo.h"

namespace tallymore {

NewLedger::~NewLedger() {
  for (const Created& c : created_) {
    if (c.fd >= 0) ops_.Close(c.fd);
  }
  if (!kept_) {
    for (const Created& c : created_) ops_.Unlink(c.name);
  }
}

bool NewLedger::Write(const std::vector<RecordBytes>& accounts,
                      const std::vector<JournalRecord>& journal, const CompanyRecord& company,
                      const std::string& activity, std::string& error) {
  const std::string journalName = LedgerFiles::FileName(fileNumber_, LedgerFile::Journal);
  const std::string accountsName = LedgerFiles::FileName(fileNumber_, LedgerFile::Accounts);
  const std::string companyName = LedgerFiles::FileName(fileNumber_, LedgerFile::Company);
  // The journal file carries the ledger's lock, as for a run of the program.
  const int journalFd = Create(journalName, O_RDWR, error);
  if (journalFd < 0) return false;
  if (ops_.Lock(journalFd) != 0 && (errno == EWOULDBLOCK || errno == EAGAIN)) {
    error = "ledger " + FileNameOf(fileNumber_) + " was opened by a run of tallymore meanwhile";
    return false;
  }
  const int accountsFd = Create(accountsName, O_RDWR, error);
  if (accountsFd < 0) return false;
  const int companyFd = Create(companyName, O_RDWR, error);
  if (companyFd < 0) return false;

  // The log's entry reaches the disk before the records, as for every change of a record.
  AuditEntry entry;
  entry.time = LocalTimestamp(std::time(nullptr));
  entry.activity = activity;
  entry.file = LedgerFile::Company;
  entry.record = 1;
  entry.after = company.Encode();
  const std::string logName = AuditLog::PathFor(fileNumber_);
  const int logFd = Create(logName, O_WRONLY | O_APPEND, error);
  if (logFd < 0 ||
      !Put(logFd, logName, std::string(kAuditLogHeader) + FormatAuditLine(entry), false, error))
    return false;

  std::string accountBytes, journalBytes;
  for (const RecordBytes& r : accounts) accountBytes.append(r.begin(), r.end());
  for (const JournalRecord& r : journal) {
    const RecordBytes bytes = r.Encode();
    journalBytes.append(bytes.begin(), bytes.end());
  }
  const RecordBytes companyBytes = company.Encode();
  if (!Put(accountsFd, accountsName, accountBytes, true, error) ||
      !Put(journalFd, journalName, journalBytes, true, error) ||
      !Put(companyFd, companyName, std::string(companyBytes.begin(), companyBytes.end()), true,
           error))
    return false;
  // The new names reach the disk too; a folder that cannot be flushed is left to the file
  // system, as the audit log does.
  const int folder = ops_.Open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (folder >= 0) {
    (void)ops_.FSync(folder);
    ops_.Close(folder);
  }
  for (Created& c : created_) {
    const int fd = c.fd;
    c.fd = -1;
    if (ops_.Close(fd) != 0) {
      error = "cannot write " + c.name + ": " + std::strerror(errno);
      return false;
    }
  }
  kept_ = true;
  return true;
}

int NewLedger::Create(const std::string& name, int flags, std::string& error) {
  const int fd = ops_.Open(name, flags | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = "cannot create " + name + ": " + std::strerror(errno);
    return -1;
  }
  created_.push_back({name, fd});
  return fd;
}

bool NewLedger::Put(int fd, const std::string& name, const std::string& bytes, bool atStart,
                    std::string& error) {
  const bool whole = atStart ? PWriteWhole(ops_, fd, bytes, 0) : WriteWhole(ops_, fd, bytes);
  if (!whole || ops_.FSync(fd) != 0) {
    error = "cannot write " + name + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace tallymore
