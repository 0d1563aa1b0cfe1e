// RunLedgerOn is the ledger program proper on a terminal and a printer sink: sign-on, then
// the menu cycle until option 10. It is the one place a run ends: a RunEnded from anywhere
// ends the run with its message on rows of its own (a printer fault's reason on a second),
// the ledger files closed and the printer's last job ended, and gives the exit status. Before
// the message, the printer gets every line it still holds, and a fault among them is the one
// the run ends with.
//
// In line mode the printer holds up to `heldPrinterBytes` of ended lines before handing them
// over (TranscriptPlaces puts the transcript back when the sink fails in one), which makes a
// long hard copy a few writes instead of one per line; 0, and every other terminal, hands each
// line over as it ends.
#pragma once

#include <cstddef>

#include "console/Terminal.h"
#include "printer/JobLabel.h"
#include "printer/PrinterSink.h"
#include "storage/LedgerFiles.h"

namespace tallymore {

int RunLedgerOn(Terminal& terminal, PrinterSink& sink, JobLabel& label, LedgerFiles& files,
                std::size_t heldPrinterBytes);

}  // namespace tallymore
