// The "graph" command: one graph of a ledger (graphs/GraphModel.h) written to a file, as SVG
// by this program's own writer (drawings/GraphSvg.h), or as PNG or PDF by the converter
// program, which draws it with cairo (drawings/ConverterRun.h). The output's extension picks
// the form. The ledger is a copy of its files taken when the command starts, as for report:
// nothing of it is written or locked, and no output may land on a ledger's file.
//
//   tallymore graph KIND FILE_NUMBER [--date DATE] [--account NUMBER]...
//                   --output FILE.svg|FILE.png|FILE.pdf
#pragma once

#include <string>

#include "books/CommandCall.h"

namespace tallymore {

// The form an output name's extension asks for: "svg", "png" or "pdf" (in any case), or "".
std::string GraphFormatOf(const std::string& output);

// Runs the command with the converter beside the running program.
int RunGraph(CommandCall& call);
// The same with the converter given.
int RunGraph(CommandCall& call, const std::string& converter);

}  // namespace tallymore
