#include "export/ExportWriters.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "base/AccountIndex.h"
#include "books/ExportRules.h"
#include "storage/FileNumber.h"

namespace tallymore {

namespace {

// Characters a UTF-8 text shows as (continuation bytes do not count).
std::size_t Width(const std::string& utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// Posting lines with the amounts right-aligned in one column after the widest account name.
class Postings {
 public:
  Postings(const ExportPlan& plan, bool beancount, const std::string& currency)
      : beancount_(beancount), currency_(currency), accounts_(plan.accounts.data()) {
    widths_.reserve(plan.accounts.size());
    for (const ExportAccount& a : plan.accounts) {
      widths_.push_back(Width(Name(a)));
      nameWidth_ = std::max(nameWidth_, widths_.back());
      nameBytes_ = std::max(nameBytes_, Name(a).size());
    }
    // An amount and its negation differ by the minus alone (halves round away from zero),
    // and a zero has none.
    for (const ExportTransaction& t : plan.transactions) {
      const std::string& figure = t.cents;
      const bool minusAdded = figure[0] != '-' && figure != "0.00";
      amountWidth_ = std::max(amountWidth_, figure.size() + (minusAdded ? 1 : 0));
    }
  }

  const std::string& Name(const ExportAccount& a) const {
    return beancount_ ? a.beancountName : a.hledgerName;
  }

  // The most bytes a posting line with this indent takes.
  std::size_t MostLineBytes(std::string_view indent) const {
    return indent.size() + nameBytes_ + nameWidth_ + 2 + amountWidth_ + 2 + currency_.size();
  }

  // Appends the posting line of the transaction's amount, or with `negated` of its negation,
  // to `out`; `account` is one of the plan's accounts.
  void Line(std::string_view indent, const ExportAccount& account, const ExportTransaction& t,
            bool negated, std::string& out) const {
    const std::string& name = Name(account);
    // The negation's figure is the amount's with its minus taken off or put on, but for the
    // exponent form of an amount too large for every tool, which is laid out again.
    std::string_view figure = t.cents;
    std::string laidOut;
    bool minus = false;
    if (negated) {
      if (figure[0] == '%') {
        laidOut = CentsText(-t.amount);
        figure = laidOut;
      } else if (figure[0] == '-') {
        figure.remove_prefix(1);
      } else {
        minus = figure != "0.00";
      }
    }
    const std::size_t width = widths_[static_cast<std::size_t>(&account - accounts_)];
    out += indent;
    out += name;
    out.append(nameWidth_ - width + 2 + amountWidth_ - figure.size() - (minus ? 1 : 0), ' ');
    if (minus) out += '-';
    out += figure;
    out += ' ';
    out += currency_;
    out += '\n';
  }

 private:
  bool beancount_;
  std::string currency_;
  const ExportAccount* accounts_;    // the plan's
  std::vector<std::size_t> widths_;  // of each account's name, in the plan's order
  std::size_t nameWidth_ = 0;
  std::size_t nameBytes_ = 0;  // of the longest name
  std::size_t amountWidth_ = 0;
};

// Room for the whole text reserved at once, so that it is written where it stays instead of
// being copied as it grows (the pages a copy leaves behind are page faults for nothing): a
// bound on what the heading, the accounts and the transactions take, with `perTransaction`
// bytes besides its description (written `descriptionTimes` bytes a byte at most) and its two
// posting lines.
void ReserveText(const ExportPlan& plan, const Postings& postings, std::string_view indent,
                 std::size_t perTransaction, std::size_t descriptionTimes,
                 const std::string& currency, std::string& out) {
  std::size_t bytes = out.size() + 256 + 2 * plan.companyName.size() + 2 * currency.size();
  for (const ExportAccount& a : plan.accounts) {
    bytes += 64 + plan.firstDate.size() + postings.Name(a).size() + currency.size();
  }
  for (const ExportTransaction& t : plan.transactions) {
    bytes += descriptionTimes * t.description.size();
  }
  bytes += plan.transactions.size() * (perTransaction + 2 * postings.MostLineBytes(indent));
  out.reserve(bytes);
}

std::string Heading(const ExportPlan& plan, const char* comment) {
  std::string out;
  if (!plan.companyName.empty()) out += std::string(comment) + " " + plan.companyName + "\n";
  const std::size_t count = plan.transactions.size();
  out += std::string(comment) + " Ledger file " + FileNameOf(plan.fileNumber) + ": " +
         std::to_string(count) + (count == 1 ? " transaction" : " transactions") +
         " in transaction-number order, amounts rounded to cents.\n";
  return out;
}

std::string ChartName(const ExportPlan& plan, long index) {
  const ExportAccount& account = plan.AccountOf(index);
  if (!account.inChart) return TrimmedText(kNotInChart);
  return TrimmedText(account.record.accountName);
}

}  // namespace

std::string WriteHledger(const ExportPlan& plan, const ExportOptions& options) {
  const Postings postings(plan, false, options.currency);
  std::string out = Heading(plan, ";");
  // A blank line, the date, the number in parentheses, a blank, the description, a new line.
  ReserveText(plan, postings, "    ", 40, 1, options.currency, out);
  out += "\ncommodity " + options.currency + "\n    format 1000.00 " + options.currency + "\n\n";
  for (const ExportAccount& a : plan.accounts) out += "account " + a.hledgerName + "\n";
  for (const ExportTransaction& t : plan.transactions) {
    out += '\n';
    out += t.date;
    out += " (";
    out += std::to_string(t.number);
    out += ')';
    if (!t.description.empty()) {
      out += ' ';
      out += t.description;
    }
    out += '\n';
    postings.Line("    ", plan.AccountOf(t.debit), t, false, out);
    postings.Line("    ", plan.AccountOf(t.credit), t, true, out);
  }
  return out;
}

std::string WriteBeancount(const ExportPlan& plan, const ExportOptions& options) {
  const Postings postings(plan, true, options.currency);
  std::string out = Heading(plan, ";");
  // The date line with the quoted description, then the number line.
  ReserveText(plan, postings, "  ", 56, 2, options.currency, out);
  if (!plan.companyName.empty())
    out += "option \"title\" \"" + QuotedString(plan.companyName) + "\"\n";
  out += "option \"operating_currency\" \"" + options.currency + "\"\n\n";
  for (const ExportAccount& a : plan.accounts)
    out += plan.firstDate + " open " + a.beancountName + " " + options.currency + "\n";
  for (const ExportTransaction& t : plan.transactions) {
    out += "\n" + t.date + " * \"" + QuotedString(t.description) + "\"\n";
    out += "  number: \"" + std::to_string(t.number) + "\"\n";
    postings.Line("  ", plan.AccountOf(t.debit), t, false, out);
    postings.Line("  ", plan.AccountOf(t.credit), t, true, out);
  }
  return out;
}

std::string WriteCsv(const ExportPlan& plan) {
  std::string out =
      "transaction,date,description,amount text,amount,debit account,debit account name,"
      "credit account,credit account name\r\n";
  for (const ExportTransaction& t : plan.transactions) {
    const JournalRecord& r = *t.record;
    const std::string fields[] = {
        std::to_string(t.number),
        InertCell(TrimmedText(r.date)),
        InertCell(TrimmedText(r.description)),
        InertCell(TrimmedText(r.amount)),
        t.cents,
        InertCell(TrimmedText(r.debitAccount)),
        InertCell(ChartName(plan, t.debit)),
        InertCell(TrimmedText(r.creditAccount)),
        InertCell(ChartName(plan, t.credit)),
    };
    for (std::size_t i = 0; i < std::size(fields); ++i) {
      if (i > 0) out += ',';
      out += CsvField(fields[i]);
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace tallymore
