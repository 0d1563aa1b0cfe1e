#include "app/Pager.h"

#include <csignal>
#include <cstring>

#include "storage/ChildProcess.h"
#include "storage/WholeFileIo.h"

namespace tallymore {

std::optional<std::string> PagerCommand(bool outputIsTerminal, const char* pagerVariable) {
  if (!outputIsTerminal) return std::nullopt;
  if (pagerVariable == nullptr) return std::string("less");
  const std::string pager = pagerVariable;
  if (pager.find_first_not_of(" \t") == std::string::npos || pager == "cat") return std::nullopt;
  return pager;
}

bool ShowThroughPager(const std::string& command, std::string_view text, std::string& error) {
  const std::string failed = "the pager \"" + command + "\" failed: ";
  ChildCommand pager;
  pager.words = {"/bin/sh", "-c", command};
  pager.input = ChildStream::Pipe();
  pager.environmentDefaults = {"LESS=FRX", "LV=-c"};
  // A pager that quits early closes the pipe; the write then fails with EPIPE, not a signal.
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &previous);
  ExitStatus status = ExitStatus::Unseen();
  ChildProcess child;
  const int startError = child.Start(pager);
  if (startError == 0) {
    // What a pager that quit early did not take is not wanted.
    WriteWhole(RealFileOps(), child.input(), text);
    child.CloseInput();
    status = child.Wait();
  }
  ::sigaction(SIGPIPE, &previous, nullptr);
  if (startError != 0) {
    error = failed + "cannot start /bin/sh: " + std::strerror(startError);
    return false;
  }
  if (status.Succeeded()) return true;
  // The shell has said on standard error why it could not run the command, if that was it.
  error = failed + status.Text();
  return false;
}

}  // namespace tallymore
