/*
 * Copies the start of a ledger's three files into memory and answers questions about records from
 * that copy. ReadLedgerImage sets up each file's kind and name and hands it to ReadFile, which
 * opens, measures, reads and closes it. The kind comes first because Limit() depends on it, and
 * Limit() decides how many bytes are kept. Faults gather in one list, so a caller hears of all
 * three files at once.
 */
#include "books/LedgerImage.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "storage/LedgerFiles.h"
#include "storage/RegularFile.h"
#include "storage/WholeFileIo.h"

namespace tallymore {

namespace {

std::string Reason(int error) { return std::strerror(error); }

// Reads one file into `image`; false with the fault added to `errors`.
bool ReadFile(FileOps& ops, LedgerFileImage& image, bool missingIsFault,
              std::vector<std::string>& errors) {
  std::string reason;
  const int fd = OpenRegularFile(ops, image.name, O_RDONLY | O_CLOEXEC, 0, reason);
  if (fd < 0) {
    // Tested before errno: this refusal is known by its reason text, and errno is consulted only
    // for the other failures.
    if (reason == kNotARegularFile) {
      errors.push_back("ledger file " + image.name + " is not a regular file");
      return false;
    }
    if (errno == ENOENT) {
      if (missingIsFault) errors.push_back("ledger file " + image.name + " does not exist");
      return !missingIsFault;
    }
    errors.push_back("cannot read ledger file " + image.name + ": " + reason);
    return false;
  }
  image.exists = true;
  image.size = ops.Size(fd);
  const std::size_t limit = static_cast<std::size_t>(image.Limit()) * kRecordSize;
  // A negative size means the measuring failed; the read is then skipped and errno still tells of
  // that failure.
  const bool read = image.size >= 0 && ReadWhole(ops, fd, image.bytes, limit, 0, image.size);
  // Kept now, because closing the file may change errno before the message is made.
  const int error = errno;
  ops.Close(fd);
  if (!read) {
    errors.push_back("cannot read ledger file " + image.name + ": " + Reason(error));
    return false;
  }
  // A file that changed its length while it was read counts as what was read: to its end
  // when that came before the limit.
  const off_t got = static_cast<off_t>(image.bytes.size());
  // With a limit of 1280 bytes, a file measured at 5000 fills the limit and keeps size 5000. If
  // only 1000 bytes came, the size becomes 1000 whatever was measured before.
  image.size = image.bytes.size() < limit ? got : std::max(image.size, got);
  return true;
}

}  // namespace

long LedgerFileImage::Limit() const {
  switch (file) {
    case LedgerFile::Journal:
      return kLastTransactionRead;
    case LedgerFile::Accounts:
      return kMostAccounts;
    case LedgerFile::Company:
      return kCompanyRecordsUsed;
  }
  return 0;
}

// The division drops a partial record: 300 bytes held give 2 records of 128, and the last 44 bytes
// are not counted.
long LedgerFileImage::RecordsRead() const { return static_cast<long>(bytes.size() / kRecordSize); }

// The copy starts as zeros, so bytes the image does not hold would read as zero. A number whose
// start lies beyond the held bytes makes substr throw, so callers keep n within 1 to
// RecordsRead().
RecordBytes LedgerFileImage::Record(long n) const {
  RecordBytes record{};
  const std::string_view text = RecordText(n);
  std::copy(text.begin(), text.end(), record.begin());
  return record;
}

const LedgerFileImage& LedgerImage::File(LedgerFile file) const {
  switch (file) {
    case LedgerFile::Journal:
      return journal;
    case LedgerFile::Accounts:
      return accounts;
    case LedgerFile::Company:
      return company;
  }
  return journal;
}

bool ReadLedgerImage(const std::string& fileNumber, LedgerImage& out,
                     std::vector<std::string>& errors, bool missingIsFault, FileOps& ops) {
  // Clears whatever an earlier read left in the image; the error list is only added to.
  out = LedgerImage{};
  out.fileNumber = fileNumber;
  bool ok = true;
  for (LedgerFileImage* image : {&out.journal, &out.accounts, &out.company}) {
    const LedgerFile file = image == &out.journal    ? LedgerFile::Journal
                            : image == &out.accounts ? LedgerFile::Accounts
                                                     : LedgerFile::Company;
    image->file = file;
    image->name = LedgerFiles::FileName(fileNumber, file);
    // ReadFile stands before "&& ok" so that it runs for the later files even after one has
    // failed; the other way round, their faults would go unreported.
    ok = ReadFile(ops, *image, missingIsFault, errors) && ok;
  }
  return ok;
}

}  // namespace tallymore
