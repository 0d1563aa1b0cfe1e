// ChildRun starts one program as a child process and waits for it: its standard input from a
// file, its standard output to a file (or /dev/null), its standard error to /dev/null, in a
// given folder. It reports the wall time from just before the fork to the end of the wait,
// the exit status and the peak resident size the kernel kept for the child.
#pragma once

#include <string>
#include <vector>

namespace tallymore::bench {

struct ChildRun {
  double wallMs = 0;
  long peakKiB = 0;  // ru_maxrss of the child
  bool exitedZero = false;
};

// Runs `argv` (argv[0] is the program, looked up on PATH when it has no slash) in `folder`;
// `input` and `output` are paths relative to that folder, an empty `output` meaning
// /dev/null. A program that cannot be started ends the child with status 127, which shows as
// exitedZero false.
ChildRun RunChild(const std::vector<std::string>& argv, const std::string& folder,
                  const std::string& input, const std::string& output = "");

// The same run started through `sh -c`, as a shell script or a user's command line would
// start it: the shell is given the program and its arguments and replaces itself with them.
ChildRun RunThroughShell(const std::vector<std::string>& argv, const std::string& folder,
                         const std::string& input, const std::string& output = "");

}  // namespace tallymore::bench
