/*
 * Runs one program in a forked child and measures it from the parent. The argument array is built
 * before the fork, the child only redirects its files and replaces itself, and the parent waits
 * and turns the kernel's figures into a ChildRun. Failures in the child show as status 127, while
 * a failed fork or wait ends the calling process.
 */
#include "bench/ChildRun.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace tallymore::bench {

namespace {

double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// In the child: the folder, the three standard files, then the program. Only calls that are
// safe between fork and exec.
[[noreturn]] void StartInChild(const std::vector<char*>& argv, const std::string& folder,
                               const std::string& input, const std::string& output) {
  // This comes before the opens because the file paths are relative to the folder. _exit leaves
  // the stdio buffers copied from the parent unwritten.
  if (chdir(folder.c_str()) != 0) _exit(127);
  const int in = open(input.c_str(), O_RDONLY);
  const int out = output.empty() ? open("/dev/null", O_WRONLY)
                                 : open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = open("/dev/null", O_WRONLY);
  if (in < 0 || out < 0 || err < 0) _exit(127);
  dup2(in, 0);
  dup2(out, 1);
  dup2(err, 2);
  execvp(argv[0], argv.data());
  // Reached only when execvp fails, since a successful call does not return.
  _exit(127);
}

}  // namespace

ChildRun RunChild(const std::vector<std::string>& argv, const std::string& folder,
                  const std::string& input, const std::string& output) {
  std::vector<char*> args;
  // The pointers refer to the caller's strings, which must stay unchanged until the child has
  // started.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  ChildRun run;
  const double start = NowMs();
  const pid_t child = fork();
  if (child < 0) {
    std::perror("fork");
    std::exit(1);
  }
  if (child == 0) StartInChild(args, folder, input, output);
  int status = 0;
  rusage usage{};
  // wait4 reports the usage of this child alone, not a figure gathered over all children waited
  // for so far.
  if (wait4(child, &status, 0, &usage) != child) {
    std::perror("wait4");
    std::exit(1);
  }
  run.wallMs = NowMs() - start;
  run.peakKiB = usage.ru_maxrss;  // in KiB on Linux
  run.exitedZero = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

ChildRun RunThroughShell(const std::vector<std::string>& argv, const std::string& folder,
                         const std::string& input, const std::string& output) {
  // sh -c 'exec "$0" "$@"' PROGRAM ARGS...: no quoting of the words is needed.
  std::vector<std::string> shell = {"/bin/sh", "-c", "exec \"$0\" \"$@\""};
  // The program becomes $0 and its arguments $@. With exec it takes over the shell's process, so
  // the status waited for is its own.
  shell.insert(shell.end(), argv.begin(), argv.end());
  return RunChild(shell, folder, input, output);
}

}  // namespace tallymore::bench
