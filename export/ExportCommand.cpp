#include "export/ExportCommand.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>

#include "books/ExitStatus.h"
#include "books/ExportRules.h"
#include "books/LedgerImage.h"
#include "export/ExportPlan.h"
#include "export/ExportWriters.h"
#include "storage/AuditLog.h"
#include "storage/LedgerFiles.h"
#include "storage/LedgerNames.h"
#include "storage/ReplaceWhole.h"

namespace tallymore {

namespace {

struct Arguments {
  std::optional<ExportFormat> format;
  std::optional<std::string> output;
  ExportOptions options;
  std::vector<std::string> fileNumber;  // the one FILE_NUMBER
};

// Reads the words after "export" into `a`; the status to end with, when the command ends here.
std::optional<int> ReadArguments(CommandCall& call, Arguments& a) {
  const CommandOption options[] = {
      {"format", true,
       [&a](const std::string& value) -> std::string {
         if (value == "hledger")
           a.format = ExportFormat::Hledger;
         else if (value == "beancount")
           a.format = ExportFormat::Beancount;
         else if (value == "csv")
           a.format = ExportFormat::Csv;
         else
           return "unknown format \"" + value + "\" (hledger, beancount or csv)";
         return "";
       }},
      {"output", true,
       [&a](const std::string& value) -> std::string {
         a.output = value;
         return "";
       }},
      {"currency", true,
       [&a](const std::string& code) -> std::string {
         const bool capitals =
             code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
         if (!capitals || code.size() < 2 || code.size() > 24)
           return "--currency needs 2 to 24 capital letters, such as USD";
         a.options.currency = code;
         return "";
       }},
      {"undated-as-previous", false,
       [&a](const std::string&) -> std::string {
         a.options.undatedAsPrevious = true;
         return "";
       }},
  };
  if (const std::optional<int> done = call.ReadWords(options, {"FILE_NUMBER"}, a.fileNumber))
    return done;
  if (!a.format) return call.WrongCall("--format is needed");
  a.options.format = *a.format;
  return std::nullopt;
}

bool SameFile(FileOps& ops, const struct stat& a, const std::string& path) {
  struct stat b;
  return ops.LStat(path, b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string Failure(const std::string& path, int error) {
  return "cannot write " + path + ": " + std::strerror(error);
}

// Whether `path` may take the export: not one of the ledger's own files, and a regular file
// the user may write, or none yet. Gives the mode the new file gets: a file that is replaced
// keeps its permissions.
bool UsableOutput(FileOps& ops, const std::string& path, const std::string& fileNumber,
                  mode_t& mode, std::string& error) {
  mode = 0666;  // less the user's umask
  // The export replaces the name: a link there is replaced, not what it leads to.
  if (const std::string refusal = WriteRefusal(ops, path, {}, Writing::OverTheName);
      !refusal.empty()) {
    error = "--output " + path + ": " + refusal + "; nothing written";
    return false;
  }
  struct stat existing;
  if (ops.LStat(path, existing) != 0) return true;
  for (const std::string& own :
       {LedgerFiles::FileName(fileNumber, LedgerFile::Journal),
        LedgerFiles::FileName(fileNumber, LedgerFile::Accounts),
        LedgerFiles::FileName(fileNumber, LedgerFile::Company), AuditLog::PathFor(fileNumber)}) {
    if (SameFile(ops, existing, own)) {
      error = "--output " + path + " is the ledger's own file " + own + "; nothing written";
      return false;
    }
  }
  if (S_ISLNK(existing.st_mode)) return true;  // the link is replaced
  if (!S_ISREG(existing.st_mode)) {
    error = "--output " + path +
            " is not a regular file; nothing written (leave --output out to write to standard "
            "output)";
    return false;
  }
  // A file the user may not write is refused, as writing it in place would be.
  const int probe = ops.Open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC, 0);
  if (probe < 0) {
    error = Failure(path, errno);
    return false;
  }
  ops.Close(probe);
  mode = existing.st_mode & 0777;
  return true;
}

// Writes the text to `path` once UsableOutput allows it: `path` keeps its old contents
// unless the whole text is there, flushed to disk.
bool WriteOutput(FileOps& ops, const std::string& path, const std::string& text,
                 const std::string& fileNumber, std::string& error) {
  mode_t mode;
  if (!UsableOutput(ops, path, fileNumber, mode, error)) return false;
  if (ReplaceWhole(ops, path, text, mode)) return true;
  error = Failure(path, errno);
  return false;
}

}  // namespace

int RunExport(CommandCall& call) {
  Arguments arguments;
  if (const std::optional<int> done = ReadArguments(call, arguments)) return *done;
  std::ostream& err = call.err;
  FileOps& ops = call.ops;
  const std::string prefix = call.Prefix();
  std::string fileNumber, error;
  if (!call.TakeFileNumber(arguments.fileNumber[0], fileNumber)) return kFailed;
  LedgerImage ledger;
  std::vector<std::string> errors;
  if (!ReadLedgerImage(fileNumber, ledger, errors, /*missingIsFault=*/true, ops)) {
    for (const std::string& e : errors) err << prefix << e << "\n";
    const std::string& name = arguments.fileNumber[0];  // as the user typed it
    err << prefix << "the ledger " << name << " needs the files " << name << ", " << name
        << "A and " << name << "N in the current folder; nothing written\n";
    return kFailed;
  }
  const ExportPlan plan = PlanExport(ledger, arguments.options);
  for (const std::string& w : plan.warnings) err << prefix << "warning: " << w << "\n";
  if (!plan.errors.empty()) {
    for (const std::string& e : plan.errors) err << prefix << e << "\n";
    err << prefix << "nothing written\n";
    return kFailed;
  }
  if (!arguments.output) {
    // A write that fails is the runner's to report.
    WriteExport(plan, arguments.options, [&call](std::string_view piece) {
      call.out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    });
    return kDone;
  }
  std::string text;
  WriteExport(plan, arguments.options, [&text](std::string_view piece) { text += piece; });
  if (!WriteOutput(ops, *arguments.output, text, fileNumber, error)) {
    err << prefix << error << "\n";
    return kFailed;
  }
  return kDone;
}

}  // namespace tallymore
