// A journal record's five fields as views of its bytes, for a pass that reads every record
// and keeps none of them (the posting pass, the listings): LedgerFiles::ViewJournal points the
// views into the journal's copy, where a whole record lies, so reading one copies nothing. A
// record that is not whole there is laid out in `spare` (its bytes in the copy, zeros after
// them), and the views point there. The fields have the members' names of JournalRecord, at
// the full widths Decode gives. The views hold until the next write of the journal, the next
// Close, or the next read into the same JournalView; a JournalView is never copied, since its
// views may point into its own bytes.
#pragma once

#include <string>
#include <string_view>

#include "storage/Records.h"

namespace tallymore {

struct JournalView {
  JournalView() = default;
  JournalView(const JournalView&) = delete;
  JournalView& operator=(const JournalView&) = delete;

  // Points the views at the fields of the 128 bytes of a record.
  void PointAt(const unsigned char* record) {
    const char* bytes = reinterpret_cast<const char*>(record);
    date = Field(bytes, kDate);
    description = Field(bytes, kDescription);
    amount = Field(bytes, kAmount);
    debitAccount = Field(bytes, kDebit);
    creditAccount = Field(bytes, kCredit);
  }

  std::string_view date, description, amount, debitAccount, creditAccount;
  RecordBytes spare{};

 private:
  static constexpr RecordField<JournalRecord> kDate = FieldOf(kJournalFields, &JournalRecord::date);
  static constexpr RecordField<JournalRecord> kDescription =
      FieldOf(kJournalFields, &JournalRecord::description);
  static constexpr RecordField<JournalRecord> kAmount =
      FieldOf(kJournalFields, &JournalRecord::amount);
  static constexpr RecordField<JournalRecord> kDebit =
      FieldOf(kJournalFields, &JournalRecord::debitAccount);
  static constexpr RecordField<JournalRecord> kCredit =
      FieldOf(kJournalFields, &JournalRecord::creditAccount);

  static std::string_view Field(const char* bytes, const RecordField<JournalRecord>& field) {
    return {bytes + field.offset, field.width};
  }
};

}  // namespace tallymore
