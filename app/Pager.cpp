#include "app/Pager.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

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
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
    error = std::string("cannot start the pager: ") + std::strerror(errno);
    return false;
  }
  const pid_t child = ::fork();
  if (child < 0) {
    error = std::string("cannot start the pager: ") + std::strerror(errno);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    return false;
  }
  if (child == 0) {
    ::dup2(pipeFds[0], STDIN_FILENO);  // dup2 clears close-on-exec on the copy
    ::setenv("LESS", "FRX", 0);
    ::setenv("LV", "-c", 0);
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipeFds[0]);
  // A pager that quits early closes the pipe; the write then fails with EPIPE, not a signal.
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &previous);
  // What a pager that quit early did not take is not wanted.
  WriteWhole(RealFileOps(), pipeFds[1], text);
  ::close(pipeFds[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  ::sigaction(SIGPIPE, &previous, nullptr);
  // The shell's own statuses for a command it could not find or run.
  if (WIFEXITED(status) && (WEXITSTATUS(status) == 126 || WEXITSTATUS(status) == 127)) {
    error = "the pager \"" + command + "\" could not be run";
    return false;
  }
  return true;
}

}  // namespace tallymore
