// LedgerImage is a read-only copy of the bytes of one ledger's three files, taken by the
// commands that read a ledger outside the menu (report, export, close and check). Of each file
// it keeps the size and the first bytes: the records the reports post from it (Limit() of its
// LedgerFileImage), and no more, not even the one record past them that the options read to
// see whether a file goes on. So no file costs more memory than the reports use, and what lies
// beyond is still known by its size. The files are opened for reading only, through the
// FileOps seam; nothing is created, written or locked.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "storage/FileOps.h"
#include "storage/LedgerFile.h"
#include "storage/Records.h"

namespace tallymore {

struct LedgerFileImage {
  LedgerFile file = LedgerFile::Journal;
  std::string name;  // the file's name: 17, 17A or 17N
  bool exists = false;
  off_t size = 0;     // the whole file, in bytes
  std::string bytes;  // its first bytes, up to the records the program reads

  // The records the program reads from this file.
  long Limit() const;
  // Whole records in the whole file, and those of them the program reads.
  long WholeRecords() const { return static_cast<long>(size / kRecordSize); }
  long RecordsRead() const;
  // Bytes of a last record cut short (0 when the size is a multiple of 128).
  long PartialBytes() const { return static_cast<long>(size % kRecordSize); }
  // Record n, for n from 1 to RecordsRead(): a copy, or a view of its bytes here.
  RecordBytes Record(long n) const;
  std::string_view RecordText(long n) const {
    return std::string_view(bytes).substr(static_cast<std::size_t>(n - 1) * kRecordSize,
                                          kRecordSize);
  }
};

struct LedgerImage {
  std::string fileNumber;
  LedgerFileImage journal, accounts, company;

  const LedgerFileImage& File(LedgerFile file) const;
  // Whether any of the three files exists.
  bool AnyFile() const { return journal.exists || accounts.exists || company.exists; }
};

// Reads the three files of `fileNumber` (a path prefix: "17" or "dir/17"). Each must be a
// readable regular file; otherwise returns false with `errors` naming each file and its fault
// ("ledger file 17A does not exist", "ledger file 17A is not a regular file", "cannot read
// ledger file 17A: reason"). With `missingIsFault` false a missing file is no fault: its image
// says it does not exist.
bool ReadLedgerImage(const std::string& fileNumber, LedgerImage& out,
                     std::vector<std::string>& errors, bool missingIsFault = true,
                     FileOps& ops = RealFileOps());

}  // namespace tallymore
