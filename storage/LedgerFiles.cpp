#include "storage/LedgerFiles.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "base/RunEnded.h"
#include "storage/AuditLog.h"
#include "storage/FileNumber.h"
#include "storage/RegularFile.h"

namespace tallymore {

namespace {

std::string Reason(int error) { return std::strerror(error); }

long RecordsRead(LedgerFile file) {
  switch (file) {
    case LedgerFile::Journal:
      return kJournalRecordsRead;
    case LedgerFile::Accounts:
      return kAccountRecordsRead;
    case LedgerFile::Company:
      return kCompanyRecordsRead;
  }
  return 0;
}

// Reads every field of a record into `out` by the record kind's table, reusing the strings'
// storage: the posting pass, the listings and the chart table read their records one after
// another into one record, and a freshly decoded record would cost an allocation per field.
// The table is a template argument, so that each field's offset and width are constants and
// its bytes are copied without a call. Gives what Decode gives
// (tests/storage/RecordReadsTest.cpp and the ledger_reports fuzzer hold it to that).
template <typename Record, std::size_t N, const RecordField<Record> (&kFields)[N]>
void TakeFields(const unsigned char* record, Record& out) {
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    const auto take = [&](const RecordField<Record>& field) {
      std::string& text = out.*field.member;
      if (text.size() != field.width) text.resize(field.width);
      std::memcpy(text.data(), record + field.offset, field.width);
    };
    (take(kFields[I]), ...);
  }
  (std::make_index_sequence<N>());
}

// Writes `count` old bytes back at `offset` after a short write, as far as the file lets it.
void PutBack(FileOps& ops, int fd, const unsigned char* old, std::size_t count, off_t offset) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t put = ops.PWrite(fd, old + done, count - done, offset + static_cast<off_t>(done));
    if (put <= 0) break;
    done += static_cast<std::size_t>(put);
  }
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

namespace {

const char* SuffixOf(LedgerFile file) {
  switch (file) {
    case LedgerFile::Journal:
      return "";
    case LedgerFile::Accounts:
      return kAccountsSuffix;
    case LedgerFile::Company:
      return kCompanySuffix;
  }
  return "";
}

}  // namespace

std::string LedgerFiles::FileName(const std::string& fileNumber, LedgerFile file) {
  return FileNameOf(fileNumber, SuffixOf(file));
}

void LedgerFiles::Open(const std::string& fileNumber) {
  Close();
  if (lockFd_ >= 0 && lockedNumber_ != fileNumber) ReleaseLock();
  if (lockFd_ < 0 && !TryLock(fileNumber)) throw RunEnded(LedgerInUseMessage(fileNumber));
  for (LedgerFile which : {LedgerFile::Journal, LedgerFile::Accounts, LedgerFile::Company}) {
    OpenFile& file = files_[static_cast<int>(which)];
    file.name = fileNumber + SuffixOf(which);
    // Mode 0666 lets the user's umask decide; O_CLOEXEC keeps a spawned printer spooler from
    // inheriting the descriptor.
    std::string reason;
    file.fd = OpenRegularFile(ops_, FileName(fileNumber, which), O_RDWR | O_CREAT | O_CLOEXEC, 0666,
                              reason);
    if (file.fd < 0) {
      const std::string message = "CANNOT OPEN LEDGER FILE " + file.name + ": " + reason;
      Abandon();
      throw RunEnded(message);
    }
  }
  audit_ = std::make_unique<AuditLog>(ops_, fileNumber);
}

void LedgerFiles::OpenFile::Forget() {
  name.clear();
  fd = -1;
  // The copy stays as it is: Loaded() reads it again before any use, and a file of the size
  // it had is read straight over it, not first filled with zeros.
  loaded = false;
  written = false;
}

const LedgerFiles::OpenFile& LedgerFiles::Loaded(LedgerFile which) const {
  const OpenFile& file = files_[static_cast<int>(which)];
  if (file.fd >= 0 && !file.loaded) {
    std::string reason;
    if (!Load(file, RecordsRead(which), reason)) {
      file.bytes.clear();
      throw RunEnded("CANNOT READ LEDGER FILE " + file.name + ": " + reason);
    }
    file.loaded = true;
  }
  return file;
}

LedgerFiles::OpenFile& LedgerFiles::Loaded(LedgerFile which) {
  static_cast<const LedgerFiles&>(*this).Loaded(which);
  return files_[static_cast<int>(which)];
}

bool LedgerFiles::Load(const OpenFile& file, long records, std::string& reason) const {
  const off_t size = ops_.Size(file.fd);
  if (size < 0) {
    reason = Reason(errno);
    return false;
  }
  const off_t used = static_cast<off_t>(records) * static_cast<off_t>(kRecordSize);
  file.bytes.resize(static_cast<std::size_t>(std::min(size, used)));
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
  std::string reason;
  const int fd = OpenRegularFile(ops_, FileName(fileNumber, LedgerFile::Journal),
                                 O_RDWR | O_CREAT | O_CLOEXEC, 0666, reason);
  if (fd < 0) throw RunEnded("CANNOT OPEN LEDGER FILE " + fileNumber + ": " + reason);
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
    file.Forget();
  }
  ReleaseLock();
}

