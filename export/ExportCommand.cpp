#include "export/ExportCommand.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "books/CommandWords.h"
#include "books/ExportRules.h"
#include "books/FileNumberArgument.h"
#include "books/LedgerSnapshot.h"
#include "export/ExportPlan.h"
#include "export/ExportWriters.h"
#include "storage/AuditLog.h"
#include "storage/LedgerFiles.h"
#include "storage/ReplaceWhole.h"

namespace tallymore {

const char* const kExportUsage =
    "usage: tallymore export --format hledger|beancount|csv [--output FILE]\n"
    "                        [--currency CODE] [--undated-as-previous] FILE_NUMBER\n"
    "\n"
    "Writes the ledger of FILE_NUMBER (its files FILE_NUMBER, FILE_NUMBERA and FILE_NUMBERN in\n"
    "the current folder, which are only read) for another accounting tool.\n"
    "\n"
    "  --format hledger       an hledger journal, which ledger reads as well\n"
    "  --format beancount     a beancount file\n"
    "  --format csv           one CSV row per journal record, texts as stored\n"
    "  --output FILE          write FILE instead of standard output; an existing FILE is\n"
    "                         replaced only once the whole export is written\n"
    "  --currency CODE        commodity of every amount, 2 to 24 capital letters (default USD)\n"
    "  --undated-as-previous  give a transaction whose date is not month/day/year the date\n"
    "                         of the transaction before it, instead of failing\n"
    "\n"
    "Accounts are named by type, number and name (Assets:10 CASH); amounts are rounded to\n"
    "cents as the reports round them. Problems are listed on standard error. Exit status:\n"
    "0 written, 1 not written, 2 wrong options.\n";

namespace {

struct Arguments {
  std::optional<ExportFormat> format;
  std::optional<std::string> output;
  ExportOptions options;
  std::optional<std::string> fileNumber;
  bool help = false;
};

// Reads the words after "export"; false with `error` on a wrong one.
bool Parse(const std::vector<std::string>& args, Arguments& out, std::string& error) {
  std::vector<CommandWord> words;
  if (!SplitCommandWords(args, {"--format", "--output", "--currency"}, words, error)) return false;
  for (const CommandWord& w : words) {
    const std::string& word = w.word;
    const std::optional<std::string>& value = w.value;
    if (word == "--help" || word == "-h") {
      out.help = true;
    } else if (word == "--format") {
      if (*value == "hledger")
        out.format = ExportFormat::Hledger;
      else if (*value == "beancount")
        out.format = ExportFormat::Beancount;
      else if (*value == "csv")
        out.format = ExportFormat::Csv;
      else {
        error = "unknown format \"" + *value + "\" (hledger, beancount or csv)";
        return false;
      }
    } else if (word == "--output") {
      out.output = *value;
    } else if (word == "--currency") {
      const std::string& code = *value;
      const bool capitals =
          code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
      if (!capitals || code.size() < 2 || code.size() > 24) {
        error = "--currency needs 2 to 24 capital letters, such as USD";
        return false;
      }
      out.options.currency = code;
    } else if (word == "--undated-as-previous" && !value) {
      out.options.undatedAsPrevious = true;
    } else if (word.starts_with("-") && word != "-") {
      error = "unknown option " + w.given;
      return false;
    } else if (out.fileNumber) {
      error = "only one FILE_NUMBER may be given";
      return false;
    } else {
      out.fileNumber = w.given;
    }
  }
  if (out.help) return true;
  if (!out.format) {
    error = "--format is needed";
    return false;
  }
  if (!out.fileNumber) {
    error = "FILE_NUMBER is needed";
    return false;
  }
  out.options.format = *out.format;
  return true;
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

int RunExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              FileOps& ops) {
  const char* const prefix = "tallymore export: ";
  Arguments arguments;
  std::string error;
  if (!Parse(args, arguments, error)) {
    err << prefix << error << "\n" << kExportUsage;
    return 2;
  }
  if (arguments.help) {
    out << kExportUsage;
    return 0;
  }
  std::string fileNumber;
  if (!TakeFileNumberArgument(*arguments.fileNumber, fileNumber, error)) {
    err << prefix << error << "\n";
    return 1;
  }
  LedgerSnapshot ledger;
  std::vector<std::string> errors;
  if (!ReadLedgerSnapshot(ops, fileNumber, ledger, errors)) {
    for (const std::string& e : errors) err << prefix << e << "\n";
    const std::string& name = *arguments.fileNumber;  // as the user typed it
    err << prefix << "the ledger " << name << " needs the files " << name << ", " << name
        << "A and " << name << "N in the current folder; nothing written\n";
    return 1;
  }
  const ExportPlan plan = PlanExport(ledger, arguments.options);
  for (const std::string& w : plan.warnings) err << prefix << "warning: " << w << "\n";
  if (!plan.errors.empty()) {
    for (const std::string& e : plan.errors) err << prefix << e << "\n";
    err << prefix << "nothing written\n";
    return 1;
  }
  std::string text;
  switch (arguments.options.format) {
    case ExportFormat::Hledger:
      text = WriteHledger(plan, arguments.options);
      break;
    case ExportFormat::Beancount:
      text = WriteBeancount(plan, arguments.options);
      break;
    case ExportFormat::Csv:
      text = WriteCsv(plan);
      break;
  }
  if (!arguments.output) {
    out << text;
    out.flush();
    if (!out) {
      err << prefix << "cannot write standard output\n";
      return 1;
    }
    return 0;
  }
  if (!WriteOutput(ops, *arguments.output, text, fileNumber, error)) {
    err << prefix << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace tallymore
