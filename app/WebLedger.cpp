#include "app/WebLedger.h"

#include <sys/mman.h>
#include <unistd.h>

#include <csignal>
#include <vector>

#include "app/BookCommand.h"
#include "app/HardCopyRecorder.h"
#include "app/ReportCommand.h"
#include "app/ReportCsv.h"
#include "base/CodePage437.h"
#include "books/TodaysDate.h"
#include "drawings/GraphSvg.h"
#include "graphs/GraphModel.h"
#include "storage/ChildProcess.h"
#include "storage/LedgerFile.h"
#include "storage/Records.h"
#include "storage/WholeFileIo.h"

namespace tallymore {

namespace {

// The CSV of one report, as `report KIND --format csv` writes it; nothing when the option
// finds no such account or its lines are not the report's.
std::optional<std::string> ReportCsvOf(const LedgerImage& image, const std::string& fileNumber,
                                       ReportKind kind, const std::string& date,
                                       const std::optional<std::string>& account = {}) {
  const std::optional<std::string> bytes = HardCopyBytes(image, fileNumber, kind, date, account);
  if (!bytes) return std::nullopt;
  std::string csv, error;
  if (!ReportCsv(kind, HardCopyLines(*bytes), csv, error)) return std::nullopt;
  return csv;
}

std::string CompanyOf(const LedgerImage& image) {
  if (image.company.RecordsRead() < 1) return "";
  std::string name = CompanyRecord::Decode(image.company.Record(1)).companyName;
  while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
  return Cp437ToUtf8(name);
}

}  // namespace

std::string BookBytes(const LedgerImage& image, const std::string& fileNumber,
                      const std::string& date, const std::string& converter) {
  // The converter writes the document to its standard output, here a file in memory only, so
  // that serving the book writes nothing on any disk.
  const int fd = ::memfd_create("tallymore-book", MFD_CLOEXEC);
  if (fd < 0) return "";
  ChildCommand command;
  command.words = {converter, "--book", "--output", "-"};
  command.input = ChildStream::Pipe();
  command.output = ChildStream::Descriptor(fd);
  command.errors = ChildStream::Null();
  ChildProcess child;
  std::string pdf;
  if (child.Start(command) == 0) {
    // A converter that ends early closes the pipe: the write fails with EPIPE (the server
    // ignores SIGPIPE) and the status says why.
    WriteWhole(RealFileOps(), child.input(), BookStream(image, fileNumber, date));
    child.CloseInput();
    const ExitStatus status = child.Wait();
    if (status.Exited() && status.code() == 0) {
      struct stat st {};
      if (::fstat(fd, &st) == 0) {
        pdf.resize(static_cast<std::size_t>(st.st_size));
        if (::pread(fd, pdf.data(), pdf.size(), 0) != static_cast<ssize_t>(pdf.size())) pdf.clear();
      }
    }
  }
  ::close(fd);
  return pdf;
}

std::shared_ptr<LedgerTexts> MakeLedgerTexts(const LedgerImage& image,
                                             const std::string& fileNumber, const std::string& date,
                                             const std::string& converter) {
  auto texts = std::make_shared<LedgerTexts>();
  texts->fileNumber = Cp437ToUtf8(fileNumber);
  texts->company = CompanyOf(image);
  texts->period = JournalPeriod(image);
  // Each report, graph and the book is made when a page first asks for it, once a reading.
  auto shared = std::make_shared<const LedgerImage>(image);
  const auto report = [shared, fileNumber, date](ReportKind kind) {
    return LazyText([shared, fileNumber, date, kind] {
      return ReportCsvOf(*shared, fileNumber, kind, date).value_or("");
    });
  };
  texts->journalCsv = report(ReportKind::Journal);
  texts->chartCsv = report(ReportKind::Chart);
  texts->summaryCsv = report(ReportKind::Summary);
  texts->statementsCsv = report(ReportKind::Statements);
  for (std::size_t i = 0; i < 4; ++i) {
    texts->graphs[i] = LazyText([shared, date, kind = kEveryGraphKind[i]] {
      return GraphSvg(BuildGraph(*shared, {kind, date, {}}));
    });
  }
  auto lock = std::make_shared<std::mutex>();
  auto book = std::make_shared<std::optional<std::string>>();
  texts->activityCsv = [shared, fileNumber, date](const std::string& account) {
    return ReportCsvOf(*shared, fileNumber, ReportKind::Activity, date, account);
  };
  texts->book = [shared, fileNumber, date, converter, lock, book]() {
    std::lock_guard<std::mutex> hold(*lock);
    if (!*book) *book = BookBytes(*shared, fileNumber, date, converter);
    return **book;
  };
  return texts;
}

WebLedger::WebLedger(std::string fileNumber, std::string converter, FileOps& ops)
    : fileNumber_(std::move(fileNumber)), converter_(std::move(converter)), ops_(ops) {}

WebLedger::State WebLedger::Look() {
  State state;
  const std::string names[3] = {fileNumber_, fileNumber_ + "A", fileNumber_ + "N"};
  for (int i = 0; i < 3; ++i) {
    struct stat st {};
    if (ops_.Stat(names[i], st) != 0) continue;
    state.files[i] = {st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec, st.st_ino};
  }
  return state;
}

std::shared_ptr<const LedgerTexts> WebLedger::Current(std::string& error) {
  std::lock_guard<std::mutex> hold(mutex_);
  const State now = Look();
  if (texts_ && now == state_) return texts_;
  LedgerImage image;
  std::vector<std::string> errors;
  if (!ReadLedgerImage(fileNumber_, image, errors, true, ops_)) {
    error = errors.empty() ? "the ledger cannot be read" : errors.front();
    return nullptr;
  }
  // The state taken before the reading: a change during it is seen by the next request.
  state_ = now;
  texts_ = MakeLedgerTexts(image, fileNumber_, TodaysDate(), converter_);
  return texts_;
}

}  // namespace tallymore
