#include "pdf/ConverterCommand.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "pdf/Converter.h"
#include "pdf/MonospaceFont.h"
#include "pdf/Paper.h"
#include "pdf/PdfWriter.h"
#include "pdf/PrinterSheets.h"
#include "storage/WholeFileIo.h"

namespace tallymore {

namespace {

constexpr const char* kStandardStream = "-";
// A printer file is a few hundred kilobytes at most (a full journal is less than 100); one
// that is larger than this is no printer file.
constexpr std::size_t kLargestInput = 256u << 20;

constexpr const char* kHelp =
    "\n"
    "Lays printer bytes (code page 437, CR LF line ends, a form feed after every page) out\n"
    "as the line printer prints them and writes them as one PDF document: a page for every\n"
    "sheet, 80 columns across and 66 lines down, in DejaVu Sans Mono (embedded).\n"
    "\n"
    "  PRINTER_FILE     the printer bytes; standard input when absent or -\n"
    "  --output FILE    the document; standard output when absent or -\n"
    "  --paper NAME     letter or a4; by default the paper of the locale (LC_PAPER)\n"
    "  --help           this text\n"
    "\n"
    "Exit status: 0 written, 1 the printer file cannot be read or is empty, 2 wrong\n"
    "arguments, 3 the document cannot be written, 4 the disk is full, 5 no font or no PDF.\n";

struct Arguments {
  bool help = false;
  std::string input = kStandardStream;
  std::string output = kStandardStream;
  std::optional<Paper> paper;
};

// Fills `arguments`; false with `error` saying what is wrong.
bool ParseArguments(const std::vector<std::string>& args, Arguments& arguments,
                    std::string& error) {
  bool haveInput = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      arguments.help = true;
    } else if (arg == "--output" || arg == "--paper") {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return false;
      }
      const std::string& value = args[++i];
      if (arg == "--output") {
        arguments.output = value;
      } else if (!(arguments.paper = ParsePaper(value))) {
        error = "unknown paper " + value + " (letter or a4)";
        return false;
      }
    } else if (arg.size() > 1 && arg[0] == '-') {
      error = "unknown option " + arg;
      return false;
    } else if (haveInput) {
      error = "only one printer file, please";
      return false;
    } else {
      arguments.input = arg;
      haveInput = true;
    }
  }
  if (arguments.output.empty() || arguments.input.empty()) {
    error = "an empty file name";
    return false;
  }
  return true;
}

// Reads a stream to its end (at most `limit` bytes); false with errno set on an error.
bool ReadStream(FileOps& ops, int fd, std::string& out, std::size_t limit) {
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ops.Read(fd, buffer, sizeof buffer);
    if (n < 0) return false;
    if (n == 0) return true;
    out.append(buffer, static_cast<std::size_t>(n));
    if (out.size() > limit) return true;
  }
}

class Conversion {
 public:
  Conversion(const Arguments& arguments, FileOps& ops, std::ostream& err)
      : arguments_(arguments), ops_(ops), err_(err) {}

  int Run() {
    std::string bytes;
    if (!ReadInput(bytes)) return kConverterInputFailed;
    const std::vector<PrinterSheet> sheets = LayOutSheets(bytes);
    if (sheets.empty()) {
      return Fail(kConverterInputFailed, InputName(), "nothing to print in it");
    }
    std::string error;
    std::unique_ptr<MonospaceFont> font = MonospaceFont::Find(error);
    if (!font) return Fail(kConverterFailed, "font", error);
    const Paper paper = arguments_.paper ? *arguments_.paper : PaperOfLocale();
    return WriteOutput(sheets, paper, *font);
  }

 private:
  std::string InputName() const {
    return arguments_.input == kStandardStream ? "standard input" : arguments_.input;
  }
  std::string OutputName() const {
    return arguments_.output == kStandardStream ? "standard output" : arguments_.output;
  }

  int Fail(int status, const std::string& what, const std::string& reason) {
    err_ << kConverterProgram << ": " << what << ": " << reason << "\n";
    return status;
  }

