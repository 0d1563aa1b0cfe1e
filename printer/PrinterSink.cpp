/*
 * Turns a printer fault into the RunEnded exception that ends the run, with two-line text.
 */
#include "printer/PrinterSink.h"

#include "base/RunEnded.h"

namespace tallymore {

void ThrowPrinterFault(const char* fault, const std::string& destination,
                       const std::string& reason) {
  throw RunEnded(std::string(fault) + "\n" + destination + ": " + reason);
}

}  // namespace tallymore
