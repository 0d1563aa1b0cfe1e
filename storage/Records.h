// The three 128-byte records of the ledger files, as plain structures of fixed-width texts,
// and the store rule that puts a text into a field. Each record kind has one table of its
// fields (member, name, offset, width): encoding, decoding, the ledger files' read path and
// the history listing all go by it, so the layout is written down once.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tallymore {

inline constexpr std::size_t kRecordSize = 128;
using RecordBytes = std::array<unsigned char, kRecordSize>;

// The store rule: left-justified, blank-filled, cut to `width`.
std::string StoreField(std::string_view text, std::size_t width);

// One field of a record kind: the member that holds it, the name people know it by (the
// history listing shows it), and the bytes it occupies.
template <typename Record>
struct RecordField {
  std::string Record::*member;
  const char* name;
  std::size_t offset;
  std::size_t width;
};

// Encode applies the store rule to every field (fields may hold texts of any length) and
// writes the reserved bytes as zeros. Decode gives every field at its full width.
struct JournalRecord {
  static constexpr std::size_t kDateWidth = 8, kDescriptionWidth = 20, kAmountWidth = 10,
                               kAccountWidth = 2;
  std::string date, description, amount, debitAccount, creditAccount;

  RecordBytes Encode() const;
  static JournalRecord Decode(const RecordBytes& bytes);
};

struct AccountRecord {
  static constexpr std::size_t kNumberWidth = 2, kNameWidth = 20, kTypeWidth = 1;
  std::string accountNumber, accountName, accountType;

  RecordBytes Encode() const;
  static AccountRecord Decode(const RecordBytes& bytes);
};

struct CompanyRecord {
  static constexpr std::size_t kNameWidth = 40, kLastWidth = 4;
  std::string companyName, lastTransactionNumber;

  RecordBytes Encode() const;
  static CompanyRecord Decode(const RecordBytes& bytes);
};

// The limits of a ledger. Every other limit of the program is one of these or derived from
// them, so each is named here once, beside the layout that sets it.
//
// The most transactions a journal holds: the largest count lastTransactionNumber can hold, a
// number whose printed form (a blank for the sign, then its digits) fits the field's four
// characters. At it journal entry refuses further transactions.
inline constexpr long kMostTransactions = [] {
  long most = 0;
  for (std::size_t digit = 1; digit < CompanyRecord::kLastWidth; ++digit) most = most * 10 + 9;
  return most;
}();
// The last journal record the journal's readers (the listing, the activity report, the
// posting pass and the tools that read as they do) read, one past the most a journal holds:
// each reads from its first record up to the first record not present or this one.
inline constexpr long kLastTransactionRead = kMostTransactions + 1;
// The most accounts a chart holds, at sequence numbers 1 up to it: the accounts the cycle
// start loads and the options list, find and report on. No account is ever written beyond it.
inline constexpr long kMostAccounts = 100;
// Of the company file only record 1 is used.
inline constexpr long kCompanyRecordsUsed = 1;

// The layouts. The bytes after the last field of each are reserved: written as zeros and
// never read.
inline constexpr RecordField<JournalRecord> kJournalFields[] = {
    {&JournalRecord::date, "date", 0, JournalRecord::kDateWidth},
    {&JournalRecord::description, "description", 8, JournalRecord::kDescriptionWidth},
    {&JournalRecord::amount, "amount", 28, JournalRecord::kAmountWidth},
    {&JournalRecord::debitAccount, "debit account", 38, JournalRecord::kAccountWidth},
    {&JournalRecord::creditAccount, "credit account", 40, JournalRecord::kAccountWidth},
};
inline constexpr RecordField<AccountRecord> kAccountFields[] = {
    {&AccountRecord::accountNumber, "account number", 0, AccountRecord::kNumberWidth},
    {&AccountRecord::accountName, "account name", 2, AccountRecord::kNameWidth},
    {&AccountRecord::accountType, "account type", 22, AccountRecord::kTypeWidth},
};
inline constexpr RecordField<CompanyRecord> kCompanyFields[] = {
    {&CompanyRecord::companyName, "company name", 0, CompanyRecord::kNameWidth},
    {&CompanyRecord::lastTransactionNumber, "last transaction", 40, CompanyRecord::kLastWidth},
};

// The field of a table that a member holds (at compile time: a member in no field of the
// table does not compile).
template <typename Record, std::size_t N>
consteval RecordField<Record> FieldOf(const RecordField<Record> (&fields)[N],
                                      std::string Record::*member) {
  for (const RecordField<Record>& field : fields) {
    if (field.member == member) return field;
  }
  throw "a member that is in no field of the table";
}

// The text `field` holds in the bytes of a whole record, at its full width (what Decode gives
// its member), as a view of those bytes.
template <typename Record>
constexpr std::string_view FieldText(std::string_view record, const RecordField<Record>& field) {
  return record.substr(field.offset, field.width);
}

// The first byte after the last field: where the reserved bytes begin.
template <typename Record, std::size_t N>
constexpr std::size_t FieldsEnd(const RecordField<Record> (&fields)[N]) {
  return fields[N - 1].offset + fields[N - 1].width;
}

// Each field begins where the one before it ends, from byte 0, within the 128 bytes.
template <typename Record, std::size_t N>
constexpr bool FollowEachOther(const RecordField<Record> (&fields)[N]) {
  std::size_t next = 0;
  for (const RecordField<Record>& field : fields) {
    if (field.offset != next || field.width == 0) return false;
    next += field.width;
  }
  return next <= kRecordSize;
}

static_assert(FollowEachOther(kJournalFields));
static_assert(FollowEachOther(kAccountFields));
static_assert(FollowEachOther(kCompanyFields));

}  // namespace tallymore