  bool ReadInput(std::string& bytes) {
    const bool standard = arguments_.input == kStandardStream;
    const int fd = standard ? STDIN_FILENO : ops_.Open(arguments_.input, O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) {
      Fail(kConverterInputFailed, InputName(), std::strerror(errno));
      return false;
    }
    const bool read = ReadStream(ops_, fd, bytes, kLargestInput);
    const int error = errno;
    if (!standard) ops_.Close(fd);
    if (!read) {
      Fail(kConverterInputFailed, InputName(), std::strerror(error));
      return false;
    }
    if (bytes.size() > kLargestInput) {
      Fail(kConverterInputFailed, InputName(), "too large for a printer file");
      return false;
    }
    return true;
  }

  // The status for a write error.
  int WriteFailed(int error) {
    const int status = error == ENOSPC || error == EDQUOT || error == EFBIG ? kConverterDiskFull
                                                                            : kConverterCannotWrite;
    return Fail(status, OutputName(), std::strerror(error));
  }

  int WriteOutput(const std::vector<PrinterSheet>& sheets, Paper paper, const MonospaceFont& font) {
    if (arguments_.output == kStandardStream) return WriteTo(STDOUT_FILENO, sheets, paper, font);
    struct stat status;
    if (::stat(arguments_.output.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
      // A device or a pipe takes the document as it comes; it cannot be renamed onto.
      const int fd = ops_.Open(arguments_.output, O_WRONLY | O_CLOEXEC, 0);
      if (fd < 0) return WriteFailed(errno);
      const int result = WriteTo(fd, sheets, paper, font);
      if (ops_.Close(fd) != 0 && result == kConverted && errno != EINTR) return WriteFailed(errno);
      return result;
    }
    return WriteAndRename(sheets, paper, font);
  }

  // The document under a temporary name beside the output, flushed, then renamed to it.
  int WriteAndRename(const std::vector<PrinterSheet>& sheets, Paper paper,
                     const MonospaceFont& font) {
    const std::string& output = arguments_.output;
    const std::size_t slash = output.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : output.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? output : output.substr(slash + 1);
    const std::string temporary = folder + "." + name + "." + std::to_string(::getpid()) + ".part";
    const int fd = ops_.Open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return WriteFailed(errno);
    int result = WriteTo(fd, sheets, paper, font);
    if (result == kConverted && ops_.FSync(fd) != 0) result = WriteFailed(errno);
    if (ops_.Close(fd) != 0 && result == kConverted && errno != EINTR) {
      result = WriteFailed(errno);
    }
    if (result == kConverted && ops_.Rename(temporary, output) != 0) result = WriteFailed(errno);
    if (result != kConverted) ops_.Unlink(temporary);
    return result;
  }

  int WriteTo(int fd, const std::vector<PrinterSheet>& sheets, Paper paper,
              const MonospaceFont& font) {
    const PdfWriteResult written = WritePdf(sheets, paper, font, ops_, fd);
    switch (written.outcome) {
      case PdfWriteResult::kWritten:
        return kConverted;
      case PdfWriteResult::kDiskFull:
        return Fail(kConverterDiskFull, OutputName(), written.reason);
      case PdfWriteResult::kCannotWrite:
        return Fail(kConverterCannotWrite, OutputName(), written.reason);
      case PdfWriteResult::kPdfFailed:
        break;
    }
    return Fail(kConverterFailed, OutputName(), "cairo: " + written.reason);
  }

  const Arguments& arguments_;
  FileOps& ops_;
  std::ostream& err_;
};

}  // namespace

int RunConverter(const std::vector<std::string>& args, FileOps& ops, std::ostream& out,
                 std::ostream& err) {
  Arguments arguments;
  std::string error;
  if (!ParseArguments(args, arguments, error)) {
    err << kConverterProgram << ": " << error << "\n" << kConverterUsage;
    return kConverterWrongArguments;
  }
  if (arguments.help) {
    out << kConverterUsage << kHelp;
    return kConverted;
  }
  return Conversion(arguments, ops, err).Run();
}

}  // namespace tallymore
