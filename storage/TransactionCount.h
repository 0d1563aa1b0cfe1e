// How many transactions the company record counts, and which transaction journal entry goes
// on after. The company record counts the stored transactions in lastTransactionNumber, but
// the count can be behind the journal (an entry cut off between its journal write and its
// company write, a company file emptied or damaged) or be no count at all, and entry must
// never write over a stored transaction. So entry goes on after the larger of the count and
// the journal's whole records; `tallymore check` reports a count that disagrees by the same
// rule.
#pragma once

#include <optional>

#include "storage/Records.h"

namespace tallymore {

// The count the company record holds when it is one its four characters can: a whole number
// from 0 to kMostTransactions (storage/Records.h). Nothing for anything else (-1, 0.5, a
// number past the most, bytes that are no number).
std::optional<long> CountedTransactions(const CompanyRecord& company);

// The transaction journal entry goes on after: the larger of the count (0 when it is none)
// and the journal's whole records.
long LastStoredTransaction(std::optional<long> counted, long wholeRecords);

}  // namespace tallymore
