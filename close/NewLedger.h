// NewLedger writes a ledger that does not exist yet, all at once: the three files, created
// so that none that appears meanwhile is written over, under the ledger's lock taken first (so
// no run of the program opens it half made), with an audit log whose one entry names what
// opened it, written and flushed before the records. Everything reaches the disk before Write
// returns; should anything fail, the files it created are removed again when it is destroyed.
#pragma once

#include <string>
#include <vector>

#include "storage/FileOps.h"
#include "storage/Records.h"

namespace tallymore {

class NewLedger {
 public:
  NewLedger(FileOps& ops, std::string fileNumber) : ops_(ops), fileNumber_(std::move(fileNumber)) {}
  ~NewLedger();
  NewLedger(const NewLedger&) = delete;
  NewLedger& operator=(const NewLedger&) = delete;

  // Writes the records; the log's entry shows company record 1 written from zero bytes under
  // `activity`. False with `error` naming the file when something could not be written.
  bool Write(const std::vector<RecordBytes>& accounts, const std::vector<JournalRecord>& journal,
             const CompanyRecord& company, const std::string& activity, std::string& error);

 private:
  struct Created {
    std::string name;
    int fd;
  };

  // Creates the file, which must not exist; -1 with `error` otherwise.
  int Create(const std::string& name, int flags, std::string& error);
  // Writes all of `bytes` (from the start of the file, or at its end) and flushes them.
  bool Put(int fd, const std::string& name, const std::string& bytes, bool atStart,
           std::string& error);

  FileOps& ops_;
  std::string fileNumber_;
  std::vector<Created> created_;
  bool kept_ = false;
};

}  // namespace tallymore
