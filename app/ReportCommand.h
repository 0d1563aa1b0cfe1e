// The "report" command: one report of the menu on standard output, made by the option's own
// procedure. The option runs against a console that answers its questions (the hard copy
// asked for, all accounts or the one given) and a printer that records the hard copy; what
// is shown is that hard copy, as text lines or as CSV rows (app/ReportCsv.h). The ledger is a
// copy of its files taken when the command starts: no ledger file is written or created, and
// the ledger's lock is not taken, so the command runs beside a run of the program on the same
// ledger. On a terminal the output goes through a pager (app/Pager.h).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tallymore {

extern const char* const kReportUsage;

// args are the words after "report". Returns 0 when the report was shown, 1 when it was not
// (the reasons on err), 2 for wrong options. With `outputIsTerminal` the text goes through
// the pager to this program's standard output instead of to `out`. Throws RunEnded when the
// option asks a question the command does not answer.
int RunReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              bool outputIsTerminal = false);

}  // namespace tallymore
