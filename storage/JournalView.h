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
    date = Field<&JournalRecord::date>(bytes);
    description = Field<&JournalRecord::description>(bytes);
    amount = Field<&JournalRecord::amount>(bytes);
    debitAccount = Field<&JournalRecord::debitAccount>(bytes);
    creditAccount = Field<&JournalRecord::creditAccount>(bytes);
  }

  std::string_view date, description, amount, debitAccount, creditAccount;
  RecordBytes spare{};

 private:
  template <std::string JournalRecord::*kMember>
  static std::string_view Field(const char* bytes) {
    constexpr RecordField<JournalRecord> kField = FieldOf(kJournalFields, kMember);
    return {bytes + kField.offset, kField.width};
  }
};

}  // namespace tallymore
