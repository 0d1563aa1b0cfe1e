#include "pdf/ConverterCommand.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>

#include "base/GraphData.h"
#include "pdf/BookDocument.h"
#include "pdf/Converter.h"
#include "pdf/GraphPainter.h"
#include "pdf/MonospaceFont.h"
#include "pdf/Paper.h"
#include "pdf/PdfWriter.h"
#include "pdf/PrinterSheets.h"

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
    "  --graph png|pdf  the input is a graph of the ledger program, drawn as an image or a\n"
    "                   one-page document\n"
    "  --book           the input is a book of the ledger program: its parts, each report\n"
    "                   laid out as a printer file, with a contents page and an outline\n"
    "  --help           this text\n"
    "\n"
    "Exit status: 0 written, 1 the printer file cannot be read or is empty, 2 wrong\n"
    "arguments, 3 the document cannot be written, 4 the disk is full, 5 no font or no PDF.\n";

struct Arguments {
  enum Mode { kSheets, kGraphPng, kGraphPdf, kBook };
  Mode mode = kSheets;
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
    } else if (arg == "--book") {
      arguments.mode = Arguments::kBook;
    } else if (arg == "--graph") {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return false;
      }
      const std::string& value = args[++i];
      if (value != "png" && value != "pdf") {
        error = "unknown graph format " + value + " (png or pdf)";
        return false;
      }
      arguments.mode = value == "png" ? Arguments::kGraphPng : Arguments::kGraphPdf;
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

// The input, read a piece at a time and laid out on sheets as it comes.
class Input {
 public:
  Input(FileOps& ops, std::size_t limit) : ops_(ops), limit_(limit) {}
  ~Input() { Close(); }
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Opens the file (standard input for "-"); false with errno set when it cannot be opened.
  bool Open(const std::string& name) {
    standard_ = name == kStandardStream;
    fd_ = standard_ ? STDIN_FILENO : ops_.Open(name, O_RDONLY | O_CLOEXEC, 0);
    return fd_ >= 0;
  }

  // The next finished sheet, reading on as far as it takes: nothing at the end of the input
  // or when it fails (`failure` then says why).
  std::optional<PrinterSheet> NextSheet() {
    for (;;) {
      if (std::optional<PrinterSheet> sheet = sheets_.TakeSheet()) return sheet;
      if (ended_ || !failure_.empty()) return std::nullopt;
      ReadPiece();
    }
  }

  // Why the input could not be read to its end; empty when it could (or has not yet failed).
  const std::string& failure() const { return failure_; }

 private:
  void ReadPiece() {
    char buffer[64 * 1024];
    const ssize_t n = ops_.Read(fd_, buffer, sizeof buffer);
    if (n < 0) {
      failure_ = std::strerror(errno);
    } else if (n == 0) {
      sheets_.End();
      ended_ = true;
      Close();
    } else if ((read_ += static_cast<std::size_t>(n)) > limit_) {
      failure_ = "too large for a printer file";
    } else {
      sheets_.Print(std::string_view(buffer, static_cast<std::size_t>(n)));
    }
  }

  void Close() {
    if (fd_ >= 0 && !standard_) ops_.Close(fd_);
    fd_ = -1;
  }

  FileOps& ops_;
  const std::size_t limit_;
  int fd_ = -1;
  bool standard_ = false;
  PrinterSheets sheets_;
  std::size_t read_ = 0;
  bool ended_ = false;
  std::string failure_;
};

// Reads, lays out and writes the document a sheet at a time: the first sheet is laid out
// before anything is written (so that an input that cannot be read, or holds nothing to
// print, leaves the output alone), then each sheet is drawn as soon as the input completes
// it, so the memory taken does not grow with the input.
class Conversion {
 public:
  Conversion(const Arguments& arguments, FileOps& ops, std::ostream& err)
      : arguments_(arguments), ops_(ops), err_(err), input_(ops, kLargestInput) {}

  int Run() {
    if (arguments_.mode != Arguments::kSheets) return RunDrawing();
    if (!input_.Open(arguments_.input)) {
      return Fail(kConverterInputFailed, InputName(), std::strerror(errno));
    }
    first_ = input_.NextSheet();
    if (!input_.failure().empty()) return InputFailed();
    if (!first_) return Fail(kConverterInputFailed, InputName(), "nothing to print in it");
    std::string error;
    std::unique_ptr<MonospaceFont> font = MonospaceFont::Find(error);
    if (!font) return Fail(kConverterFailed, "font", error);
    const Paper paper = arguments_.paper ? *arguments_.paper : PaperOfLocale();
    return WriteOutput([&](int fd) { return WriteTo(fd, paper, *font); });
  }

