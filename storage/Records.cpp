/*
 * Turns records into their 128 bytes and back by walking the field tables, so one pair of
 * templates serves all three record kinds.
 */
#include "storage/Records.h"

#include <algorithm>

namespace tallymore {

namespace {

template <typename Record, std::size_t N>
RecordBytes EncodeFields(const Record& record, const RecordField<Record> (&fields)[N]) {
  // The loop fills only the fields, so this zeroing is what sets the rest, from byte 42 on in a
  // journal record.
  RecordBytes bytes{};
  for (const RecordField<Record>& field : fields) {
    const std::string text = StoreField(record.*field.member, field.width);
    std::copy(text.begin(), text.end(), bytes.begin() + field.offset);
  }
  return bytes;
}

template <typename Record, std::size_t N>
Record DecodeFields(const RecordBytes& bytes, const RecordField<Record> (&fields)[N]) {
  Record record;
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // Assigning the view copies its bytes, padding blanks included, so the record does not depend on
  // `bytes` afterwards.
  for (const RecordField<Record>& field : fields) record.*field.member = FieldText(text, field);
  return record;
}

}  // namespace

// The result has exactly `width` characters, so EncodeFields never spills into the next field: at
// width 2, "7" becomes "7 " and "123" becomes "12".
std::string StoreField(std::string_view text, std::size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  return field;
}

RecordBytes JournalRecord::Encode() const { return EncodeFields(*this, kJournalFields); }

JournalRecord JournalRecord::Decode(const RecordBytes& bytes) {
  return DecodeFields(bytes, kJournalFields);
}

RecordBytes AccountRecord::Encode() const { return EncodeFields(*this, kAccountFields); }

AccountRecord AccountRecord::Decode(const RecordBytes& bytes) {
  return DecodeFields(bytes, kAccountFields);
}

RecordBytes CompanyRecord::Encode() const { return EncodeFields(*this, kCompanyFields); }

CompanyRecord CompanyRecord::Decode(const RecordBytes& bytes) {
  return DecodeFields(bytes, kCompanyFields);
}

}  // namespace tallymore
