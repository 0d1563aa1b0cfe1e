// PdfSink files every hard copy as a PDF document of its own in a folder (--printer pdf:DIR).
// On the first byte of a job it makes the folder when missing and opens a temporary file in
// it; it collects the job's bytes, and when the job ends it runs the converter,
// tallymore-pdf (installed beside the program), with the bytes on its standard input and the
// temporary file as its standard output, flushes the document to disk, renames it to its
// final name and flushes the folder. So no half-made document ever stands under a final name,
// and the ledger program itself never loads the PDF libraries.
//
// The final name sorts by time and says which ledger and report the copy is:
// LEDGER-YYYYMMDD-HHMMSS-REPORT.pdf, from the job's label and the local time of its first
// byte, for example 17-20261230-141502-income-statement-and-balance-sheet.pdf. A document
// never replaces another: when the name is taken, the copy is numbered, ...-REPORT-2.pdf,
// -3 and so on.
//
// Faults end the run with the fault message, then on the next line the folder and the reason:
// a folder that cannot be made, a file that cannot be made or written, or a converter that
// cannot be started is "Device Unavailable"; a full disk or a file size limit "Out of Paper";
// a converter that fails otherwise "Device Fault". The job's temporary file is removed after a
// fault.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include "printer/JobLabel.h"
#include "printer/PrinterSink.h"
#include "storage/FileOps.h"

namespace tallymore {

// The prefix of a --printer destination that names a folder for PDF documents.
inline constexpr std::string_view kPdfPrinterPrefix = "pdf:";

class PdfSink : public PrinterSink {
 public:
  struct Settings {
    std::string folder;                // "" is the current folder
    const JobLabel* label = nullptr;   // the job's name; none names it "hard-copy"
    FileOps* ops = nullptr;            // RealFileOps() when none
    std::string converter;             // tallymore-pdf beside the running program when empty
    std::function<std::time_t()> now;  // the system clock when empty
  };

  explicit PdfSink(Settings settings);
  // A job that never ended leaves no file behind.
  ~PdfSink() override;
  PdfSink(const PdfSink&) = delete;
  PdfSink& operator=(const PdfSink&) = delete;

  using PrinterSink::Send;
  void Send(std::string_view bytes, std::size_t& taken) override;
  void EndJob() override;
  // The converter must be installed and runnable, and the folder (or the nearest one above
  // it, when it is still to be made) must be a folder the run may write in. Each is looked at
  // through the FileOps, and a look that fails is the reason.
  std::string Unusable() const override;
  std::string Destination() const override;

  // The name of copy `copy` (1, 2, ...) of a job labelled `label` begun at `time`.
  static std::string DocumentName(const JobLabel& label, std::time_t time, int copy);

 private:
  void BeginJob();
  // Runs the converter on the job's bytes into the temporary file; throws on a fault.
  void Convert();
  // Flushes and closes the temporary file and renames it to the first free name.
  void Publish();
  // Closes and removes the temporary file and forgets the job.
  void Abandon();
  [[noreturn]] void Fault(const char* fault, const std::string& reason);

  std::string PathOf(const std::string& name) const;

  Settings settings_;
  FileOps& ops_;
  std::string bytes_;
  bool inJob_ = false;
  std::time_t began_ = 0;
  int temporaryFd_ = -1;
  std::string temporaryPath_;
  int temporaries_ = 0;  // temporary files this sink has made, for fresh names
};

}  // namespace tallymore
