// LedgerFiles is the only code that touches the three ledger files of one file number: the
// journal file F, the accounts file FA and the company file FN, each of 128-byte records
// addressed by record number from 1. Reads come from a copy of the records the program uses
// of each file (kJournalRecordsRead and the like: a file of any length costs no more than
// the largest ledger; a record past them that an option asks for by its number, such as a
// listing from transaction 1002, is read from the file itself).
// A file's copy is taken at its first use after Open (the first read,
// count or write of that file), so a run that never looks at the journal never reads it; a
// copy that cannot be taken ends the run at that use ("CANNOT READ LEDGER FILE ..."), before
// anything is written. Once taken it is kept equal to the file by every write; writes go to
// the file at once. Close forgets the copies (their memory is kept for the next Open). One
// run holds a ledger from its first Open to the end of the run, not only while the files are
// open.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "storage/FileOps.h"
#include "storage/JournalView.h"
#include "storage/LedgerFile.h"
#include "storage/Records.h"

namespace tallymore {

class AuditLog;

// The record number a typed number selects: rounded half away from zero; nothing for 0 or
// below or above 32767.
std::optional<long> RecordNumberOf(double typed);

inline constexpr long kLargestRecordNumber = 32767;

// The records of each file that are copied, and the only ones that may be appended: the options
// read the journal up to kLastTransactionRead and the chart up to kMostAccounts
// (storage/Records.h), and one record more of each shows whether the file goes on past them;
// of the company file only its one record is used.
inline constexpr long kJournalRecordsRead = kLastTransactionRead + 1;
inline constexpr long kAccountRecordsRead = kMostAccounts + 1;
inline constexpr long kCompanyRecordsRead = kCompanyRecordsUsed;

// The refusal of a ledger that another run holds.
std::string LedgerInUseMessage(const std::string& fileNumber);

// A file's records as the run holds them.
using FileCopy = std::vector<unsigned char>;

class LedgerFiles {
 public:
  explicit LedgerFiles(FileOps& ops = RealFileOps());
  // The file operations every file of the ledger goes through.
  FileOps& ops() const { return ops_; }
  ~LedgerFiles();
  LedgerFiles(const LedgerFiles&) = delete;
  LedgerFiles& operator=(const LedgerFiles&) = delete;

  // The names in the file system of a file number's three files (storage/FileNumber.h):
  // the file number, then "A" or "N", in UTF-8.
  static std::string FileName(const std::string& fileNumber, LedgerFile file);

  // Opens (creating empty when absent, never truncating) the journal, accounts and company
  // files in this order, in the current directory. Throws RunEnded naming the file and the
  // reason when one can be neither opened nor created, or is not a regular file (a FIFO or a
  // device is refused without waiting for it), or when another run holds the ledger. Reads
  // nothing of the files: each is read at its first use.
  // The first Open of a file number takes an advisory lock on its journal file through a
  // descriptor of its own; Close keeps it, so the ledger stays this run's between the menu
  // cycles. The destructor, an Open of another file number and a failed Open give it up.
  void Open(const std::string& fileNumber);
  // Takes the lock of a file number's ledger for this run now, as its first Open would (the
  // journal file is created when absent), so that sign-on can ask for another file number;
  // false when another run holds it. Throws RunEnded when the journal file can be neither
  // opened nor created.
  bool Claim(const std::string& fileNumber);
  // Flushes any file whose last write did not finish (every finished write flushed itself)
  // and closes all three and the audit log; the lock stays. Safe to call when nothing is
  // open. Throws RunEnded when a flush or a close fails (after closing them all).
  void Close();
  bool isOpen() const;

  // Each of these reads the file's copy first when it has not been read since Open, and throws
  // RunEnded naming the file and the reason when that read fails (the file's size or a read
  // of it); the next use of the file tries again.

  // Record n: true and its bytes when present; false and 128 zero bytes when it lies (even
  // partly) beyond the end of the file, or when n is 0 or negative. A record past the records
  // read comes from the file at each read (and a failed read there ends the run like a
  // failed copy).
  bool ReadRecord(LedgerFile file, long n, RecordBytes& out) const;
  // Writes all 128 bytes of record n in one write and flushes the file to disk (fsync) before
  // returning. Throws RunEnded with a message naming the file and the reason when the write
  // or the flush fails, or the write is short; after a failed or short write the copy keeps
  // the old bytes, and so does the file: what a short write changed is written back and what
  // it appended is cut off again, so the file keeps its old length and only whole records.
  // n of 0 or below, or beyond the records read of the file where the file holds no whole
  // record n, is refused (std::invalid_argument): callers never compute one. Past the records
  // read, only a record the file holds whole is written over (a correction of it).
  void WriteRecord(LedgerFile file, long n, const RecordBytes& bytes);
  // Appends journal records `first`, `first` + 1, ... (first past the whole records the
  // journal holds, never over one; the last within the records read) as whole records, and
  // flushes the journal to disk once, when the last is written: a run of many records costs
  // one flush, not one each. Throws RunEnded naming the file and the reason when a write or
  // the flush fails; a record cut short is taken back, so the journal keeps only whole
  // records, those written before it among them. Out of range is refused as WriteRecord
  // refuses it.
  void AppendJournal(long first, const std::vector<JournalRecord>& records);
  // Number of whole records the file holds, up to the records read.
  long RecordCount(LedgerFile file) const;

