#include "storage/LedgerFiles.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "base/RunEnded.h"
#include "storage/AuditLog.h"

namespace tallymore {

namespace {

std::string Reason(int error) { return std::strerror(error); }

// Reads the next field of a record (the fields follow each other from byte 0 in the order of
// the record type, as Decode takes them) into `field`, reusing the string's storage: the
// reports read the whole journal into one record again for every account, and a freshly
// decoded record would cost an allocation per read.
template <std::size_t kWidth>
void TakeField(const unsigned char*& at, std::string& field) {
  if (field.size() != kWidth) field.resize(kWidth);
  std::memcpy(field.data(), at, kWidth);
  at += kWidth;
}

}  // namespace

std::string LedgerInUseMessage(const std::string& fileNumber) {
  return "LEDGER " + fileNumber + " IS IN USE BY ANOTHER RUN OF TALLYMORE";
}

std::optional<long> RecordNumberOf(double typed) {
  const double rounded = std::round(typed);  // halves away from zero
  if (!(rounded >= 1 && rounded <= kLargestRecordNumber)) return std::nullopt;  // NaN too
  return static_cast<long>(rounded);
}

LedgerFiles::LedgerFiles(FileOps& ops) : ops_(ops) {}

LedgerFiles::~LedgerFiles() {
  try {
    Close();
  } catch (...) {
    // Close has closed every file before reporting; nothing more can be done here.
  }
  ReleaseLock();
}

std::string LedgerFiles::FileName(const std::string& fileNumber, LedgerFile file) {
  switch (file) {
    case LedgerFile::Journal:
      return fileNumber;
    case LedgerFile::Accounts:
      return fileNumber + "A";
    case LedgerFile::Company:
      return fileNumber + "N";
  }
  return fileNumber;
}

void LedgerFiles::Open(const std::string& fileNumber) {
  Close();
  if (lockFd_ >= 0 && lockedNumber_ != fileNumber) ReleaseLock();
  if (lockFd_ < 0 && !TryLock(fileNumber)) throw RunEnded(LedgerInUseMessage(fileNumber));
  for (LedgerFile which : {LedgerFile::Journal, LedgerFile::Accounts, LedgerFile::Company}) {
    OpenFile& file = files_[static_cast<int>(which)];
    file.name = FileName(fileNumber, which);
    // Mode 0666 lets the user's umask decide; O_CLOEXEC keeps a spawned printer spooler from
    // inheriting the descriptor.
    file.fd = ops_.Open(file.name, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (file.fd < 0) {
      const std::string message = "CANNOT OPEN LEDGER FILE " + file.name + ": " + Reason(errno);
      Abandon();
      throw RunEnded(message);
    }
    std::string reason;
    if (!Load(file, reason)) {
      const std::string message = "CANNOT READ LEDGER FILE " + file.name + ": " + reason;
      Abandon();
      throw RunEnded(message);
    }
  }
  audit_ = std::make_unique<AuditLog>(fileNumber);
}

bool LedgerFiles::Load(OpenFile& file, std::string& reason) {
  const off_t size = ops_.Size(file.fd);
  if (size < 0) {
    reason = Reason(errno);
    return false;
  }
  file.bytes.assign(static_cast<std::size_t>(size), 0);
  std::size_t done = 0;
  while (done < file.bytes.size()) {
    const ssize_t got = ops_.PRead(file.fd, file.bytes.data() + done, file.bytes.size() - done,
                                   static_cast<off_t>(done));
    if (got < 0) {
      reason = Reason(errno);
      return false;
    }
    if (got == 0) break;  // the file shrank since its size was taken
    done += static_cast<std::size_t>(got);
  }
  file.bytes.resize(done);
  return true;
}

bool LedgerFiles::Claim(const std::string& fileNumber) {
  if (lockFd_ >= 0 && lockedNumber_ == fileNumber) return true;
  ReleaseLock();
  return TryLock(fileNumber);
}

bool LedgerFiles::TryLock(const std::string& fileNumber) {
  // The lock on the journal file stands for the whole ledger. It is taken through a
  // descriptor of its own that outlives Close, so the cycle start's close and reopen leave
  // no moment in which a second run could take the ledger. Read-write because an NFS client
  // turns flock into a lock of the whole file that needs a descriptor open for writing;
  // O_CLOEXEC keeps a spawned printer spooler from inheriting the lock.
  const std::string name = FileName(fileNumber, LedgerFile::Journal);
  const int fd = ops_.Open(name, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) throw RunEnded("CANNOT OPEN LEDGER FILE " + name + ": " + Reason(errno));
  // Only a lock held by another run stops us; a file system without locks is used unlocked.
  if (ops_.Lock(fd) != 0 && (errno == EWOULDBLOCK || errno == EAGAIN)) {
    ops_.Close(fd);
    return false;
  }
  lockFd_ = fd;
  lockedNumber_ = fileNumber;
  return true;
}

void LedgerFiles::ReleaseLock() {
  if (lockFd_ >= 0) ops_.Close(lockFd_);  // closing the last descriptor drops the lock
  lockFd_ = -1;
  lockedNumber_.clear();
}

void LedgerFiles::Abandon() {
  for (OpenFile& file : files_) {
    if (file.fd >= 0) ops_.Close(file.fd);
    file = OpenFile{};
  }
  ReleaseLock();
}

void LedgerFiles::Close() {
  audit_.reset();
  std::string failure;
  // Only a file the run wrote to has anything to flush; the reports' passes close the files
  // at every return to the cycle start without waiting for the disk.
  for (OpenFile& file : files_) {
    if (file.fd >= 0 && file.written && ops_.FSync(file.fd) != 0 && failure.empty())
      failure = "CANNOT WRITE LEDGER FILE " + file.name + ": " + Reason(errno);
  }
  for (OpenFile& file : files_) {
    if (file.fd >= 0 && ops_.Close(file.fd) != 0 && failure.empty())
      failure = "CANNOT WRITE LEDGER FILE " + file.name + ": " + Reason(errno);
    file = OpenFile{};
  }
  if (!failure.empty()) throw RunEnded(failure);
}

bool LedgerFiles::isOpen() const { return files_[0].fd >= 0; }

bool LedgerFiles::ReadRecord(LedgerFile file, long n, RecordBytes& out) const {
  out.fill(0);
  if (n <= 0) return false;
  const std::vector<unsigned char>& bytes = files_[static_cast<int>(file)].bytes;
  const std::size_t whole = bytes.size() / kRecordSize;
  const std::size_t index = static_cast<std::size_t>(n - 1);
  if (index > whole) return false;
  const std::size_t offset = index * kRecordSize;
  const std::size_t available = std::min(kRecordSize, bytes.size() - offset);
  std::copy_n(bytes.begin() + offset, available, out.begin());
  return available == kRecordSize;
}

void LedgerFiles::WriteRecord(LedgerFile file, long n, const RecordBytes& bytes) {
  if (n <= 0 || n > std::numeric_limits<off_t>::max() / static_cast<off_t>(kRecordSize))
    throw std::invalid_argument("record number out of range: " + std::to_string(n));
  OpenFile& target = files_[static_cast<int>(file)];
  if (target.fd < 0) throw std::logic_error("ledger files are not open");
  // The audit entry reaches the disk before the record does, or the run ends here.
  RecordBytes old;
  if (audit_ && ReadRecord(file, n, old)) audit_->BeforeOverwrite(activity_, file, n, old, bytes);
  const off_t offset = static_cast<off_t>(n - 1) * static_cast<off_t>(kRecordSize);
  target.written = true;
  const ssize_t written = ops_.PWrite(target.fd, bytes.data(), kRecordSize, offset);
  // A failed write has written nothing; a short one has changed part of the record.
  if (written < 0)
    throw RunEnded("CANNOT WRITE LEDGER FILE " + target.name + ": " + Reason(errno));
  if (static_cast<std::size_t>(written) != kRecordSize) {
    TakeBack(target, offset);
    throw RunEnded("CANNOT WRITE LEDGER FILE " + target.name + ": short write");
  }
  // The file system fills a gap before the record with zeros, and so does the copy.
  const std::size_t end = static_cast<std::size_t>(offset) + kRecordSize;
  if (target.bytes.size() < end) target.bytes.resize(end, 0);
  std::copy(bytes.begin(), bytes.end(), target.bytes.begin() + offset);
}

void LedgerFiles::TakeBack(OpenFile& file, off_t offset) {
  // Best effort, as the run ends anyway. Should this fail too, a record that was being
  // appended has left a partial last record after every earlier one, which stay intact, and
  // the next Open reads it as not present; only a record being overwritten in place could
  // then keep part of the new bytes.
  const std::size_t oldSize = file.bytes.size();
  std::size_t start = static_cast<std::size_t>(offset);
  const std::size_t end = std::min(start + kRecordSize, oldSize);
  while (start < end) {
    const ssize_t put = ops_.PWrite(file.fd, file.bytes.data() + start, end - start,
                                    static_cast<off_t>(start));
    if (put <= 0) break;
    start += static_cast<std::size_t>(put);
  }
  if (static_cast<std::size_t>(offset) + kRecordSize > oldSize)
    ops_.Truncate(file.fd, static_cast<off_t>(oldSize));
}

long LedgerFiles::RecordCount(LedgerFile file) const {
  return static_cast<long>(files_[static_cast<int>(file)].bytes.size() / kRecordSize);
}

namespace {

// A present record is decoded straight from the in-memory copy of its file; only one that is
// missing (or partly missing) goes through ReadRecord for its zero bytes.
const unsigned char* WholeRecord(const std::vector<unsigned char>& bytes, long n) {
  if (n <= 0 || static_cast<std::size_t>(n) > bytes.size() / kRecordSize) return nullptr;
  return bytes.data() + static_cast<std::size_t>(n - 1) * kRecordSize;
}

}  // namespace

bool LedgerFiles::ReadJournal(long n, JournalRecord& out) const {
  RecordBytes bytes;
  const unsigned char* at = WholeRecord(files_[static_cast<int>(LedgerFile::Journal)].bytes, n);
  const bool present = at != nullptr || ReadRecord(LedgerFile::Journal, n, bytes);
  if (at == nullptr) at = bytes.data();
  TakeField<JournalRecord::kDateWidth>(at, out.date);
  TakeField<JournalRecord::kDescriptionWidth>(at, out.description);
  TakeField<JournalRecord::kAmountWidth>(at, out.amount);
  TakeField<JournalRecord::kAccountWidth>(at, out.debitAccount);
  TakeField<JournalRecord::kAccountWidth>(at, out.creditAccount);
  return present;
}

bool LedgerFiles::ReadAccount(long n, AccountRecord& out) const {
  RecordBytes bytes;
  const unsigned char* at = WholeRecord(files_[static_cast<int>(LedgerFile::Accounts)].bytes, n);
  const bool present = at != nullptr || ReadRecord(LedgerFile::Accounts, n, bytes);
  if (at == nullptr) at = bytes.data();
  TakeField<AccountRecord::kNumberWidth>(at, out.accountNumber);
  TakeField<AccountRecord::kNameWidth>(at, out.accountName);
  TakeField<AccountRecord::kTypeWidth>(at, out.accountType);
  return present;
}

bool LedgerFiles::ReadCompany(CompanyRecord& out) const {
  RecordBytes bytes;
  const bool present = ReadRecord(LedgerFile::Company, 1, bytes);
  out = CompanyRecord::Decode(bytes);
  return present;
}

void LedgerFiles::WriteJournal(long n, const JournalRecord& record) {
  WriteRecord(LedgerFile::Journal, n, record.Encode());
}

void LedgerFiles::WriteAccount(long n, const AccountRecord& record) {
  WriteRecord(LedgerFile::Accounts, n, record.Encode());
}

void LedgerFiles::WriteCompany(const CompanyRecord& record) {
  WriteRecord(LedgerFile::Company, 1, record.Encode());
}

}  // namespace tallymore
