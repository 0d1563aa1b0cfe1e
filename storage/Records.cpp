#include "storage/Records.h"

#include <algorithm>

namespace tallymore {

namespace {

// Field offsets inside each record; the widths come from the record types.
constexpr std::size_t kJournalDate = 0, kJournalDescription = 8, kJournalAmount = 28,
                      kJournalDebit = 38, kJournalCredit = 40;
constexpr std::size_t kAccountNumber = 0, kAccountName = 2, kAccountType = 22;
constexpr std::size_t kCompanyName = 0, kCompanyLast = 40;

void Put(RecordBytes& bytes, std::size_t offset, std::size_t width, std::string_view text) {
  const std::string field = StoreField(text, width);
  std::copy(field.begin(), field.end(), bytes.begin() + offset);
}

std::string Get(const RecordBytes& bytes, std::size_t offset, std::size_t width) {
  return std::string(bytes.begin() + offset, bytes.begin() + offset + width);
}

}  // namespace

std::string StoreField(std::string_view text, std::size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  return field;
}

RecordBytes JournalRecord::Encode() const {
  RecordBytes bytes{};
  Put(bytes, kJournalDate, kDateWidth, date);
  Put(bytes, kJournalDescription, kDescriptionWidth, description);
  Put(bytes, kJournalAmount, kAmountWidth, amount);
  Put(bytes, kJournalDebit, kAccountWidth, debitAccount);
  Put(bytes, kJournalCredit, kAccountWidth, creditAccount);
  return bytes;
}

JournalRecord JournalRecord::Decode(const RecordBytes& bytes) {
  JournalRecord record;
  record.date = Get(bytes, kJournalDate, kDateWidth);
  record.description = Get(bytes, kJournalDescription, kDescriptionWidth);
  record.amount = Get(bytes, kJournalAmount, kAmountWidth);
  record.debitAccount = Get(bytes, kJournalDebit, kAccountWidth);
  record.creditAccount = Get(bytes, kJournalCredit, kAccountWidth);
  return record;
}

RecordBytes AccountRecord::Encode() const {
  RecordBytes bytes{};
  Put(bytes, kAccountNumber, kNumberWidth, accountNumber);
  Put(bytes, kAccountName, kNameWidth, accountName);
  Put(bytes, kAccountType, kTypeWidth, accountType);
  return bytes;
}

AccountRecord AccountRecord::Decode(const RecordBytes& bytes) {
  AccountRecord record;
  record.accountNumber = Get(bytes, kAccountNumber, kNumberWidth);
  record.accountName = Get(bytes, kAccountName, kNameWidth);
  record.accountType = Get(bytes, kAccountType, kTypeWidth);
  return record;
}

RecordBytes CompanyRecord::Encode() const {
  RecordBytes bytes{};
  Put(bytes, kCompanyName, kNameWidth, companyName);
  Put(bytes, kCompanyLast, kLastWidth, lastTransactionNumber);
  return bytes;
}

CompanyRecord CompanyRecord::Decode(const RecordBytes& bytes) {
  CompanyRecord record;
  record.companyName = Get(bytes, kCompanyName, kNameWidth);
  record.lastTransactionNumber = Get(bytes, kCompanyLast, kLastWidth);
  return record;
}

}  // namespace tallymore
