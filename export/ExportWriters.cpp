#include "export/ExportWriters.h"

#include <algorithm>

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
      : beancount_(beancount), currency_(currency) {
    for (const ExportAccount& a : plan.accounts) nameWidth_ = std::max(nameWidth_, Width(Name(a)));
    for (const ExportTransaction& t : plan.transactions)
      amountWidth_ =
          std::max({amountWidth_, CentsText(t.amount).size(), CentsText(-t.amount).size()});
  }

  std::string Name(const ExportAccount& a) const {
    return beancount_ ? a.beancountName : a.hledgerName;
  }

  std::string Line(const std::string& indent, const ExportAccount& account, double amount) const {
    const std::string name = Name(account);
    const std::string figure = CentsText(amount);
    return indent + name + std::string(nameWidth_ - Width(name) + 2, ' ') +
           std::string(amountWidth_ - figure.size(), ' ') + figure + " " + currency_ + "\n";
  }

 private:
  bool beancount_;
  std::string currency_;
  std::size_t nameWidth_ = 0;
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

std::string ChartName(const ExportPlan& plan, long index) {
  const ExportAccount& account = plan.AccountOf(index);
  if (!account.inChart) return TrimmedText(kNotInChart);
  return TrimmedText(account.record.accountName);
}

}  // namespace

std::string WriteHledger(const ExportPlan& plan, const ExportOptions& options) {
  const Postings postings(plan, false, options.currency);
  std::string out = Heading(plan, ";");
  out += "\ncommodity " + options.currency + "\n    format 1000.00 " + options.currency + "\n\n";
  for (const ExportAccount& a : plan.accounts) out += "account " + a.hledgerName + "\n";
  for (const ExportTransaction& t : plan.transactions) {
    out += "\n" + t.date + " (" + std::to_string(t.number) + ")";
    if (!t.description.empty()) out += " " + t.description;
    out += "\n";
    out += postings.Line("    ", plan.AccountOf(t.debit), t.amount);
    out += postings.Line("    ", plan.AccountOf(t.credit), -t.amount);
  }
  return out;
}

std::string WriteBeancount(const ExportPlan& plan, const ExportOptions& options) {
  const Postings postings(plan, true, options.currency);
  std::string out = Heading(plan, ";");
  if (!plan.companyName.empty())
    out += "option \"title\" \"" + QuotedString(plan.companyName) + "\"\n";
  out += "option \"operating_currency\" \"" + options.currency + "\"\n\n";
  for (const ExportAccount& a : plan.accounts)
    out += plan.firstDate + " open " + a.beancountName + " " + options.currency + "\n";
  for (const ExportTransaction& t : plan.transactions) {
    out += "\n" + t.date + " * \"" + QuotedString(t.description) + "\"\n";
    out += "  number: \"" + std::to_string(t.number) + "\"\n";
    out += postings.Line("  ", plan.AccountOf(t.debit), t.amount);
    out += postings.Line("  ", plan.AccountOf(t.credit), -t.amount);
  }
  return out;
}

std::string WriteCsv(const ExportPlan& plan) {
  std::string out =
      "transaction,date,description,amount text,amount,debit account,debit account name,"
      "credit account,credit account name\r\n";
  for (const ExportTransaction& t : plan.transactions) {
    const JournalRecord& r = t.record;
    const std::string fields[] = {
        std::to_string(t.number),
        InertCell(TrimmedText(r.date)),
        InertCell(TrimmedText(r.description)),
        InertCell(TrimmedText(r.amount)),
        CentsText(t.amount),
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
