/*
 * Pins the byte layout of the journal, account and company records, and the fixed-width text rule
 * their fields rest on. Texts are encoded and compared byte for byte with a hand-written 128-byte
 * image, or encoded and decoded again to show what a reader gets back. Blanks fill a field up to
 * its width, while zeros fill the record after its last field, so the two paddings must not be
 * mixed up in an expected value. The tests share no state and touch no files.
 */
#include "storage/Records.h"

#include <gtest/gtest.h>

#include <string>

namespace tallymore {
namespace {

// Built from the iterator range, so zero bytes are kept and a comparison covers the whole record,
// not just the text before the first zero.
std::string Text(const RecordBytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The expected record: the field bytes, then zeros up to 128.
std::string Padded(const std::string& fields) {
  // The fields must not exceed kRecordSize: the subtraction is unsigned and would wrap to a huge
  // count.
  return fields + std::string(kRecordSize - fields.size(), '\0');
}

TEST(RecordsTest, StoreFieldJustifiesFillsAndCuts) {
  // Text is stored from the left and cut on the right, and a leading blank counts as a character:
  // " 1000" in width 4 keeps the blank and three digits, " 100".
  struct Case {
    std::string text;
    std::size_t width;
    std::string stored;
  } cases[] = {
      {"RENT", 20, "RENT                "},
      {"OFFICE SUPPLIES FOR MAY", 20, "OFFICE SUPPLIES FOR "},
      {"7", 2, "7 "},
      {"", 3, "   "},
      {"ABCD", 4, "ABCD"},
      {" 7", 4, " 7  "},
      {" 1000", 4, " 100"},
  };
  for (const Case& c : cases) EXPECT_EQ(StoreField(c.text, c.width), c.stored) << c.text;
}

TEST(RecordsTest, EncodePlacesEveryFieldAndZeroesTheRest) {
  JournalRecord journal{"01/15/24", "RENT", "1200.00", "50", "1"};
  // The widths are 8, 20, 10, 2 and 2, so the fields end at byte 42 and 86 zeros follow.
  EXPECT_EQ(Text(journal.Encode()), Padded("01/15/24"
                                           "RENT                "
                                           "1200.00   "
                                           "50"
                                           "1 "));
  AccountRecord account{"7", "CASH IN BANK", "A"};
  EXPECT_EQ(Text(account.Encode()), Padded("7 "
                                           "CASH IN BANK        "
                                           "A"));
  CompanyRecord company{"ACME HARDWARE", " 7"};
  EXPECT_EQ(Text(company.Encode()), Padded("ACME HARDWARE                           "
                                           " 7  "));
}

TEST(RecordsTest, OverlongTextsAreCutWithoutSpillingIntoTheNextField) {
  // Every text here is longer than its field, so a missing cut would shift all the fields after
  // it.
  JournalRecord journal{"2024-01-15", "OFFICE SUPPLIES FOR MAY", "123456789012", "123", "456"};
  EXPECT_EQ(Text(journal.Encode()), Padded("2024-01-"
                                           "OFFICE SUPPLIES FOR "
                                           "1234567890"
                                           "12"
                                           "45"));
  AccountRecord account{"ABC", "A NAME OF TWENTY-FIVE CHS", "EX"};
  EXPECT_EQ(Text(account.Encode()), Padded("AB"
                                           "A NAME OF TWENTY-FIV"
                                           "E"));
  CompanyRecord company{std::string(45, 'X'), " 1000"};
  EXPECT_EQ(Text(company.Encode()), Padded(std::string(40, 'X') + " 100"));
}

// Decoding does not trim: an account stored as "7" comes back as "7 ", which a caller must allow
// for when comparing.
TEST(RecordsTest, DecodeGivesFullWidthFieldsAsStored) {
  JournalRecord journal =
      JournalRecord::Decode(JournalRecord{"1/2", "RENT", "5", "7", "8"}.Encode());
  EXPECT_EQ(journal.date, "1/2     ");
  EXPECT_EQ(journal.description, "RENT                ");
  EXPECT_EQ(journal.amount, "5         ");
  EXPECT_EQ(journal.debitAccount, "7 ");
  EXPECT_EQ(journal.creditAccount, "8 ");

  CompanyRecord company = CompanyRecord::Decode(CompanyRecord{"ACME", " 7"}.Encode());
  EXPECT_EQ(company.companyName, "ACME" + std::string(36, ' '));
  EXPECT_EQ(company.lastTransactionNumber, " 7  ");

  // Bytes above 127 (box-drawing and accented letters of the PC character set) pass
  // through unchanged.
  const std::string eightBit = "\xB3\x82T\xE9";
  AccountRecord account = AccountRecord::Decode(AccountRecord{"\x9C", eightBit, "E"}.Encode());
  EXPECT_EQ(account.accountNumber, "\x9C ");
  // Four bytes of name leave 16 blanks in the field of 20.
  EXPECT_EQ(account.accountName, eightBit + std::string(16, ' '));
  EXPECT_EQ(account.accountType, "E");
}

// Zeros are not turned into blanks or an empty text; each field keeps its full width in NULs.
TEST(RecordsTest, ZeroRecordDecodesToNulTexts) {
  const RecordBytes zeros{};
  JournalRecord journal = JournalRecord::Decode(zeros);
  EXPECT_EQ(journal.date, std::string(8, '\0'));
  EXPECT_EQ(journal.description, std::string(20, '\0'));
  EXPECT_EQ(journal.amount, std::string(10, '\0'));
  EXPECT_EQ(journal.creditAccount, std::string(2, '\0'));
  AccountRecord account = AccountRecord::Decode(zeros);
  EXPECT_EQ(account.accountType, std::string(1, '\0'));
  CompanyRecord company = CompanyRecord::Decode(zeros);
  EXPECT_EQ(company.companyName, std::string(40, '\0'));
  EXPECT_EQ(company.lastTransactionNumber, std::string(4, '\0'));
  // Encoding the NUL texts again gives the zero record back.
  EXPECT_EQ(journal.Encode(), zeros);
  // The NUL texts already fill their fields, so no blank is added.
  EXPECT_EQ(company.Encode(), zeros);
}

TEST(RecordsTest, DecodeIgnoresReservedBytes) {
  RecordBytes bytes = CompanyRecord{"ACME", " 42"}.Encode();
  // The company fields take 40 + 4 bytes, so 44 is the first byte after them.
  for (std::size_t i = 44; i < kRecordSize; ++i) bytes[i] = 0xFF;
  CompanyRecord company = CompanyRecord::Decode(bytes);
  EXPECT_EQ(company.lastTransactionNumber, " 42 ");
  // Encoding writes zeros after the fields again, so the 0xFF bytes do not survive a decode and
  // encode. The extra parentheses keep the comma within the braces from splitting the macro's
  // arguments.
  EXPECT_EQ(company.Encode(), (CompanyRecord{"ACME", " 42"}.Encode()));
}

}  // namespace
}  // namespace tallymore
