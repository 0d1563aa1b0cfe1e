// LedgerFiles is the only code that touches the three ledger files of one file number: the
// journal file F, the accounts file FA and the company file FN, each of 128-byte records
// addressed by record number from 1. Reads come from a copy of each file taken when it is
// opened and kept equal to the file by every write; writes go to the file at once.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "storage/FileOps.h"
#include "storage/Records.h"

namespace tallymore {

enum class LedgerFile { Journal = 0, Accounts = 1, Company = 2 };

// The record number a typed number selects: rounded half away from zero; nothing for 0 or
// below or above 32767.
std::optional<long> RecordNumberOf(double typed);

inline constexpr long kLargestRecordNumber = 32767;

class LedgerFiles {
 public:
  explicit LedgerFiles(FileOps& ops = RealFileOps());
  ~LedgerFiles();
  LedgerFiles(const LedgerFiles&) = delete;
  LedgerFiles& operator=(const LedgerFiles&) = delete;

  // The three file names for a file number.
  static std::string FileName(const std::string& fileNumber, LedgerFile file);

  // Opens (creating empty when absent, never truncating) the journal, accounts and company
  // files in this order, in the current directory. Throws RunEnded naming the file and the
  // reason when one can be neither opened nor created, or when another run holds the ledger.
  void Open(const std::string& fileNumber);
  // Flushes every file to disk and closes it. Safe to call when nothing is open. Throws
  // RunEnded when a flush fails (after closing all three).
  void Close();
  bool isOpen() const;

  // Record n: true and its bytes when present; false and 128 zero bytes when it lies (even
  // partly) beyond the end of the file, or when n is 0 or negative.
  bool ReadRecord(LedgerFile file, long n, RecordBytes& out) const;
  // Writes all 128 bytes of record n in one write. Throws RunEnded with a message naming the
  // file and the reason when the write fails or is short; the copy then keeps the old bytes.
  // n of 0 or below is refused (std::invalid_argument): callers never compute one.
  void WriteRecord(LedgerFile file, long n, const RecordBytes& bytes);
  // Number of whole records the file holds.
  long RecordCount(LedgerFile file) const;

  // Typed helpers.
  bool ReadJournal(long n, JournalRecord& out) const;
  bool ReadAccount(long n, AccountRecord& out) const;
  bool ReadCompany(CompanyRecord& out) const;  // record 1
  void WriteJournal(long n, const JournalRecord& record);
  void WriteAccount(long n, const AccountRecord& record);
  void WriteCompany(const CompanyRecord& record);  // record 1

 private:
  struct OpenFile {
    std::string name;
    int fd = -1;
    std::vector<unsigned char> bytes;  // the file's contents as last read or written
  };

  // Reads the whole file into file.bytes; false with the reason when it cannot.
  bool Load(OpenFile& file, std::string& reason);
  // Closes whatever is open without flushing or reporting; used when Open gives up.
  void Abandon();

  FileOps& ops_;
  OpenFile files_[3];
};

}  // namespace tallymore