  // A graph or a book: the input read whole and understood before anything is written.
  int RunDrawing() {
    std::string text;
    if (const int status = ReadWholeInput(text); status != kConverted) return status;
    std::string error;
    std::optional<Book> book;
    std::optional<GraphData> graph;
    if (arguments_.mode == Arguments::kBook) {
      book = ReadBook(text, error);
    } else {
      graph = ReadGraphText(text, error);
      if (graph && arguments_.mode == Arguments::kGraphPdf) {
        book = Book{graph->title, "", {}};
        book->parts.push_back({BookPart::kGraph, graph->title, {}, *graph});
      }
    }
    if (!book && !graph) return Fail(kConverterInputFailed, InputName(), error);
    std::unique_ptr<MonospaceFont> font = MonospaceFont::Find(error);
    if (!font) return Fail(kConverterFailed, "font", error);
    const Paper paper = arguments_.paper ? *arguments_.paper : PaperOfLocale();
    if (book) {
      return WriteOutput(
          [&](int fd) { return Finished(WriteBookPdf(*book, paper, *font, ops_, fd)); });
    }
    return WriteOutput([&](int fd) {
      int writeError = 0;
      const std::string failure = WriteGraphPng(*graph, *font, ops_, fd, writeError);
      if (writeError != 0) return WriteFailed(writeError);
      if (!failure.empty()) return Fail(kConverterFailed, OutputName(), failure);
      return static_cast<int>(kConverted);
    });
  }

  int ReadWholeInput(std::string& text) {
    const bool standard = arguments_.input == kStandardStream;
    const int fd = standard ? STDIN_FILENO : ops_.Open(arguments_.input, O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) return Fail(kConverterInputFailed, InputName(), std::strerror(errno));
    int status = kConverted;
    for (;;) {
      char buffer[64 * 1024];
      const ssize_t n = ops_.Read(fd, buffer, sizeof buffer);
      if (n < 0) {
        status = Fail(kConverterInputFailed, InputName(), std::strerror(errno));
        break;
      }
      if (n == 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
      if (text.size() > kLargestInput) {
        status = Fail(kConverterInputFailed, InputName(), "too large for a graph or a book");
        break;
      }
    }
    if (!standard) ops_.Close(fd);
    return status;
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
  int InputFailed() { return Fail(kConverterInputFailed, InputName(), input_.failure()); }

  // The status for a write error.
  int WriteFailed(int error) {
    const int status = error == ENOSPC || error == EDQUOT || error == EFBIG ? kConverterDiskFull
                                                                            : kConverterCannotWrite;
    return Fail(status, OutputName(), std::strerror(error));
  }

  using Writer = std::function<int(int fd)>;

  int WriteOutput(const Writer& write) {
    if (arguments_.output == kStandardStream) return write(STDOUT_FILENO);
    struct stat status;
    const bool there = ops_.Stat(arguments_.output, status) == 0;
    // A name that cannot be looked at cannot be written either; ENOENT is a new document.
    if (!there && errno != ENOENT) return WriteFailed(errno);
    if (there && !S_ISREG(status.st_mode)) {
      // A device or a pipe takes the document as it comes; it cannot be renamed onto.
      const int fd = ops_.Open(arguments_.output, O_WRONLY | O_CLOEXEC, 0);
      if (fd < 0) return WriteFailed(errno);
      const int result = write(fd);
      if (ops_.Close(fd) != 0 && result == kConverted && errno != EINTR) return WriteFailed(errno);
      return result;
    }
    return WriteAndRename(write);
  }

  // The document under a temporary name beside the output, flushed, then renamed to it.
  int WriteAndRename(const Writer& write) {
    const std::string& output = arguments_.output;
    const std::size_t slash = output.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : output.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? output : output.substr(slash + 1);
    const std::string temporary = folder + "." + name + "." + std::to_string(::getpid()) + ".part";
    const int fd = ops_.Open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return WriteFailed(errno);
    int result = write(fd);
    if (result == kConverted && ops_.FSync(fd) != 0) result = WriteFailed(errno);
    if (ops_.Close(fd) != 0 && result == kConverted && errno != EINTR) {
      result = WriteFailed(errno);
    }
    if (result == kConverted && ops_.Rename(temporary, output) != 0) result = WriteFailed(errno);
    if (result != kConverted) ops_.Unlink(temporary);
    return result;
  }

  // The first sheet, then every other as the input gives it, as the pages of one document.
  int WriteTo(int fd, Paper paper, const MonospaceFont& font) {
    PdfDocument document(paper, font, ops_, fd);
    for (std::optional<PrinterSheet> sheet = std::move(first_); sheet; sheet = input_.NextSheet()) {
      if (!document.AddPage(*sheet)) break;
    }
    const PdfWriteResult written = document.Finish();
    // A document cut short where the input failed is no document of it.
    if (written.outcome == PdfWriteResult::kWritten && !input_.failure().empty())
      return InputFailed();
    return Finished(written);
  }

  // The status of a document cairo has finished.
  int Finished(const PdfWriteResult& written) {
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
  Input input_;
  std::optional<PrinterSheet> first_;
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
