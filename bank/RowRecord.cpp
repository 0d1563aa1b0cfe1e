/*
 * Turns a statement row into a journal record and reads stored amounts back as cents.
 * MakeRowRecord checks date, amount and accounts in that order and stops at the first failure, so
 * a refused row carries one reason. AmountText writes the amount into the record, and StoredCents
 * is its counterpart for reading the journal. IsoText gives the form in which dates are compared,
 * StoredDate the form in which they are stored.
 */
#include "bank/RowRecord.h"

#include <cstdio>
#include <cstdlib>

#include "bank/StoredText.h"
#include "base/AccountIndex.h"
#include "base/NumberForms.h"
#include "books/ExportRules.h"

namespace tallymore {

std::optional<std::string> StoredDate(const StatementDate& date) {
  if (date.year < 1970 || date.year > 2069 || date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > 31)
    return std::nullopt;
  char text[16];
  // The years let through span exactly a hundred, so two digits name one year: 1970 gives 70 and
  // 2069 gives 69.
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", date.month, date.day, date.year % 100);
  // The export's own reading decides: a date it reads as another day is refused too.
  if (IsoDate(text) != IsoText(date)) return std::nullopt;
  return std::string(text);
}

std::string IsoText(const StatementDate& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::string AmountText(long long cents) {
  // Negating in unsigned arithmetic is defined even for the most negative long long, where -cents
  // would overflow.
  const unsigned long long magnitude = cents < 0 ? 0ULL - static_cast<unsigned long long>(cents)
                                                 : static_cast<unsigned long long>(cents);
  char text[40];
  std::snprintf(text, sizeof text, "%s%llu.%02llu", cents < 0 ? "-" : "", magnitude / 100,
                magnitude % 100);
  return text;
}

std::optional<long long> StoredCents(std::string_view amount) {
  const double value = NumericValue(amount);
  if (!ExportableAmount(value)) return std::nullopt;
  const std::string text = CentsText(value);  // "-1234.56"
  long long cents = 0;
  // Gathering just the digits drops the point: "-1234.56" gives 123456, and the sign is put back
  // below. Working from the rounded text avoids a second rounding that could differ from the
  // reports'.
  for (char c : text) {
    if (c >= '0' && c <= '9') cents = cents * 10 + (c - '0');
  }
  return text.starts_with('-') ? -cents : cents;
}

std::optional<RowRecord> MakeRowRecord(const Chart& chart, const StatementRow& row,
                                       std::string& reason) {
  RowRecord r;
  const std::optional<std::string> date = StoredDate(row.date);
  if (!date) {
    reason =
        "the date " + IsoText(row.date) + " is not one MM/DD/YY reads back (years 1970 to 2069)";
    return std::nullopt;
  }
  const unsigned long long magnitude = row.cents < 0
                                           ? 0ULL - static_cast<unsigned long long>(row.cents)
                                           : static_cast<unsigned long long>(row.cents);
  // The limit is nine nines: 999999999 cents is "9999999.99", exactly ten characters. The sign
  // needs no room, as the absolute value is stored.
  if (magnitude > static_cast<unsigned long long>(kLargestStoredCents)) {
    reason = "the amount " + AmountText(row.cents) + " does not fit the journal's " +
             std::to_string(JournalRecord::kAmountWidth) + "-character amount field";
    return std::nullopt;
  }
  if (row.account2.empty()) {
    reason = "no rule gives the row an account2";
    return std::nullopt;
  }
  const std::optional<ChartAccount> bank = FindChartAccount(chart, row.account1);
  if (!bank) {
    reason = "account1 \"" + row.account1 + "\" is no account of the chart";
    return std::nullopt;
  }
  const std::optional<ChartAccount> other = FindChartAccount(chart, row.account2);
  if (!other) {
    reason = "account2 \"" + row.account2 + "\" is no account of the chart";
    return std::nullopt;
  }
  const StoredText text = ToStoredText(row.description);
  r.description = text.cp437;
  r.transliterated = text.changed;
  // Code page 437 has one byte per character, so the size counts characters and the cut below
  // cannot split one.
  r.cut = r.description.size() > JournalRecord::kDescriptionWidth;
  r.cents = static_cast<long long>(magnitude);
  r.isoDate = IsoText(row.date);
  // The direction survives only in the choice of sides: a row of -2500 debits account2, credits
  // account1 and stores "25.00". A zero amount goes the way of a positive one.
  const AccountRecord& debit = row.cents >= 0 ? bank->record : other->record;
  const AccountRecord& credit = row.cents >= 0 ? other->record : bank->record;
  r.record.date = *date;
  r.record.description = r.description.substr(0, JournalRecord::kDescriptionWidth);
  r.record.amount = AmountText(r.cents);
  r.record.debitAccount = debit.accountNumber;
  r.record.creditAccount = credit.accountNumber;
  // Taken from the same account numbers the record stores, so TransactionKey gives this row the
  // key its stored record will have at the next import.
  r.debitIndex = AccountIndex(debit.accountNumber);
  r.creditIndex = AccountIndex(credit.accountNumber);
  return r;
}

}  // namespace tallymore
