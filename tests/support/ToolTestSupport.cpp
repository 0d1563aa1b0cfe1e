/*
 * Calls the tool commands inside the test process with string streams in place of the standard
 * ones, while other programs run in a shell through popen. The ledger writer encodes records and
 * puts them end to end with the plain file helpers.
 */
#include "support/ToolTestSupport.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/CommandTable.h"

namespace tallymore::testing {

ToolRun RunToolCommand(const std::vector<std::string>& words, FileOps& ops) {
  std::ostringstream out, err;
  ToolRun run;
  run.status = RunCommandLine(words, out, err, ops);
  run.out = out.str();
  run.err = err.str();
  return run;
}

std::string HelpOf(const std::string& command) {
  const Command* row = FindCommand(command);
  return row != nullptr ? CommandHelp(*row) : "";
}

void WriteLedgerFiles(const std::string& fileNumber, const CompanyRecord& company,
                      const std::vector<AccountRecord>& accounts,
                      const std::vector<JournalRecord>& journal) {
  auto bytes = [](const RecordBytes& r) { return std::string(r.begin(), r.end()); };
  std::string j, a;
  for (const JournalRecord& r : journal) j += bytes(r.Encode());
  for (const AccountRecord& r : accounts) a += bytes(r.Encode());
  // The suffix tells the files apart: for file number "1" the journal is "1", the accounts "1A"
  // and the company record "1N".
  WriteWholeFile(fileNumber, j);
  WriteWholeFile(fileNumber + "A", a);
  WriteWholeFile(fileNumber + "N", bytes(company.Encode()));
}

std::string ReadWholeFile(const std::string& path) {
  // A file that cannot be opened reads as "", just like an empty one.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool HaveProgram(const std::string& name) {
  return Shell("command -v " + name + " >/dev/null 2>&1").status == 0;
}

ShellRun Shell(const std::string& command) {
  ShellRun run;
  // popen passes on standard output alone, so standard error is sent into it.
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
  const int status = ::pclose(pipe);
  // A shell ended by a signal gives -1, as does a failed popen.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace tallymore::testing
