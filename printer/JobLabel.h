// JobLabel says which hard copy the printer is making: the file number of the ledger and the
// name of the report, in small letters with hyphens ("income-statement-and-balance-sheet").
// The menu cycle names every option's job through the printer channel before the option runs;
// a sink that files each hard copy as a document of its own (PdfSink) names the document after
// it. The other sinks never look at it.
#pragma once

#include <string>

namespace tallymore {

struct JobLabel {
  std::string ledger;
  std::string report;
};

}  // namespace tallymore
