#include "app/Pager.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "storage/ChildProcess.h"
#include "storage/WholeFileIo.h"

namespace tallymore {

std::optional<std::string> PagerCommand(bool outputIsTerminal, const char* pagerVariable,
                                        const ProgramFinder& installed) {
  if (!outputIsTerminal) return std::nullopt;
  if (pagerVariable == nullptr) {
    for (const char* pager : {"pager", "less"}) {
      if (installed(pager)) return std::string(pager);
    }
    return std::nullopt;
  }
  const std::string pager = pagerVariable;
  if (pager.find_first_not_of(" \t") == std::string::npos || pager == "cat") return std::nullopt;
  return pager;
}

ProgramFinder ProgramsOnPath(FileOps& ops) {
  return [&ops](const std::string& name) {
    const char* path = std::getenv("PATH");
    const std::string places = path != nullptr ? path : "/bin:/usr/bin";
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = std::min(places.find(':', start), places.size());
      const std::string folder = places.substr(start, end - start);
      const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
      struct stat status;
      if (ops.Stat(candidate, status) == 0 && S_ISREG(status.st_mode) &&
          ops.Access(candidate, X_OK) == 0) {
        return true;
      }
      if (end == places.size()) return false;
      start = end + 1;
    }
  };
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
