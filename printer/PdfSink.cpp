#include "printer/PdfSink.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "base/RunEnded.h"
#include "pdf/Converter.h"
#include "storage/ChildProcess.h"
#include "storage/FolderFlush.h"
#include "storage/Folders.h"
#include "storage/ProgramBeside.h"
#include "storage/WholeFileIo.h"

namespace tallymore {

namespace {

constexpr const char* kUnnamedReport = "hard-copy";
// Far more copies of one report in one second than any run makes; past it the folder is
// taken to be unusable.
constexpr int kMostCopies = 1000;

// An anonymous file in memory, for the converter's standard input and error; what goes in
// and out of it goes through the sink's FileOps.
class MemoryFile {
 public:
  explicit MemoryFile(FileOps& ops)
      : ops_(ops), fd_(::memfd_create("tallymore-pdf-job", MFD_CLOEXEC)) {}
  ~MemoryFile() {
    if (fd_ >= 0) ops_.Close(fd_);
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  int fd() const { return fd_; }

  // Writes all of `bytes` from the start (where the child reads it from, since the file
  // position is shared); false with errno set on an error.
  bool Fill(std::string_view bytes) { return PWriteWhole(ops_, fd_, bytes, 0); }

  // The first line of what was written to it (at most a few hundred bytes).
  std::string FirstLine() {
    char buffer[512];
    const ssize_t n = ops_.PRead(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) return "";
    std::string text(buffer, static_cast<std::size_t>(n));
    return text.substr(0, text.find('\n'));
  }

 private:
  FileOps& ops_;
  int fd_;
};

// The converter's reason from its line on standard error, "tallymore-pdf: WHAT: REASON".
std::string ReasonOf(const std::string& line, int status) {
  const std::size_t colon = line.rfind(": ");
  if (colon != std::string::npos) return line.substr(colon + 2);
  if (!line.empty()) return line;
  return std::string(kConverterProgram) + " ended with status " + std::to_string(status);
}

}  // namespace

PdfSink::PdfSink(Settings settings)
    : settings_(std::move(settings)),
      ops_(settings_.ops != nullptr ? *settings_.ops : RealFileOps()) {
  if (settings_.converter.empty()) settings_.converter = ProgramBeside(kConverterProgram);
  if (!settings_.now) settings_.now = [] { return std::time(nullptr); };
}

PdfSink::~PdfSink() {
  if (temporaryFd_ >= 0) Abandon();
}

std::string PdfSink::DocumentName(const JobLabel& label, std::time_t time, int copy) {
  std::tm local{};
  ::localtime_r(&time, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string name;
  if (!label.ledger.empty()) name = label.ledger + "-";
  name += stamp;
  name += "-";
  name += label.report.empty() ? kUnnamedReport : label.report;
  if (copy > 1) name += "-" + std::to_string(copy);
  return name + ".pdf";
}

std::string PdfSink::PathOf(const std::string& name) const {
  if (settings_.folder.empty()) return name;
  return settings_.folder + "/" + name;
}

std::string PdfSink::Destination() const {
  return std::string(kPdfPrinterPrefix) + settings_.folder;
}

std::string PdfSink::Unusable() const {
  const std::string notInstalled =
      std::string(kConverterProgram) + " is not installed beside the program";
  if (settings_.converter.empty()) return notInstalled;
  if (ops_.Access(settings_.converter, X_OK) != 0) {
    if (errno == ENOENT) return notInstalled;
    return "cannot run " + settings_.converter + ": " + std::strerror(errno);
  }
  // The folder, or the nearest folder above it that exists when it is still to be made, must
  // be a folder this run may write in.
  std::string folder = settings_.folder.empty() ? "." : settings_.folder;
  for (;;) {
    struct stat status;
    if (ops_.Stat(folder, status) == 0) {
      if (!S_ISDIR(status.st_mode)) return folder + ": " + std::strerror(ENOTDIR);
      if (ops_.Access(folder, W_OK | X_OK) != 0) {
        return folder + ": " + std::strerror(errno);
      }
      return "";
    }
    // Past the current folder or the root there is nothing above to make it in.
    if (errno != ENOENT || folder == "." || folder == "/") {
      return folder + ": " + std::strerror(errno);
    }
    const std::size_t slash = folder.find_last_of('/');
    if (slash == std::string::npos) {
      folder = ".";
    } else if (slash == 0) {
      folder = "/";
    } else {
      folder.resize(slash);
    }
  }
}

void PdfSink::Fault(const char* fault, const std::string& reason) {
  Abandon();
  ThrowPrinterFault(fault, settings_.folder.empty() ? "." : settings_.folder, reason);
}

void PdfSink::Send(std::string_view bytes, std::size_t& taken) {
  if (bytes.empty()) return;
  if (!inJob_) BeginJob();
  bytes_ += bytes;
  taken += bytes.size();
}

void PdfSink::BeginJob() {
  began_ = settings_.now();
  if (!MakeFolders(ops_, settings_.folder)) Fault(kDeviceUnavailable, std::strerror(errno));
  for (;;) {
    temporaryPath_ = PathOf(".tallymore-" + std::to_string(::getpid()) + "-" +
                            std::to_string(++temporaries_) + ".pdf.part");
    temporaryFd_ = ops_.Open(temporaryPath_, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (temporaryFd_ >= 0) break;
    if (errno != EEXIST) {
      const int error = errno;
      temporaryPath_.clear();
      Fault(kDeviceUnavailable, std::strerror(error));
    }
  }
  inJob_ = true;
}

void PdfSink::EndJob() {
  if (!inJob_) return;
  Convert();
  Publish();
  bytes_.clear();
  inJob_ = false;
}

void PdfSink::Convert() {
  MemoryFile input(ops_);
  MemoryFile errors(ops_);
  if (input.fd() < 0 || errors.fd() < 0 || !input.Fill(bytes_)) {
    Fault(kDeviceFault, std::strerror(errno));
  }
  // A process group of its own, so that a break typed at the terminal lets the job finish.
  ChildCommand command;
  command.words = {settings_.converter};
  command.input = ChildStream::Descriptor(input.fd());
  command.output = ChildStream::Descriptor(temporaryFd_);
  command.errors = ChildStream::Descriptor(errors.fd());
  command.ownProcessGroup = true;
  ChildProcess converter;
  if (const int error = converter.Start(command); error != 0) {
    const std::string& program = settings_.converter;
    Fault(kDeviceUnavailable, (program.empty() ? std::string(kConverterProgram) : program) +
                                  " cannot be started: " + std::strerror(error));
  }
  const ExitStatus status = converter.Wait();
  if (!status.seen()) Fault(kDeviceFault, status.Text());
  if (status.Exited() && status.code() == kConverted) return;
  const int code = status.Exited() ? status.code() : 128 + status.signal();
  const std::string reason = ReasonOf(errors.FirstLine(), code);
  if (code == kConverterCannotWrite) Fault(kDeviceUnavailable, reason);
  if (code == kConverterDiskFull) Fault(kOutOfPaper, reason);
  Fault(kDeviceFault, reason);
}

void PdfSink::Publish() {
  const auto writeFault = [this](int error) {
    Fault(error == ENOSPC || error == EDQUOT || error == EFBIG ? kOutOfPaper : kDeviceUnavailable,
          std::strerror(error));
  };
  if (ops_.FSync(temporaryFd_) != 0) writeFault(errno);
  const int closed = ops_.Close(temporaryFd_);
  temporaryFd_ = -1;
  if (closed != 0 && errno != EINTR) writeFault(errno);
  const JobLabel label = settings_.label != nullptr ? *settings_.label : JobLabel{};
  for (int copy = 1; copy <= kMostCopies; ++copy) {
    // The name is taken with an empty file first, so that the rename never replaces a
    // document, even one that another run files at the same moment.
    const std::string final = PathOf(DocumentName(label, began_, copy));
    const int reserved = ops_.Open(final, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (reserved < 0 && errno == EEXIST) continue;
    if (reserved < 0) writeFault(errno);
    ops_.Close(reserved);
    if (ops_.Rename(temporaryPath_, final) != 0) {
      const int error = errno;
      ops_.Unlink(final);
      writeFault(error);
    }
    temporaryPath_.clear();
    // The document's name reaches the disk as its bytes did.
    if (!FlushFolderOf(ops_, final)) writeFault(errno);
    return;
  }
  Fault(kDeviceUnavailable, "no free name for the document");
}

void PdfSink::Abandon() {
  if (temporaryFd_ >= 0) ops_.Close(temporaryFd_);
  temporaryFd_ = -1;
  if (!temporaryPath_.empty()) ops_.Unlink(temporaryPath_);
  temporaryPath_.clear();
  bytes_.clear();
  inJob_ = false;
}

}  // namespace tallymore