void LedgerFiles::Close() {
  std::string failure;
  if (audit_) {
    try {
      audit_->Close();
    } catch (const RunEnded& ended) {
      failure = ended.what();
    }
    audit_.reset();
  }
  // Only a file the run wrote to has anything to flush; the reports' passes close the files
  // at every return to the cycle start without waiting for the disk.
  for (OpenFile& file : files_) {
    if (file.fd >= 0 && file.written && ops_.FSync(file.fd) != 0 && failure.empty())
      failure = "CANNOT WRITE LEDGER FILE " + file.name + ": " + Reason(errno);
  }
  for (OpenFile& file : files_) {
    if (file.fd >= 0 && ops_.Close(file.fd) != 0 && failure.empty())
      failure = "CANNOT WRITE LEDGER FILE " + file.name + ": " + Reason(errno);
    file.Forget();
  }
  if (!failure.empty()) throw RunEnded(failure);
}

bool LedgerFiles::isOpen() const { return files_[0].fd >= 0; }

bool LedgerFiles::ReadPast(const OpenFile& file, long n, RecordBytes& out) const {
  if (file.fd < 0) return false;
  const off_t offset = static_cast<off_t>(n - 1) * static_cast<off_t>(kRecordSize);
  std::size_t done = 0;
  while (done < kRecordSize) {
    const ssize_t got = ops_.PRead(file.fd, out.data() + done, kRecordSize - done,
                                   offset + static_cast<off_t>(done));
    if (got < 0) throw RunEnded("CANNOT READ LEDGER FILE " + file.name + ": " + Reason(errno));
    if (got == 0) break;  // the end of the file
    done += static_cast<std::size_t>(got);
  }
  return done == kRecordSize;
}

bool LedgerFiles::ReadRecord(LedgerFile file, long n, RecordBytes& out) const {
  out.fill(0);
  if (n <= 0) return false;
  const OpenFile& open = Loaded(file);
  if (n > RecordsRead(file)) return ReadPast(open, n, out);
  const FileCopy& bytes = open.bytes;
  const std::size_t whole = bytes.size() / kRecordSize;
  const std::size_t index = static_cast<std::size_t>(n - 1);
  if (index > whole) return false;
  const std::size_t offset = index * kRecordSize;
  const std::size_t available = std::min(kRecordSize, bytes.size() - offset);
  std::copy_n(bytes.begin() + offset, available, out.begin());
  return available == kRecordSize;
}

void LedgerFiles::WriteRecord(LedgerFile file, long n, const RecordBytes& bytes) {
  // Within the records read, the copy holds the old bytes a failed write is undone with; past
  // them, the record's bytes as read from the file do.
  if (n <= 0) throw std::invalid_argument("record number out of range: " + std::to_string(n));
  if (files_[static_cast<int>(file)].fd < 0) throw std::logic_error("ledger files are not open");
  // The copy is read before anything is written, and holds what a failed write takes back.
  OpenFile& target = Loaded(file);
  RecordBytes old;
  const bool present = ReadRecord(file, n, old);
  // Past the records read, a record is written only over a whole one of the file (one an
  // option read by its number): nothing is appended there.
  const bool past = n > RecordsRead(file);
  if (past && !present)
    throw std::invalid_argument("record number out of range: " + std::to_string(n));
  // The audit entry reaches the disk before the record does, or the run ends here.
  if (audit_ && present) audit_->BeforeOverwrite(activity_, file, n, old, bytes);
  const off_t offset = static_cast<off_t>(n - 1) * static_cast<off_t>(kRecordSize);
  target.written = true;
  const ssize_t written = ops_.PWrite(target.fd, bytes.data(), kRecordSize, offset);
  // A failed write has written nothing; a short one has changed part of the record.
  if (written < 0) throw RunEnded("CANNOT WRITE LEDGER FILE " + target.name + ": " + Reason(errno));
  if (static_cast<std::size_t>(written) != kRecordSize) {
    if (past) {
      PutBack(ops_, target.fd, old.data(), kRecordSize, offset);
    } else {
      TakeBack(target, offset);
    }
    throw RunEnded("CANNOT WRITE LEDGER FILE " + target.name + ": short write");
  }
  // A record past the copy is read from the file again at its next read.
  if (!past) CopyWritten(target, bytes, offset);
  SyncWritten(target);
}

