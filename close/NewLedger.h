// NewLedger writes a ledger that does not exist yet so that it appears whole or not at all.
// Each of its files (the accounts file, the company file, the journal and, when asked for,
// the audit log with one entry that names what opened the ledger) is first written under a
// temporary name beside it (storage/ReplaceWhole.h), flushed to disk and closed. Then each is
// renamed to its own name, which must still be free (a file that appeared meanwhile is never
// replaced): the log first, the accounts and company files, the journal last; then the folder
// is flushed, so the names survive a power loss too. The journal is the file a run of the
// program claims a ledger by, and it gets its name only when the other files have theirs: a
// ledger whose journal is there is whole. It is locked as a run locks it, so no run opens the
// ledger before Write has returned.
//
// Should anything fail, every file it made is removed again, under whichever name it has, and
// Write says why; nothing of the ledger is left. A kill leaves temporary files at most (their
// names are no ledger's), except between two of the renames, which follow one another with
// nothing in between: the files named by then stand without their journal, which `check`
// lists as missing.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "storage/FileOps.h"
#include "storage/Records.h"

namespace tallymore {

class NewLedger {
 public:
  // The ledger of `fileNumber` in `folder` ("" for the current folder).
  NewLedger(FileOps& ops, std::string folder, std::string fileNumber)
      : ops_(ops), folder_(std::move(folder)), fileNumber_(std::move(fileNumber)) {}
  ~NewLedger();
  NewLedger(const NewLedger&) = delete;
  NewLedger& operator=(const NewLedger&) = delete;

  // Writes the records. With an `activity`, the ledger gets an audit log whose one entry
  // shows company record 1 written from zero bytes under it; with none, no log. False with
  // `error` naming the file and the reason when something could not be done.
  bool Write(const std::vector<RecordBytes>& accounts, const std::vector<JournalRecord>& journal,
             const CompanyRecord& company, const std::string& activity, std::string& error);

 private:
  struct File {
    std::string name;       // its own name
    std::string temporary;  // the name it is written under
    dev_t device = 0;       // which file it is, so that only this one is ever removed
    ino_t inode = 0;
    bool named = false;  // renamed to its own name
  };

  std::string PathOf(const std::string& name) const;
  // Writes a file under a temporary name, flushes and closes it; false with `error`.
  bool Put(const std::string& name, const std::string& bytes, std::string& error);

  FileOps& ops_;
  std::string folder_;
  std::string fileNumber_;
  std::vector<File> files_;  // in the order they are named
  int lockFd_ = -1;
  bool kept_ = false;
};

}  // namespace tallymore
