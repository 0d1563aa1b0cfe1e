#include "export/ExportWriters.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "books/ExportRules.h"
#include "storage/FileNumber.h"

namespace tallymore {

namespace {

// Copies `text` to `to`; returns the end of the copy.
char* Copy(std::string_view text, char* to) {
  std::memcpy(to, text.data(), text.size());
  return to + text.size();
}

// The most bytes a transaction number takes.
constexpr std::size_t kNumberBytes = 12;

char* Number(long number, char* to) { return std::to_chars(to, to + kNumberBytes, number).ptr; }

// Whether a figure of the plan is "0.00".
bool IsZero(std::string_view figure) {
  return figure.size() == 4 && figure[0] == '0' && figure[2] == '0' && figure[3] == '0';
}

// Characters a UTF-8 text shows as (continuation bytes do not count).
std::size_t Width(std::string_view utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// Posting lines with the amounts right-aligned in one column after the widest account name.
// Each account's line begins the same way, with the indent, the name and the blanks that
// bring it to the amount column: laid out once, copied for every posting.
class Postings {
 public:
  Postings(const ExportPlan& plan, std::string_view indent, const std::string& currency)
      : plan_(plan), tail_(" " + currency + "\n") {
    std::size_t nameWidth = 0;
    for (const ExportAccount& a : plan.accounts) nameWidth = std::max(nameWidth, Width(a.name));
    starts_.reserve(plan.accounts.size() + 1);
    for (const ExportAccount& a : plan.accounts) {
      starts_.push_back(heads_.size());
      heads_ += indent;
      heads_ += a.name;
      heads_.append(nameWidth - Width(a.name) + 2, ' ');
      longestHead_ = std::max(longestHead_, heads_.size() - starts_.back());
    }
    starts_.push_back(heads_.size());
    // An amount and its negation differ by the minus alone (halves round away from zero),
    // and a zero has none.
    for (const ExportTransaction& t : plan.transactions) {
      const bool minusAdded = t.cents[0] != '-' && !IsZero(t.cents);
      amountWidth_ = std::max(amountWidth_, t.cents.size() + (minusAdded ? 1 : 0));
    }
  }

  // The most bytes a posting line takes.
  std::size_t MostLineBytes() const { return longestHead_ + amountWidth_ + tail_.size(); }

  // Writes the posting line to the account of `index` with the transaction's amount, or with
  // `negated` its negation, at `to`; returns the line's end.
  char* Line(long index, const ExportTransaction& t, bool negated, char* to) const {
    const auto position = static_cast<std::size_t>(plan_.positions[ExportPlan::Slot(index)]);
    to = Copy(std::string_view(heads_).substr(starts_[position],
                                              starts_[position + 1] - starts_[position]),
              to);
    // The negation's figure is the amount's with its minus taken off or put on (the plan's
    // figures for these formats are all digits with a point).
    std::string_view figure = t.cents;
    bool minus = false;
    if (negated) {
      if (figure[0] == '-') {
        figure.remove_prefix(1);
      } else {
        minus = !IsZero(figure);
      }
    }
    const std::size_t blanks = amountWidth_ - figure.size() - (minus ? 1 : 0);
    std::memset(to, ' ', blanks);
    to += blanks;
    if (minus) *to++ = '-';
    to = Copy(figure, to);
    return Copy(tail_, to);
  }

 private:
  const ExportPlan& plan_;
  std::string tail_;                 // after the amount: the currency and the line end
  std::string heads_;                // each account's line up to the amount column
  std::vector<std::size_t> starts_;  // where each account's head starts in heads_, in the
                                     // plan's order, and the end of the last
  std::size_t longestHead_ = 0;
  std::size_t amountWidth_ = 0;
};

std::string Heading(const ExportPlan& plan, const char* comment) {
  std::string out;
  if (!plan.companyName.empty()) out += std::string(comment) + " " + plan.companyName + "\n";
  const std::size_t count = plan.transactions.size();
  out += std::string(comment) + " Ledger file " + FileNameOf(plan.fileNumber) + ": " +
         std::to_string(count) + (count == 1 ? " transaction" : " transactions") +
         " in transaction-number order, amounts rounded to cents.\n";
  return out;
}

void WriteHledger(const ExportPlan& plan, const ExportOptions& options, ExportOutput& out) {
  const Postings postings(plan, "    ", options.currency);
  out.Put(Heading(plan, ";"));
  out.Put("\ncommodity " + options.currency + "\n    format 1000.00 " + options.currency + "\n\n");
  for (const ExportAccount& a : plan.accounts) {
    char* to = out.Room(a.name.size() + 9);
    to = Copy("account ", to);
    to = Copy(a.name, to);
    *to++ = '\n';
    out.Wrote(to);
  }
  for (const ExportTransaction& t : plan.transactions) {
    // A blank line, the date, the number in parentheses, a blank, the description, a new
    // line, and the two postings.
    char* to = out.Room(kIsoDateWidth + kNumberBytes + 6 + t.description.size() +
                        2 * postings.MostLineBytes());
    *to++ = '\n';
    to = Copy(t.Date(), to);
    to = Copy(" (", to);
    to = Number(t.number, to);
    *to++ = ')';
    if (!t.description.empty()) {
      *to++ = ' ';
      to = Copy(t.description, to);
    }
    *to++ = '\n';
    to = postings.Line(t.debit, t, false, to);
    to = postings.Line(t.credit, t, true, to);
    out.Wrote(to);
  }
}

void WriteBeancount(const ExportPlan& plan, const ExportOptions& options, ExportOutput& out) {
  const Postings postings(plan, "  ", options.currency);
  out.Put(Heading(plan, ";"));
  if (!plan.companyName.empty())
    out.Put("option \"title\" \"" + QuotedString(plan.companyName) + "\"\n");
  out.Put("option \"operating_currency\" \"" + options.currency + "\"\n\n");
  for (const ExportAccount& a : plan.accounts)
    out.Put(plan.firstDate + " open " + a.name + " " + options.currency + "\n");
  for (const ExportTransaction& t : plan.transactions) {
    // The date line with the quoted description, the number line and the two postings.
    const std::string description = QuotedString(t.description);
    char* to = out.Room(kIsoDateWidth + kNumberBytes + 24 + description.size() +
                        2 * postings.MostLineBytes());
    *to++ = '\n';
    to = Copy(t.Date(), to);
    to = Copy(" * \"", to);
    to = Copy(description, to);
    to = Copy("\"\n  number: \"", to);
    to = Number(t.number, to);
    to = Copy("\"\n", to);
    to = postings.Line(t.debit, t, false, to);
    to = postings.Line(t.credit, t, true, to);
    out.Wrote(to);
  }
}

void WriteCsv(const ExportPlan& plan, ExportOutput& out) {
  out.Put(
      "transaction,date,description,amount text,amount,debit account,debit account name,"
      "credit account,credit account name\r\n");
  for (const ExportTransaction& t : plan.transactions) {
    const std::string fields[] = {
        std::to_string(t.number),
        InertCell(TrimmedText(t.Stored(&JournalRecord::date))),
        InertCell(TrimmedText(t.Stored(&JournalRecord::description))),
        InertCell(TrimmedText(t.Stored(&JournalRecord::amount))),
        std::string(t.cents),
        InertCell(TrimmedText(t.Stored(&JournalRecord::debitAccount))),
        InertCell(plan.AccountOf(t.debit).name),
        InertCell(TrimmedText(t.Stored(&JournalRecord::creditAccount))),
        InertCell(plan.AccountOf(t.credit).name),
    };
    for (std::size_t i = 0; i < std::size(fields); ++i) {
      if (i > 0) out.Put(",");
      out.Put(CsvField(fields[i]));
    }
    out.Put("\r\n");
  }
}

}  // namespace

void WriteExport(const ExportPlan& plan, const ExportOptions& options,
                 const ExportOutput::Sink& sink) {
  ExportOutput out(sink);
  switch (options.format) {
    case ExportFormat::Hledger:
      WriteHledger(plan, options, out);
      break;
    case ExportFormat::Beancount:
      WriteBeancount(plan, options, out);
      break;
    case ExportFormat::Csv:
      WriteCsv(plan, out);
      break;
  }
  out.Finish();
}

}  // namespace tallymore
