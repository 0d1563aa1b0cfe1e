// A new ledger, as close and sample write it, appears whole or not at all.
//  - Every file operation of the command failing in turn (an I/O error, a full disk for the
//    writes): the command exits 1 with the reason, naming the ledger's own files and never a
//    temporary one, and leaves nothing of the new ledger and no temporary file; or, for a
//    failure it may pass over (a lock the file system cannot give, the close of a file it
//    only read), it exits 0 with the whole ledger. check agrees either way.
//  - The command killed at every file operation in turn: the new ledger is whole or none of
//    its files is there (temporary files at most, which keep no later command from writing
//    it), but for a kill between two of the renames that name its files, where those named by
//    then stand without their journal; check does not call that clean.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "close/Sample.h"
#include "storage/FileOps.h"
#include "storage/ReplaceWhole.h"
#include "support/ForwardingFileOps.h"
#include "support/TempDir.h"
#include "support/ToolTestSupport.h"

namespace tallymore::testing {
namespace {

constexpr int kKilled = 99;  // the exit status of a child ended at a file operation

// Real file operations that count every call and, at the k-th (from 1; 0 for none), fail it
// with EIO (ENOSPC for a write), or end the process there before the call is made, as a kill
// would.
class FailingOperation : public ForwardingFileOps {
 public:
  enum class How { Fail, Kill };
  FailingOperation(int failing, How how) : failing_(failing), how_(how) {}

  int Open(const std::string& path, int flags, mode_t mode) override {
    return Hit("open " + path) ? Fail(EIO) : ForwardingFileOps::Open(path, flags, mode);
  }
  ssize_t PRead(int fd, void* buffer, size_t count, off_t offset) override {
    return Hit("pread " + NameOf(fd)) ? Fail(EIO)
                                      : ForwardingFileOps::PRead(fd, buffer, count, offset);
  }
  ssize_t PWrite(int fd, const void* buffer, size_t count, off_t offset) override {
    written_.insert(fd);
    return Hit("pwrite " + NameOf(fd)) ? Fail(ENOSPC)
                                       : ForwardingFileOps::PWrite(fd, buffer, count, offset);
  }
  ssize_t Read(int fd, void* buffer, size_t count) override {
    return Hit("read " + NameOf(fd)) ? Fail(EIO) : ForwardingFileOps::Read(fd, buffer, count);
  }
  ssize_t Write(int fd, const void* buffer, size_t count) override {
    written_.insert(fd);
    return Hit("write " + NameOf(fd)) ? Fail(ENOSPC) : ForwardingFileOps::Write(fd, buffer, count);
  }
  off_t Size(int fd) override { return Hit("size " + NameOf(fd)) ? Fail(EIO) : real().Size(fd); }
  int FStat(int fd, struct stat& out) override {
    return Hit("fstat " + NameOf(fd)) ? Fail(EIO) : ForwardingFileOps::FStat(fd, out);
  }
  int LStat(const std::string& path, struct stat& out) override {
    return Hit("lstat " + path) ? Fail(EIO) : ForwardingFileOps::LStat(path, out);
  }
  int FSync(int fd) override {
    return Hit("fsync " + NameOf(fd)) ? Fail(EIO) : ForwardingFileOps::FSync(fd);
  }
  int Close(int fd) override {
    // A failed close has still given the descriptor up, as on Linux.
    const bool fails = Hit((written_.erase(fd) ? "close-written " : "close ") + NameOf(fd));
    const int result = ForwardingFileOps::Close(fd);
    return fails ? Fail(EIO) : result;
  }
  int Lock(int fd) override {
    return Hit("lock " + NameOf(fd)) ? Fail(EIO) : ForwardingFileOps::Lock(fd);
  }
  int Truncate(int fd, off_t length) override {
    return Hit("truncate " + NameOf(fd)) ? Fail(EIO) : ForwardingFileOps::Truncate(fd, length);
  }
  int Rename(const std::string& from, const std::string& to) override {
    return Hit("rename " + to) ? Fail(EIO) : ForwardingFileOps::Rename(from, to);
  }
  int Unlink(const std::string& path) override {
    return Hit("unlink " + path) ? Fail(EIO) : ForwardingFileOps::Unlink(path);
  }
  int RenameNoReplace(const std::string& from, const std::string& to) override {
    return Hit("rename-new " + to) ? Fail(EIO) : ForwardingFileOps::RenameNoReplace(from, to);
  }

