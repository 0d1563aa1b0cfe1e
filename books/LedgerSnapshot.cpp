#include "books/LedgerSnapshot.h"

#include "books/LedgerImage.h"

namespace tallymore {

bool ReadLedgerSnapshot(FileOps& ops, const std::string& fileNumber, LedgerSnapshot& out,
                        std::vector<std::string>& errors) {
  LedgerImage image;
  if (!ReadLedgerImage(fileNumber, image, errors, /*missingIsFault=*/true, ops)) return false;
  out.fileNumber = fileNumber;
  // A trailing part of a record does not count, as the ledger files treat it as not present.
  out.company = CompanyRecord::Decode(image.company.RecordsRead() > 0 ? image.company.Record(1)
                                                                      : RecordBytes{});
  // Reserved, so that the records are written once, where they stay.
  out.accounts.clear();
  out.accounts.reserve(static_cast<std::size_t>(image.accounts.RecordsRead()));
  for (long n = 1; n <= image.accounts.RecordsRead(); ++n)
    out.accounts.push_back(AccountRecord::Decode(image.accounts.Record(n)));
  out.journal.clear();
  out.journal.reserve(static_cast<std::size_t>(image.journal.RecordsRead()));
  for (long n = 1; n <= image.journal.RecordsRead(); ++n)
    out.journal.push_back(JournalRecord::Decode(image.journal.Record(n)));
  return true;
}

}  // namespace tallymore
