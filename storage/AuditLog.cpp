#include "storage/AuditLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "base/RunEnded.h"
#include "storage/AuditEntry.h"

namespace tallymore {

namespace {

// Makes a newly created log's name durable too; a folder that cannot be flushed (some file
// systems refuse) leaves it to the file system.
void FlushFolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace

AuditLog::AuditLog(const std::string& fileNumber) : path_(PathFor(fileNumber)) {}

AuditLog::~AuditLog() {
  if (fd_ >= 0) ::close(fd_);
}

std::string AuditLog::PathFor(const std::string& fileNumber) { return fileNumber + ".LOG"; }

void AuditLog::Fail(int error) const {
  throw RunEnded("CANNOT WRITE AUDIT LOG " + path_ + ": " + std::strerror(error));
}

std::string AuditLog::Open() {
  fd_ = ::open(path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd_ >= 0) {
    created_ = true;
    return kAuditLogHeader;
  }
  if (errno != EEXIST) Fail(errno);
  fd_ = ::open(path_.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
  if (fd_ < 0) Fail(errno);
  // An earlier run that failed in the middle of an entry left a line without its line feed;
  // the next entry starts on a line of its own.
  struct stat status;
  char last = '\n';
  if (::fstat(fd_, &status) != 0 ||
      (status.st_size > 0 && ::pread(fd_, &last, 1, status.st_size - 1) != 1)) {
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    Fail(error);
  }
  if (status.st_size == 0) return kAuditLogHeader;
  return last == '\n' ? "" : "\n";
}

void AuditLog::Append(const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(errno);
    if (n == 0) Fail(EIO);
    done += static_cast<std::size_t>(n);
  }
  int synced;
  do synced = ::fdatasync(fd_);
  while (synced != 0 && errno == EINTR);
  if (synced != 0) Fail(errno);
  if (created_) {
    FlushFolderOf(path_);
    created_ = false;
  }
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
