// tallymore_wholerun times whole runs of the program in line mode over the bench ledger: it
// writes the ledger and a reply script to a temporary folder, then runs the program there a
// number of times with the replies on standard input, standard output to /dev/null and the
// printer to a file, and prints the median wall time and the peak resident size.
//
//   tallymore_wholerun PROGRAM [RUNS]
//
// Each run signs on, lists the journal (option 2), the account activity of every account (4),
// the accounts summary (5) and the statements (9), all with hard copies, and exits (10).
// The peak resident size comes from wait4, taken from a process that is small itself, so
// what is measured is the program's own.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchLedger.h"

namespace {

// Sign-on (Enter, file number, date), then 2, 4, 5 and 9 with hard copies, then 10.
constexpr const char* kReplies =
    "\n1\n12/30/26\n"
    "2\nY\nY\n\n"
    "4\nA\nY\n\n"
    "5\nY\n\n"
    "9\nY\n\n\n"
    "10\n";

struct Measure {
  double wallMs;
  long peakKiB;
};

double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// One run of the program in `folder`; exits the tool when the run fails.
Measure RunOnce(const std::string& program, const std::string& folder) {
  const std::string printer = folder + "/PRINTER.PRN";
  std::remove(printer.c_str());
  const double start = Now();
  const pid_t child = fork();
  if (child < 0) {
    std::perror("fork");
    std::exit(1);
  }
  if (child == 0) {
    const int in = open((folder + "/replies").c_str(), O_RDONLY);
    const int out = open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0 || chdir(folder.c_str()) != 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    execl(program.c_str(), program.c_str(), "--printer", printer.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) {
    std::perror("wait4");
    std::exit(1);
  }
  const double wall = Now() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "tallymore_wholerun: %s did not end with status 0\n", program.c_str());
    std::exit(1);
  }
  struct stat printed {};
  if (stat(printer.c_str(), &printed) != 0 || printed.st_size == 0) {
    std::fprintf(stderr, "tallymore_wholerun: the run printed nothing\n");
    std::exit(1);
  }
  return {wall, usage.ru_maxrss};  // ru_maxrss is in KiB on Linux
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: tallymore_wholerun PROGRAM [RUNS]\n");
    return 2;
  }
  const std::string program = std::filesystem::absolute(argv[1]).string();
  const int runs = argc == 3 ? std::max(1, std::atoi(argv[2])) : 50;

  std::string folder = (std::filesystem::temp_directory_path() / "tallymore-run-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  tallymore::bench::WriteBenchLedger("1");
  std::ofstream(folder + "/replies", std::ios::binary) << kReplies;
  std::filesystem::current_path(previous);

  RunOnce(program, folder);  // warms the page cache
  std::vector<double> walls;
  long peak = 0;
  for (int i = 0; i < runs; ++i) {
    const Measure m = RunOnce(program, folder);
    walls.push_back(m.wallMs);
    peak = std::max(peak, m.peakKiB);
  }
  std::sort(walls.begin(), walls.end());
  const double median = walls.size() % 2 ? walls[walls.size() / 2]
                                         : (walls[walls.size() / 2 - 1] + walls[walls.size() / 2]) / 2;
  std::printf("whole run (options 2, 4, 5, 9 with hard copies), %d runs: median %.2f ms "
              "(min %.2f, max %.2f), peak RSS %.2f MiB\n",
              runs, median, walls.front(), walls.back(), peak / 1024.0);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return 0;
}
