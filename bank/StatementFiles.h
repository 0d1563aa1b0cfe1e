// StatementFiles is the opening import and reconcile share: the --rules option, the rules
// file CSV_FILE.rules beside the CSV by default, a CSV or rules file that is not there
// refused as a wrong call (exit status 2), and the statement read through the reader
// (bank/Statement.h), whose refusal of the rules as a whole ends the command with status 1.
#pragma once

#include <optional>
#include <string>

#include "bank/Statement.h"
#include "books/CommandCall.h"

namespace tallymore {

struct StatementCall {
  std::string csvPath;
  std::string rulesPath;  // "" for CSV_FILE.rules
};

// The --rules option, into `call`.
CommandOption RulesOption(StatementCall& call);

// The rules file a statement is read by.
std::string RulesPathOf(const StatementCall& call);

// Reads the statement; nothing when the command goes on, otherwise its exit status (the
// reason written).
std::optional<int> ReadStatementFiles(CommandCall& call, const StatementCall& files,
                                      Statement& out);

}  // namespace tallymore
