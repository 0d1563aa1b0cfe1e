// ReportKind names the reports `tallymore report` runs from the command line, each the hard
// copy of one menu option: the journal listing, the account activity report, the accounts
// summary, the income statement with the balance sheet, and the chart of accounts listing.
// The command picks the option by it, and ReportCsv the layout its lines are read by.
#pragma once

namespace tallymore {

enum class ReportKind { Journal, Activity, Summary, Statements, Chart };

}  // namespace tallymore
