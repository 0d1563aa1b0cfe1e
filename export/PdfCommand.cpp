#include "export/PdfCommand.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "export/PdfOutput.h"
#include "pdf/Converter.h"
#include "storage/ProgramBeside.h"

extern char** environ;

namespace tallymore {

const char* const kPdfUsage =
    "usage: tallymore pdf [--output FILE] [--paper letter|a4] PRINTER_FILE\n"
    "\n"
    "Turns a printer file (PRINTER.PRN, every hard copy appended) into one PDF document, a\n"
    "page for every sheet the printer would print: 80 columns across, 66 lines down, a new\n"
    "page at every form feed.\n"
    "\n"
    "  --output FILE    the document; - for standard output. Without it, PRINTER_FILE with\n"
    "                   its extension replaced by .pdf (PRINTER.PRN gives PRINTER.pdf)\n"
    "  --paper NAME     letter or a4; by default the paper of the locale (LC_PAPER)\n";

namespace {

constexpr const char* kPrefix = "tallymore pdf: ";

struct PdfArguments {
  bool help = false;
  std::string printerFile;
  std::string output;  // empty: the default name
  std::string paper;   // empty: the locale's
};

bool ParsePdfArguments(const std::vector<std::string>& args, PdfArguments& parsed,
                       std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      parsed.help = true;
    } else if (arg == "--output" || arg == "--paper") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = arg + " needs a value";
        return false;
      }
      (arg == "--output" ? parsed.output : parsed.paper) = args[++i];
    } else if (arg.size() > 1 && arg[0] == '-') {
      error = "unknown option " + arg;
      return false;
    } else if (!parsed.printerFile.empty() || arg.empty()) {
      error = arg.empty() ? "an empty file name" : "only one printer file, please";
      return false;
    } else {
      parsed.printerFile = arg;
    }
  }
  if (!parsed.help && parsed.printerFile.empty()) {
    error = "PRINTER_FILE is needed";
    return false;
  }
  return true;
}

// Runs the converter with `words` after its name, its output and errors where ours go;
// returns its exit status.
int RunConverterProgram(const std::string& converter, const std::vector<std::string>& words,
                        std::ostream& err) {
  std::vector<std::string> arguments{converter};
  arguments.insert(arguments.end(), words.begin(), words.end());
  std::vector<char*> argv;
  for (std::string& word : arguments) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = -1;
  const int error = converter.empty() ? ENOENT
                                      : ::posix_spawn(&child, converter.c_str(), nullptr, nullptr,
                                                      argv.data(), environ);
  if (error != 0) {
    err << kPrefix << "cannot start " << (converter.empty() ? kConverterProgram : converter) << ": "
        << std::strerror(error) << "\n";
    return kConverterFailed;
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return kConverterFailed;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  err << kPrefix << kConverterProgram << " ended by signal " << WTERMSIG(status) << "\n";
  return kConverterFailed;
}

}  // namespace

std::string DefaultPdfName(const std::string& printerFile) {
  if (printerFile == "-") return "-";
  const std::size_t slash = printerFile.rfind('/');
  const std::size_t dot = printerFile.rfind('.');
  const bool hasExtension =
      dot != std::string::npos && dot > (slash == std::string::npos ? 0 : slash + 1);
  if (!hasExtension || printerFile.substr(dot) == ".pdf") return printerFile + ".pdf";
  return printerFile.substr(0, dot) + ".pdf";
}

int RunPdf(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const std::string& converter) {
  PdfArguments parsed;
  std::string error;
  if (!ParsePdfArguments(args, parsed, error)) {
    err << kPrefix << error << "\n" << kPdfUsage;
    return kConverterWrongArguments;
  }
  if (parsed.help) {
    out << kPdfUsage;
    return kConverted;
  }
  const std::string output =
      parsed.output.empty() ? DefaultPdfName(parsed.printerFile) : parsed.output;
  if (output != "-") {
    if (const std::optional<std::string> refused = RefusedPdfOutput(RealFileOps(), output)) {
      err << kPrefix << *refused << "\n";
      return kConverterCannotWrite;
    }
  }
  std::vector<std::string> words;
  if (!parsed.paper.empty()) words.insert(words.end(), {"--paper", parsed.paper});
  words.insert(words.end(), {"--output", output, parsed.printerFile});
  // Whatever this program has buffered goes before the converter's own output.
  out.flush();
  err.flush();
  return RunConverterProgram(converter.empty() ? ProgramBeside(kConverterProgram) : converter,
                             words, err);
}

}  // namespace tallymore
