// The three 128-byte records of the ledger files, as plain structures of fixed-width texts,
// and the store rule that puts a text into a field.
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

}  // namespace tallymore
