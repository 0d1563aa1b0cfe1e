/*
 * Turns a ledger image into the headings, categories and cent figures of one of four graphs, and
 * answers the smaller questions a graph request raises. BuildGraph reads the journal and the chart
 * once, finds the first and last dated month, and then has FiguresOf post a cut-down ledger for
 * each point in time. That ledger holds just the records a month test keeps, so the statement code
 * works out the figures and no sums are kept here from one month to the next. Records without a
 * usable date stay out of the figures and are told of in the graph's note.
 */
#include "graphs/GraphModel.h"

#include <algorithm>
#include <map>

#include "base/AccountIndex.h"
#include "base/NumberForms.h"
#include "books/ExportRules.h"
#include "books/LedgerImageOps.h"
#include "options/reports/StatementFigures.h"
#include "session/AccountTable.h"
#include "storage/LedgerFiles.h"
#include "storage/Records.h"

namespace tallymore {

namespace {

constexpr const char* kMonthNames[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                       "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr const char* kValueAxis = "AMOUNT (DOLLARS)";
// Accounts past this many are summed into one OTHER bar, so the expense graph has at most eleven
// bars.
constexpr std::size_t kExpenseBars = 10;

// A figure in whole cents, rounded as the reports' pictures round it.
long long CentsOf(double figure) {
  // Works on the text so that the rounding is done in one place. The sign is taken off first, as a
  // figure such as -0.50 would lose it when its whole part is read as 0. So -12.34 gives 12 * 100
  // + 34 = 1234, then -1234. The parse relies on digits on both sides of the point, two of them
  // after it.
  const std::string text = CentsText(figure);
  const bool negative = text[0] == '-';
  const std::size_t dot = text.find('.');
  const std::string whole = text.substr(negative ? 1 : 0, dot - (negative ? 1 : 0));
  const long long cents = std::stoll(whole) * 100 + std::stoll(text.substr(dot + 1));
  return negative ? -cents : cents;
}

// A month as a count of months: year * 12 + month - 1.
using Month = long;

// Empty for a date IsoDate refuses. 1985-03-12 gives 1985 * 12 + 3 - 1 = 23822; taking 1 off keeps
// December in its own year when the count is divided by 12 again.
std::optional<Month> MonthOf(std::string_view storedDate) {
  const std::optional<std::string> iso = IsoDate(storedDate);
  if (!iso) return std::nullopt;
  return std::stol(iso->substr(0, 4)) * 12 + std::stol(iso->substr(5, 2)) - 1;
}

// The inverse of MonthOf: 23822 % 12 is 2, which is MAR, and 23822 / 12 is 1985. The month must
// not be negative, or the index would fall outside the names.
std::string MonthLabel(Month month) {
  return std::string(kMonthNames[month % 12]) + " " + std::to_string(month / 12);
}

// The ledger as the posting pass reads it: its journal records in order, each with its
// month, and its chart.
struct Journal {
  std::vector<RecordBytes> records;
  // Runs parallel to records: months[i] belongs to records[i], and is empty when the date is
  // unusable.
  std::vector<std::optional<Month>> months;
  std::vector<AccountRecord> accounts;  // records 1 up, to the first not present
  std::string company;
  long undated = 0;
  double undatedAmount = 0;
};

// Both loops stop at the first record that can't be read, so anything behind such a gap is not
// seen. Account record n therefore lands at accounts[n - 1], which BuildGraph counts on.
Journal ReadJournal(const LedgerImage& image) {
  Journal journal;
  LedgerImageOps ops(image);
  LedgerFiles files(ops);
  files.Open(image.fileNumber);
  JournalRecord record;
  for (long t = 1; t <= kLastTransactionRead; ++t) {
    if (!files.ReadJournal(t, record)) break;
    journal.records.push_back(record.Encode());
    journal.months.push_back(MonthOf(record.date));
    if (!journal.months.back()) {
      ++journal.undated;
      journal.undatedAmount += NumericValue(record.amount);
    }
  }
  AccountRecord account;
  for (long n = 1; n <= kMostAccounts; ++n) {
    if (!files.ReadAccount(n, account)) break;
    journal.accounts.push_back(account);
  }
  CompanyRecord company;
  if (files.ReadCompany(company)) journal.company = TrimmedText(company.companyName);
  files.Close();
  return journal;
}

// The statements' figures of the ledger with only the journal records `keep` takes.
template <typename Keep>
void FiguresOf(const LedgerImage& image, const Journal& journal, Keep keep,
               IncomeStatementFigures& income, BalanceSheetTotals& sheet,
               std::vector<std::pair<std::string, double>>* sheetFigures = nullptr) {
  // The ledger's files but the journal's bytes, which are only the kept records.
  LedgerImage part{image.fileNumber, {}, image.accounts, image.company};
  // The journal of the part starts out empty and takes over only the file and name; the bytes
  // follow below, and the image passed in is left unchanged.
  part.journal.file = image.journal.file;
  part.journal.name = image.journal.name;
  part.journal.bytes.reserve(journal.records.size() * kRecordSize);
  for (std::size_t i = 0; i < journal.records.size(); ++i) {
    // Kept records are packed end to end in their old order. If records 1, 3 and 4 are kept, they
    // become records 1, 2 and 3 of the part.
    if (!keep(journal.months[i])) continue;
    part.journal.bytes.append(reinterpret_cast<const char*>(journal.records[i].data()),
                              kRecordSize);
  }
  // Size and existence are set by hand because these bytes were put together in memory; the size
  // must be taken after the last append.
  part.journal.size = static_cast<off_t>(part.journal.bytes.size());
  part.journal.exists = true;
  LedgerImageOps ops(part);
  LedgerFiles files(ops);
  files.Open(part.fileNumber);
  income = PostIncomeStatement(files);
  // The balance sheet is worked out from the income figures, so this must follow the posting
  // above.
  sheet = BalanceSheetTotalsOf(files, income);
  if (sheetFigures != nullptr) {
    // Each asset and liability account's figure, by the account's number and name.
    for (const SheetSection* section : {&kAssetsSection, &kLiabilitiesSection}) {
      ForEachSectionAccount(
          files, income.totals, *section, [&](const AccountRecord& account, double figure) {
            sheetFigures->emplace_back(
                TrimmedText(account.accountNumber) + " " + TrimmedText(account.accountName),
                figure);
          });
    }
  }
  files.Close();
}

// Fills in what the four graphs share and leaves categories and series to the caller. The note
// covers the whole journal, whichever months or accounts the graph shows.
GraphData Framed(const LedgerImage& image, const Journal& journal, const GraphRequest& request,
                 const char* title, const char* categoryAxis) {
  GraphData graph;
  graph.kind = GraphKindName(request.kind);
  graph.title = title;
  if (!journal.company.empty()) graph.headings.push_back(journal.company);
  graph.headings.push_back("LEDGER " + TrimmedText(image.fileNumber));
  graph.headings.push_back(TrimmedText(request.date));
  graph.categoryAxis = categoryAxis;
  graph.valueAxis = kValueAxis;
  graph.note = UndatedNote(journal.undated, journal.undatedAmount);
  return graph;
}

GraphPoint Point(std::size_t category, const std::string& what, long long cents) {
  return {category, cents, what + " " + CentsFigure(cents)};
}

// Both ends are included, and a month without transactions gets a category too. That is why the
// category of month m is simply m - first.
void AddMonths(GraphData& graph, Month first, Month last) {
  for (Month m = first; m <= last; ++m) graph.categories.push_back(MonthLabel(m));
}

}  // namespace

std::optional<GraphKind> GraphKindNamed(std::string_view name) {
  for (GraphKind kind : kEveryGraphKind) {
    if (name == GraphKindName(kind)) return kind;
  }
  return std::nullopt;
}

// GraphKindNamed compares against these names, so each must stay distinct. The return after the
// switch serves a value outside the enumeration.
const char* GraphKindName(GraphKind kind) {
  switch (kind) {
    case GraphKind::kMonthly:
      return "monthly";
    case GraphKind::kBalances:
      return "balances";
    case GraphKind::kExpenses:
      return "expenses";
    case GraphKind::kCapital:
      return "capital";
  }
  return "monthly";
}

// Looks at every record up to the first unreadable one, since the journal need not be in date
// order. Gives an empty string when no record has a usable date.
std::string JournalPeriod(const LedgerImage& image) {
  LedgerImageOps ops(image);
  LedgerFiles files(ops);
  files.Open(image.fileNumber);
  std::optional<std::string> first, last;  // ISO dates, which sort as the days do
  JournalRecord record;
  for (long t = 1; t <= kLastTransactionRead; ++t) {
    if (!files.ReadJournal(t, record)) break;
    const std::optional<std::string> iso = IsoDate(record.date);
    if (!iso) continue;
    if (!first || *iso < *first) first = iso;
    if (!last || *iso > *last) last = iso;
  }
  files.Close();
  if (!first) return "";
  // Picks the parts out by position: 1985-03-12 becomes 03/12/85, without the century.
  const auto shown = [](const std::string& iso) {
    return iso.substr(5, 2) + "/" + iso.substr(8, 2) + "/" + iso.substr(2, 2);
  };
  return shown(*first) + " TO " + shown(*last);
}

std::string UndatedNote(long count, double amount) {
  if (count == 0) return "";
  return std::to_string(count) + (count == 1 ? " transaction, " : " transactions, ") +
         CentsText(amount) + (count == 1 ? ", has no usable date" : ", have no usable date");
}

// Gives the account's record number, counted from 1, which is the form GraphRequest's accounts
// take. The error text is set only when nothing is returned.
std::optional<long> BalanceAccount(const LedgerImage& image, const std::string& number,
                                   std::string& error) {
  LedgerImageOps ops(image);
  LedgerFiles files(ops);
  files.Open(image.fileNumber);
  AccountTable table;
  table.Load(files);
  const std::optional<int> sequence = table.LookupAccountNumber(number);
  AccountRecord account;
  if (!sequence || !files.ReadAccount(*sequence, account)) {
    error = "no account has that number";
    return std::nullopt;
  }
  files.Close();
  // The balances graph draws from the asset and liability sections alone, so an account of another
  // type would have no line there.
  if (account.accountType != "A" && account.accountType != "L") {
    error = "the account is no asset or liability account";
    return std::nullopt;
  }
  return *sequence;
}

GraphData BuildGraph(const LedgerImage& image, const GraphRequest& request) {
  const Journal journal = ReadJournal(image);
  std::optional<Month> first, last;
  // With no dated record, first stays empty and the graphs by month come out with their headings
  // but no categories or points.
  for (const std::optional<Month>& month : journal.months) {
    if (!month) continue;
    if (!first || *month < *first) first = month;
    if (!last || *month > *last) last = month;
  }
  IncomeStatementFigures income;
  BalanceSheetTotals sheet;
  switch (request.kind) {
    case GraphKind::kMonthly: {
      GraphData graph = Framed(image, journal, request, "REVENUE AND EXPENSES BY MONTH", "MONTH");
      GraphSeries revenue{"REVENUE", GraphMark::kBars, 0, {}};
      GraphSeries expenses{"EXPENSES", GraphMark::kBars, 1, {}};
      GraphSeries net{"NET INCOME", GraphMark::kLine, 0, {}};
      if (first) {
        AddMonths(graph, *first, *last);
        for (Month m = *first; m <= *last; ++m) {
          FiguresOf(
              image, journal, [m](const std::optional<Month>& t) { return t && *t == m; }, income,
              sheet);
          const std::size_t c = static_cast<std::size_t>(m - *first);
          const StatementTotals& s = income.statements;
          revenue.points.push_back(Point(c, MonthLabel(m) + " REVENUE", CentsOf(s.revenueTotal)));
          expenses.points.push_back(Point(c, MonthLabel(m) + " EXPENSES", CentsOf(s.expenseTotal)));
          // The difference is taken before rounding, so it can be a cent off the two bars: 10.004
          // less 5.006 shows as 5.00, while the bars show 10.00 and 5.01.
          net.points.push_back(
              Point(c, MonthLabel(m) + " NET INCOME", CentsOf(s.revenueTotal - s.expenseTotal)));
        }
      }
      graph.series = {std::move(revenue), std::move(expenses), std::move(net)};
      return graph;
    }
    case GraphKind::kBalances: {
      GraphData graph = Framed(image, journal, request,
                               "ASSET AND LIABILITY BALANCES AT EACH MONTH'S END", "MONTH");
      // The accounts shown, by their label, in the balance sheet's order.
      std::vector<std::string> wanted;
      for (long sequence : request.accounts) {
        // Record numbers outside the chart are passed over, which also keeps the index below in
        // range.
        if (sequence < 1 || sequence > static_cast<long>(journal.accounts.size())) continue;
        const AccountRecord& account = journal.accounts[static_cast<std::size_t>(sequence - 1)];
        // Must be spelled exactly as FiguresOf spells its labels, because the two are matched as
        // strings.
        wanted.push_back(TrimmedText(account.accountNumber) + " " +
                         TrimmedText(account.accountName));
      }
      std::map<std::string, std::size_t> seriesOf;
      if (first) {
        AddMonths(graph, *first, *last);
        for (Month m = *first; m <= *last; ++m) {
          std::vector<std::pair<std::string, double>> figures;
          // Posts everything up to and including month m, as a balance carries on from the months
          // before it.
          FiguresOf(
              image, journal, [m](const std::optional<Month>& t) { return t && *t <= m; }, income,
              sheet, &figures);
          for (const auto& [label, figure] : figures) {
            // An empty list means no choice of accounts, and then every account is drawn.
            if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), label) == wanted.end())
              continue;
            // The size before the push is the index the new series will have. For a label already
            // known, emplace changes nothing and gives back its earlier index.
            auto [at, added] = seriesOf.emplace(label, graph.series.size());
            if (added) {
              graph.series.push_back(
                  {label, GraphMark::kLine, static_cast<int>(graph.series.size()), {}});
            }
            GraphSeries& series = graph.series[at->second];
            // An account listed twice (two records of one index) shows once a month.
            const std::size_t c = static_cast<std::size_t>(m - *first);
            // Looking at the last point is enough, since months are added in rising order. The
            // first figure of the month is the one kept.
            if (!series.points.empty() && series.points.back().category == c) continue;
            series.points.push_back(Point(c, MonthLabel(m) + " " + label, CentsOf(figure)));
          }
        }
      }
      return graph;
    }
    case GraphKind::kExpenses: {
      GraphData graph =
          Framed(image, journal, request, "EXPENSES BY ACCOUNT FOR THE YEAR", "ACCOUNT");
      FiguresOf(
          image, journal, [](const std::optional<Month>& t) { return t.has_value(); }, income,
          sheet);
      std::vector<std::pair<std::string, long long>> accounts;
      for (const AccountRecord& account : journal.accounts) {
        if (account.accountType != "E") continue;
        const long long cents =
            CentsOf(income.totals.BalanceOf(AccountIndex(account.accountNumber)));
        // Tested after rounding, so a balance of 0.004 is dropped too.
        if (cents == 0) continue;
        accounts.emplace_back(
            TrimmedText(account.accountNumber) + " " + TrimmedText(account.accountName), cents);
      }
      // Largest first; accounts with equal cents keep their order in the chart.
      std::stable_sort(accounts.begin(), accounts.end(),
                       [](const auto& a, const auto& b) { return a.second > b.second; });
      GraphSeries bars{"EXPENSES", GraphMark::kHorizontalBars, 1, {}};
      long long other = 0;
      for (std::size_t i = 0; i < accounts.size(); ++i) {
        // With twelve accounts, those at 0 to 9 get bars of their own, and 10 and 11 are added
        // into OTHER, which takes category 10.
        if (i >= kExpenseBars) {
          other += accounts[i].second;
          continue;
        }
        graph.categories.push_back(accounts[i].first);
        bars.points.push_back(Point(i, accounts[i].first, accounts[i].second));
      }
      if (accounts.size() > kExpenseBars) {
        graph.categories.push_back("OTHER");
        bars.points.push_back(Point(kExpenseBars, "OTHER", other));
      }
      graph.series = {std::move(bars)};
      return graph;
    }
    case GraphKind::kCapital: {
      GraphData graph =
          Framed(image, journal, request, "TOTAL CAPITAL AT EACH MONTH'S END", "MONTH");
      GraphSeries capital{"TOTAL CAPITAL", GraphMark::kLine, 0, {}};
      GraphSeries net{"NET INCOME TO DATE", GraphMark::kLine, 1, {}};
      if (first) {
        AddMonths(graph, *first, *last);
        for (Month m = *first; m <= *last; ++m) {
          // One posting up to month m serves both lines, so capital and net income to date rest on
          // the same records.
          FiguresOf(
              image, journal, [m](const std::optional<Month>& t) { return t && *t <= m; }, income,
              sheet);
          const std::size_t c = static_cast<std::size_t>(m - *first);
          const StatementTotals& s = income.statements;
          capital.points.push_back(
              Point(c, MonthLabel(m) + " TOTAL CAPITAL", CentsOf(ShownTotal(sheet.totalCapital))));
          net.points.push_back(Point(c, MonthLabel(m) + " NET INCOME TO DATE",
                                     CentsOf(s.revenueTotal - s.expenseTotal)));
        }
      }
      graph.series = {std::move(capital), std::move(net)};
      return graph;
    }
  }
  // Reached only by a kind outside the enumeration, which gives an empty graph.
  return {};
}

}  // namespace tallymore
