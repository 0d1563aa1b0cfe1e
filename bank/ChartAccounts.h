// ChartAccounts finds the chart account that an account text of a rules file or a command's
// argument names, so that one rules file serves hledger and the ledger alike. A text names
// an account in one of three forms: its account number of one or two digits ("10", "5"), as
// the lookups take it (the first account in chart order whose account index it is); its
// name as the chart holds it, case ignored and without the filling blanks ("cash" for CASH);
// or the name `export --format hledger` gives it ("Assets:10 CASH"). A text no chart account
// holds names none.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/Records.h"

namespace tallymore {

struct ChartAccount {
  long sequence = 0;  // its record number in the accounts file
  AccountRecord record;
};

// The chart as the reports read it: account records 1 up to kMostAccounts, to the first one
// not present.
using Chart = std::vector<AccountRecord>;

std::optional<ChartAccount> FindChartAccount(const Chart& chart, std::string_view text);

// An account as the messages name it: "10 CASH" (UTF-8, no filling blanks).
std::string AccountLabel(const AccountRecord& account);

}  // namespace tallymore
