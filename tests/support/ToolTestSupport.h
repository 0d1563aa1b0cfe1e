// Helpers for the tests of the command-line tools: running a tool command in-process, writing
// ledger files byte by byte, and running the accounting programs that read the exports.
#pragma once

#include <string>
#include <vector>

#include "storage/FileOps.h"
#include "storage/Records.h"

namespace tallymore::testing {

struct ToolRun {
  int status = -1;
  std::string out, err;
};

// RunCommandLine with the words (the command first), standard output and error captured.
ToolRun RunToolCommand(const std::vector<std::string>& words, FileOps& ops = RealFileOps());

// What `tallymore COMMAND --help` shows.
std::string HelpOf(const std::string& command);

// Writes the three files of a ledger in the current folder as plain bytes (no lock, no log).
void WriteLedgerFiles(const std::string& fileNumber, const CompanyRecord& company,
                      const std::vector<AccountRecord>& accounts,
                      const std::vector<JournalRecord>& journal);

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);

// Whether a program is on the PATH.
bool HaveProgram(const std::string& name);

struct ShellRun {
  int status = -1;
  std::string out;  // standard output and standard error
};
// Runs a shell command line in the current folder.
ShellRun Shell(const std::string& command);

}  // namespace tallymore::testing