  const std::vector<std::string>& calls() const { return calls_; }

 private:
  bool Hit(const std::string& what) {
    calls_.push_back(what);
    if (static_cast<int>(calls_.size()) != failing_) return false;
    if (how_ == How::Kill) ::_exit(kKilled);
    return true;
  }
  static int Fail(int error) {
    errno = error;
    return -1;
  }

  int failing_;
  How how_;
  std::vector<std::string> calls_;
  std::set<int> written_;  // descriptors written since they were opened
};

// Whether a command whose `call` fails must fail too: the failure of a write, a flush, the
// close of a file written, a rename, or the making of a temporary file leaves it no ledger
// that is sure to be on disk. (A lock the file system cannot give, or the close of a file only
// read, need not stop it.)
bool MustFail(const std::string& call) {
  for (const char* kind : {"write ", "pwrite ", "fsync ", "close-written ", "rename"}) {
    if (call.starts_with(kind)) return true;
  }
  return call.starts_with("open ") && call.find(kTemporaryFilePrefix) != std::string::npos;
}

// A command that writes a new ledger, and the files that make it up.
struct NewLedgerCommand {
  const char* what;
  std::vector<std::string> words;
  std::string folder;               // where the new ledger goes, "." for the current folder
  std::string journal;              // its journal, in that folder
  std::vector<std::string> others;  // and its other files
  bool oldLedger;                   // whether the sample is written first, to be closed
};

const NewLedgerCommand kCommands[] = {
    {"close",
     {"close", "1", "2", "--capital", "30", "--date", "04/01/26"},
     ".",
     "2",
     {"2A", "2N", "2.LOG"},
     true},
    {"sample", {"sample", "s"}, "s", "1", {"1A", "1N"}, false},
};

std::string In(const NewLedgerCommand& c, const std::string& name) { return c.folder + "/" + name; }

// The new ledger's files as they stand, "-" for one that is not there; the audit log without
// the time at the head of each entry.
std::vector<std::string> NewFiles(const NewLedgerCommand& c) {
  std::vector<std::string> names{c.journal}, files;
  names.insert(names.end(), c.others.begin(), c.others.end());
  for (const std::string& name : names) {
    if (!std::filesystem::exists(In(c, name))) {
      files.push_back("-");
      continue;
    }
    std::string bytes = ReadWholeFile(In(c, name));
    if (name.ends_with(".LOG")) {
      for (std::size_t line = bytes.find('\n') + 1; line < bytes.size();
           line = bytes.find('\n', line) + 1)
        bytes.erase(line, bytes.find('\t', line) - line);
    }
    files.push_back(bytes);
  }
  return files;
}

std::vector<std::string> Absent(const NewLedgerCommand& c) {
  return std::vector<std::string>(1 + c.others.size(), "-");
}

// The names in the folder that are temporary files.
std::vector<std::string> Temporaries(const std::string& folder) {
  std::vector<std::string> names;
  if (!std::filesystem::is_directory(folder)) return names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(kTemporaryFilePrefix)) names.push_back(name);
  }
  return names;
}

// check on the new ledger, in its folder.
ToolRun Check(const NewLedgerCommand& c) {
  const std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::current_path(c.folder);
  ToolRun run = RunToolCommand({"check", c.journal});
  std::filesystem::current_path(here);
  return run;
}

// A fresh folder with what the command needs.
struct Scene {
  explicit Scene(const NewLedgerCommand& c) {
    std::string error;
    if (c.oldLedger && !WriteSampleLedger(RealFileOps(), ".", error)) ADD_FAILURE() << error;
  }
  TempDir dir;
};

