/*
 * Sets one process-wide signal disposition, so a single call covers every thread.
 */
#include "storage/FileSizeSignal.h"

#include <csignal>

namespace tallymore {

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace tallymore