  // Typed helpers.
  bool ReadJournal(long n, JournalRecord& out) const;
  // The fields ReadJournal gives, and its present flag, as views (storage/JournalView.h).
  // Inline: the passes over the journal call it for every record.
  bool ViewJournal(long n, JournalView& out) const {
    const FileCopy& bytes = CopyOf(LedgerFile::Journal);
    if (n > 0 && static_cast<std::size_t>(n) <= bytes.size() / kRecordSize) {
      out.PointAt(bytes.data() + static_cast<std::size_t>(n - 1) * kRecordSize);
      return true;
    }
    return ViewSpare(n, out);
  }
  bool ReadAccount(long n, AccountRecord& out) const;
  bool ReadCompany(CompanyRecord& out) const;  // record 1
  void WriteJournal(long n, const JournalRecord& record);
  void WriteAccount(long n, const AccountRecord& record);
  void WriteCompany(const CompanyRecord& record);  // record 1
  // Writes company record 1 with a last transaction number that corrects the one it held,
  // and says so in the audit log, whatever the record held before (a zero record when it
  // was not present): the entry's activity is the current one, then ": " and `reason`.
  void CorrectCompany(const CompanyRecord& record, const std::string& reason);

  // Names what the run is doing, in the caller's words, for the audit log: before a present
  // record is overwritten with other bytes, the log beside the ledger (17.LOG) gets the old
  // and the new record under this label (see storage/AuditLog.h).
  void SetActivity(std::string label) { activity_ = std::move(label); }

 private:
  struct OpenFile {
    std::string name;  // as the operator typed it (code page 437), for messages
    int fd = -1;
    // The file's contents as last read or written, once `loaded`. Filled by the const readers
    // at the file's first use; the vector's storage outlives Close, so a reopened ledger is
    // read into pages the run already has.
    mutable FileCopy bytes;
    mutable bool loaded = false;
    bool written = false;  // a write was tried since the last flush

    // Back to a closed file, keeping the storage of `bytes`.
    void Forget();
  };

  // The copy of an open file, read first when it has not been; throws RunEnded when that read
  // fails. A file that is not open has an empty copy.
  // (Kept out of line: the readers that go through a file record by record call it only
  // for the first record.)
  [[gnu::noinline]] const OpenFile& Loaded(LedgerFile which) const;
  OpenFile& Loaded(LedgerFile which);
  // The bytes of Loaded(which), with the check of a copy already read kept inline.
  const FileCopy& CopyOf(LedgerFile which) const {
    const OpenFile& file = files_[static_cast<int>(which)];
    return (file.loaded ? file : Loaded(which)).bytes;
  }
  // Reads the file's records that are used into file.bytes; false with the reason when it
  // cannot.
  bool Load(const OpenFile& file, long records, std::string& reason) const;
  // ViewJournal of a record that is not whole in the journal's copy: laid out in out.spare.
  [[gnu::noinline]] bool ViewSpare(long n, JournalView& out) const;
  // Record n past the records read, from the file itself; throws RunEnded when the read fails.
  bool ReadPast(const OpenFile& file, long n, RecordBytes& out) const;
  // Takes the lock for fileNumber; false when another run holds it. Throws RunEnded when the
  // journal file cannot be opened.
  bool TryLock(const std::string& fileNumber);
  void ReleaseLock();
  // Closes whatever is open, the lock included, without flushing or reporting; used when
  // Open gives up.
  void Abandon();
  // Puts back the bytes of [offset, offset + 128) that a short write may have changed.
  void TakeBack(OpenFile& file, off_t offset);
  // Puts a record just written at offset into the file's copy.
  static void CopyWritten(OpenFile& target, const RecordBytes& bytes, off_t offset);
  // Flushes the file a record was just written to; throws RunEnded when the flush fails.
  void SyncWritten(OpenFile& target);

  FileOps& ops_;
  OpenFile files_[3];
  int lockFd_ = -1;
  std::string lockedNumber_;  // the file number lockFd_ holds
  std::string activity_;
  std::unique_ptr<AuditLog> audit_;  // while open
};

}  // namespace tallymore