// The whole new ledger and the number of file operations that write it.
struct Reference {
  std::vector<std::string> files;
  std::vector<std::string> calls;
};

Reference Make(const NewLedgerCommand& c) {
  Scene scene(c);
  FailingOperation ops(0, FailingOperation::How::Fail);
  const ToolRun run = RunToolCommand(c.words, ops);
  EXPECT_EQ(run.status, 0) << run.err;
  const ToolRun check = Check(c);
  EXPECT_EQ(check.status, 0) << check.out;
  return {NewFiles(c), ops.calls()};
}

TEST(NewLedgerFaultTest, ACommandThatFailsAtAnyFileOperationLeavesAllOrNoneOfTheNewLedger) {
  for (const NewLedgerCommand& c : kCommands) {
    SCOPED_TRACE(c.what);
    const Reference whole = Make(c);
    ASSERT_GT(whole.calls.size(), 20u);
    for (std::size_t k = 1; k <= whole.calls.size(); ++k) {
      SCOPED_TRACE("operation " + std::to_string(k) + " of " + std::to_string(whole.calls.size()) +
                   ": " + whole.calls[k - 1]);
      Scene scene(c);
      const std::string old = c.oldLedger ? ReadWholeFile("1") + ReadWholeFile("1A") : "";
      FailingOperation ops(static_cast<int>(k), FailingOperation::How::Fail);
      const ToolRun run = RunToolCommand(c.words, ops);
      EXPECT_EQ(Temporaries(c.folder), std::vector<std::string>{});
      if (c.oldLedger) {
        EXPECT_EQ(ReadWholeFile("1") + ReadWholeFile("1A"), old);
      }
      if (run.status == 0) {
        EXPECT_FALSE(MustFail(whole.calls[k - 1])) << "a failure passed over";
        EXPECT_EQ(NewFiles(c), whole.files);
        EXPECT_EQ(Check(c).status, 0);
        continue;
      }
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err.find(kTemporaryFilePrefix), std::string::npos) << run.err;
      if (whole.calls[k - 1].starts_with("write ")) {
        EXPECT_NE(run.err.find(": No space left on device"), std::string::npos) << run.err;
      }
      EXPECT_EQ(NewFiles(c), Absent(c));
      if (c.oldLedger) {
        EXPECT_EQ(Check(c).status, 1);  // no such ledger
      } else {
        EXPECT_FALSE(std::filesystem::exists(c.folder));  // the folder made for it goes too
      }
    }
  }
}

TEST(NewLedgerFaultTest, ACommandKilledAtAnyFileOperationLeavesAllOrNoneOfTheNewLedger) {
  for (const NewLedgerCommand& c : kCommands) {
    SCOPED_TRACE(c.what);
    const Reference whole = Make(c);
    for (std::size_t k = 1; k <= whole.calls.size(); ++k) {
      const std::string& call = whole.calls[k - 1];
      SCOPED_TRACE("killed at operation " + std::to_string(k) + " of " +
                   std::to_string(whole.calls.size()) + ": " + call);
      Scene scene(c);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        FailingOperation ops(static_cast<int>(k), FailingOperation::How::Kill);
        ::_exit(RunToolCommand(c.words, ops).status);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), kKilled);

      const std::vector<std::string> files = NewFiles(c);
      if (files == Absent(c)) {
        // What it left keeps nobody from writing the ledger now.
        if (c.oldLedger) {
          EXPECT_EQ(Check(c).status, 1);
        }
        const ToolRun again = RunToolCommand(c.words);
        EXPECT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(NewFiles(c), whole.files);
      } else if (files[0] != "-") {
        EXPECT_EQ(files, whole.files);  // a ledger whose journal is there is whole
        EXPECT_EQ(Check(c).status, 0);
      } else {
        // Between two renames: the files named so far, without their journal.
        EXPECT_TRUE(call.starts_with("rename-new "));
        EXPECT_NE(Check(c).status, 0);
      }
    }
  }
}

}  // namespace
}  // namespace tallymore::testing
