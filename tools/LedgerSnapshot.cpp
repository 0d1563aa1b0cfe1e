/*
 * Reads the three files of a ledger into memory and decodes them. ReadRecords fetches the raw
 * records of one file, closes it and reports its own errors; ReadLedgerSnapshot decodes only after
 * all three were read. On failure the caller's snapshot is untouched, and errors names each file
 * that could not be read.
 */
#include "tools/LedgerSnapshot.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "storage/LedgerFiles.h"
#include "storage/RegularFile.h"
#include "storage/WholeFileIo.h"

namespace tallymore {

namespace {

constexpr long kJournalRecords = 1000;  // the reports post records 1 to 1000
constexpr long kChartRecords = 100;     // and read accounts 1 to 100

// The first `records` whole records of a file (fewer when the file ends sooner: a trailing
// part of a record does not count, as the ledger files treat it as not present).
bool ReadRecords(FileOps& ops, const std::string& name, long records,
                 std::vector<RecordBytes>& out, std::vector<std::string>& errors) {
  std::string reason;
  const int fd = OpenRegularFile(ops, name, O_RDONLY | O_CLOEXEC, 0, reason);
  if (fd < 0) {
    if (reason == kNotARegularFile)
      errors.push_back("ledger file " + name + " is not a regular file");
    else if (errno == ENOENT)
      errors.push_back("ledger file " + name + " does not exist");
    else
      errors.push_back("cannot read ledger file " + name + ": " + reason);
    return false;
  }
  std::string bytes;
  const bool read = ReadWhole(ops, fd, bytes, static_cast<std::size_t>(records) * kRecordSize);
  // Kept before the Close, which may change errno.
  const int error = errno;
  ops.Close(fd);
  if (!read) {
    errors.push_back("cannot read ledger file " + name + ": " + std::strerror(error));
    return false;
  }
  out.clear();
  // A file of two and a half records gives two: the third would end past the last byte.
  for (std::size_t at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize) {
    RecordBytes record;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), kRecordSize, record.begin());
    out.push_back(record);
  }
  return true;
}

}  // namespace

bool ReadLedgerSnapshot(FileOps& ops, const std::string& fileNumber, LedgerSnapshot& out,
                        std::vector<std::string>& errors) {
  std::vector<RecordBytes> journal, accounts, company;
  bool ok = ReadRecords(ops, LedgerFiles::FileName(fileNumber, LedgerFile::Journal),
                        kJournalRecords, journal, errors);
  // The call stands before ok in the expression, so this file is read even after the journal
  // failed, and one run reports all the faults.
  ok = ReadRecords(ops, LedgerFiles::FileName(fileNumber, LedgerFile::Accounts), kChartRecords,
                   accounts, errors) &&
       ok;
  ok = ReadRecords(ops, LedgerFiles::FileName(fileNumber, LedgerFile::Company), 1, company,
                   errors) &&
       ok;
  if (!ok) return false;
  out.fileNumber = fileNumber;
  // A company file without a whole record is no error: a record of zero bytes is decoded in its
  // place.
  out.company = CompanyRecord::Decode(company.empty() ? RecordBytes{} : company.front());
  out.accounts.clear();
  for (const RecordBytes& bytes : accounts) out.accounts.push_back(AccountRecord::Decode(bytes));
  out.journal.clear();
  for (const RecordBytes& bytes : journal) out.journal.push_back(JournalRecord::Decode(bytes));
  return true;
}

}  // namespace tallymore
