/*
 * Loads a ledger through one LedgerImage and decodes its records into a StatementLedger. The
 * company record comes first, because its transaction count helps to settle how far the journal is
 * read.
 */
#include "bank/StatementLedger.h"

#include <algorithm>

#include "books/LedgerImage.h"
#include "storage/TransactionCount.h"

namespace tallymore {

bool ReadStatementLedger(FileOps& ops, const std::string& fileNumber, StatementLedger& out,
                         std::vector<std::string>& errors) {
  LedgerImage image;
  if (!ReadLedgerImage(fileNumber, image, errors, true, ops)) return false;
  // Reset only after the image is read, so a failed read leaves the caller's ledger as it was.
  out = StatementLedger{};
  if (image.company.RecordsRead() >= 1)
    out.company = CompanyRecord::Decode(image.company.Record(1));
  else
    out.company = CompanyRecord::Decode(RecordBytes{});
  for (long n = 1; n <= std::min(image.accounts.RecordsRead(), kMostAccounts); ++n)
    out.chart.push_back(AccountRecord::Decode(image.accounts.Record(n)));
  out.lastStored =
      LastStoredTransaction(CountedTransactions(out.company), image.journal.WholeRecords());
  // `lastStored` can exceed the records read; the journal vector is then the shorter of the two.
  const long read = std::min(out.lastStored, image.journal.RecordsRead());
  out.journal.reserve(static_cast<std::size_t>(read));
  for (long n = 1; n <= read; ++n)
    out.journal.push_back(JournalRecord::Decode(image.journal.Record(n)));
  return true;
}

}  // namespace tallymore
