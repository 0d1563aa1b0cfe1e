// WebLedger is what the web view (tallymore serve) shows of one ledger: the texts the reports
// make of a reading of its files (web/WebPages.h), made by the report command's own procedures
// (HardCopyBytes with ReportCsv, the graph model with GraphSvg, BookStream with the converter),
// never by rules of its own. The files are read whole into a LedgerImage, read-only and
// without the ledger's lock, so the menu program goes on storing transactions beside it; they
// are read afresh when the size or the modification time of any of them has changed since the
// last reading. A reading takes whole records only (LedgerImage), so a record half written
// when the files are read is not shown; the next change of the files brings it.
#pragma once

#include <sys/stat.h>

#include <memory>
#include <mutex>
#include <string>

#include "books/LedgerImage.h"
#include "storage/FileOps.h"
#include "web/WebPages.h"

namespace tallymore {

// The texts of one reading of `image` (file number as the sign-on takes it), reports headed
// by `date`; the book made by `converter` on demand.
std::shared_ptr<LedgerTexts> MakeLedgerTexts(const LedgerImage& image,
                                             const std::string& fileNumber, const std::string& date,
                                             const std::string& converter);

// The PDF bytes the converter makes of the book of `image`: what `book` writes. Empty when the
// converter fails.
std::string BookBytes(const LedgerImage& image, const std::string& fileNumber,
                      const std::string& date, const std::string& converter);

class WebLedger {
 public:
  WebLedger(std::string fileNumber, std::string converter, FileOps& ops = RealFileOps());

  // The texts of the files as they are now: those of the last reading while no file has
  // changed, a new reading otherwise. Nothing, with `error` set, when the files cannot be read.
  // Safe to call from many threads.
  std::shared_ptr<const LedgerTexts> Current(std::string& error);

 private:
  struct FileState {
    off_t size = -1;
    long long mtimeNs = -1;
    ino_t inode = 0;
    bool operator==(const FileState&) const = default;
  };
  struct State {
    FileState files[3];
    bool operator==(const State&) const = default;
  };
  State Look();

  std::string fileNumber_, converter_;
  FileOps& ops_;
  std::mutex mutex_;
  State state_;
  std::shared_ptr<const LedgerTexts> texts_;
};

}  // namespace tallymore