void LedgerFiles::AppendJournal(long first, const std::vector<JournalRecord>& records) {
  OpenFile& target = Loaded(LedgerFile::Journal);
  if (target.fd < 0) throw std::logic_error("ledger files are not open");
  const long whole = static_cast<long>(target.bytes.size() / kRecordSize);
  const long last = first + static_cast<long>(records.size()) - 1;
  if (first <= whole || last > kJournalRecordsRead)
    throw std::invalid_argument("record number out of range: " + std::to_string(first));
  for (std::size_t i = 0; i < records.size(); ++i) {
    const RecordBytes bytes = records[i].Encode();
    const off_t offset =
        static_cast<off_t>(first - 1 + static_cast<long>(i)) * static_cast<off_t>(kRecordSize);
    target.written = true;
    const ssize_t written = ops_.PWrite(target.fd, bytes.data(), kRecordSize, offset);
    if (written < 0)
      throw RunEnded("CANNOT WRITE LEDGER FILE " + target.name + ": " + Reason(errno));
    if (static_cast<std::size_t>(written) != kRecordSize) {
      TakeBack(target, offset);
      throw RunEnded("CANNOT WRITE LEDGER FILE " + target.name + ": short write");
    }
    CopyWritten(target, bytes, offset);
  }
  SyncWritten(target);
}

void LedgerFiles::CopyWritten(OpenFile& target, const RecordBytes& bytes, off_t offset) {
  // The file system fills a gap before the record with zeros, and so does the copy.
  const std::size_t end = static_cast<std::size_t>(offset) + kRecordSize;
  if (target.bytes.size() < end) target.bytes.resize(end, 0);
  std::copy(bytes.begin(), bytes.end(), target.bytes.begin() + offset);
}

void LedgerFiles::SyncWritten(OpenFile& target) {
  // On disk before the caller goes on, so that what the screen confirms survives a power
  // loss, and the journal record of an entry is there before the company record counts it.
  // A failed flush is not tried again at Close: after one, a second proves nothing.
  target.written = false;
  if (ops_.FSync(target.fd) != 0)
    throw RunEnded("CANNOT WRITE LEDGER FILE " + target.name + ": " + Reason(errno));
}

void LedgerFiles::TakeBack(OpenFile& file, off_t offset) {
  // Best effort, as the run ends anyway. Should this fail too, a record that was being
  // appended has left a partial last record after every earlier one, which stay intact, and
  // after the next Open it reads as not present; only a record being overwritten in place could
  // then keep part of the new bytes.
  const std::size_t oldSize = file.bytes.size();
  const std::size_t start = static_cast<std::size_t>(offset);
  const std::size_t end = std::min(start + kRecordSize, oldSize);
  if (start < end) PutBack(ops_, file.fd, file.bytes.data() + start, end - start, offset);
  if (static_cast<std::size_t>(offset) + kRecordSize > oldSize)
    ops_.Truncate(file.fd, static_cast<off_t>(oldSize));
}

long LedgerFiles::RecordCount(LedgerFile file) const {
  return static_cast<long>(Loaded(file).bytes.size() / kRecordSize);
}

namespace {

// A present record is decoded straight from the in-memory copy of its file; only one that is
// missing (or partly missing) goes through ReadRecord for its zero bytes.
const unsigned char* WholeRecord(const FileCopy& bytes, long n) {
  if (n <= 0 || static_cast<std::size_t>(n) > bytes.size() / kRecordSize) return nullptr;
  return bytes.data() + static_cast<std::size_t>(n - 1) * kRecordSize;
}

}  // namespace

bool LedgerFiles::ReadJournal(long n, JournalRecord& out) const {
  RecordBytes bytes;
  const unsigned char* at = WholeRecord(CopyOf(LedgerFile::Journal), n);
  const bool present = at != nullptr || ReadRecord(LedgerFile::Journal, n, bytes);
  TakeFields<JournalRecord, std::size(kJournalFields), kJournalFields>(
      at != nullptr ? at : bytes.data(), out);
  return present;
}

bool LedgerFiles::ViewSpare(long n, JournalView& out) const {
  const bool present = ReadRecord(LedgerFile::Journal, n, out.spare);
  out.PointAt(out.spare.data());
  return present;
}

bool LedgerFiles::ReadAccount(long n, AccountRecord& out) const {
  RecordBytes bytes;
  const unsigned char* at = WholeRecord(CopyOf(LedgerFile::Accounts), n);
  const bool present = at != nullptr || ReadRecord(LedgerFile::Accounts, n, bytes);
  TakeFields<AccountRecord, std::size(kAccountFields), kAccountFields>(
      at != nullptr ? at : bytes.data(), out);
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

void LedgerFiles::CorrectCompany(const CompanyRecord& record, const std::string& reason) {
  RecordBytes before;
  ReadRecord(LedgerFile::Company, 1, before);
  const RecordBytes after = record.Encode();
  if (audit_) audit_->Log(activity_ + ": " + reason, LedgerFile::Company, 1, before, after);
  WriteRecord(LedgerFile::Company, 1, after);
}

}  // namespace tallymore
