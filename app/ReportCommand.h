// The "report" command: one report of the menu on standard output, made by the option's own
// procedure. The option runs against a console that answers its questions (the hard copy
// asked for, all accounts or the one given) and a printer that records the hard copy; what
// is shown is that hard copy, as text lines or as CSV rows (app/ReportCsv.h). The ledger is a
// copy of its files taken when the command starts: no ledger file is written or created, and
// the ledger's lock is not taken, so the command runs beside a run of the program on the same
// ledger. On a terminal the command table's runner pages the output (app/Pager.h).
#pragma once

#include <optional>
#include <string>

#include "app/ReportKind.h"
#include "books/CommandCall.h"
#include "books/LedgerImage.h"

namespace tallymore {

// Runs "report KIND FILE_NUMBER [options]". Returns kDone when the report was shown, kFailed
// when it was not (the reasons on standard error), kWrongCall for a wrong call. Throws
// RunEnded when the option asks a question the command does not answer.
int RunReport(CommandCall& call);

// The printer bytes of one report's hard copy, made by the option on a copy of the ledger
// (`fileNumber` as the sign-on takes it) and headed by `date`: what the printer would print,
// and what a printer file would hold of it. `account` (an account number as typed) asks the
// activity report for that one account; nothing when no account has it.
std::optional<std::string> HardCopyBytes(const LedgerImage& image, const std::string& fileNumber,
                                         ReportKind kind, const std::string& date,
                                         const std::optional<std::string>& account = {});

}  // namespace tallymore
