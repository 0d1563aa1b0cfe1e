// The PDF sink: each job becomes one document under a name that sorts by time and names the
// ledger and report, made under a temporary name and renamed at the end of the job, never
// over another document; and every fault (folder, file, converter) ends the run with its
// message and the reason, leaving no temporary file behind.
#include "printer/PdfSink.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/RunEnded.h"
#include "support/ForwardingFileOps.h"
#include "support/RefusingFileOps.h"
#include "support/TempDir.h"

namespace tallymore::testing {
namespace {

constexpr const char* kJob = "HILLSIDE BICYCLE SHOP\r\n \r\n  CASH\r\n\f\r\n";

// 2026-12-30 14:15:02 in UTC, the zone the tests run the clock in.
constexpr std::time_t kDecember30 = 1798640102;

class PdfSinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
  }
  void TearDown() override {
    unsetenv("TZ");
    tzset();
  }

  PdfSink::Settings SettingsFor(const std::string& folder, FileOps* ops = nullptr) {
    PdfSink::Settings settings;
    settings.folder = folder;
    settings.label = &label_;
    settings.ops = ops;
    settings.converter = TALLYMORE_PDF_BINARY;
    settings.now = [] { return kDecember30; };
    return settings;
  }

  static std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  TempDir dir_;
  JobLabel label_{"17", "income-statement-and-balance-sheet"};
};

TEST_F(PdfSinkTest, NamesSortByTimeAndSayWhichLedgerAndReport) {
  EXPECT_EQ(PdfSink::DocumentName(label_, kDecember30, 1),
            "17-20261230-141502-income-statement-and-balance-sheet.pdf");
  EXPECT_EQ(PdfSink::DocumentName(label_, kDecember30, 3),
            "17-20261230-141502-income-statement-and-balance-sheet-3.pdf");
  EXPECT_EQ(PdfSink::DocumentName({"A1", "accounts-summary"}, kDecember30 + 3600 * 10, 1),
            "A1-20261231-001502-accounts-summary.pdf");
  EXPECT_EQ(PdfSink::DocumentName({}, kDecember30, 1), "20261230-141502-hard-copy.pdf");
}

TEST_F(PdfSinkTest, AJobIsWrittenUnderATemporaryNameAndRenamedWhenItEnds) {
  PdfSink sink(SettingsFor("out/docs"));
  sink.EndJob();  // no job yet: nothing happens
  EXPECT_FALSE(std::filesystem::exists("out"));
  sink.Send(std::string_view(kJob, 10));
  sink.Send(std::string_view(kJob).substr(10));
  // The folders are made on the first byte; only the temporary file stands in them.
  const std::vector<std::string> during = Names("out/docs");
  ASSERT_EQ(during.size(), 1u);
  EXPECT_TRUE(during[0].starts_with(".tallymore-")) << during[0];
  EXPECT_TRUE(during[0].ends_with(".pdf.part")) << during[0];
  sink.EndJob();
  EXPECT_EQ(Names("out/docs"),
            std::vector<std::string>{"17-20261230-141502-income-statement-and-balance-sheet.pdf"});
  EXPECT_TRUE(dir_.Read("out/docs/17-20261230-141502-income-statement-and-balance-sheet.pdf")
                  .starts_with("%PDF-"));
}

TEST_F(PdfSinkTest, NoDocumentIsEverReplaced) {
  std::filesystem::create_directory("docs");
  dir_.Write("docs/17-20261230-141502-accounts-summary.pdf", "an earlier copy");
  label_.report = "accounts-summary";
  PdfSink sink(SettingsFor("docs"));
  for (int job = 0; job < 2; ++job) {
    sink.Send(kJob);
    sink.EndJob();
  }
  EXPECT_EQ(Names("docs"), (std::vector<std::string>{
                               "17-20261230-141502-accounts-summary-2.pdf",
                               "17-20261230-141502-accounts-summary-3.pdf",
                               "17-20261230-141502-accounts-summary.pdf",
                           }));
  EXPECT_EQ(dir_.Read("docs/17-20261230-141502-accounts-summary.pdf"), "an earlier copy");
}

TEST_F(PdfSinkTest, AJobThatNeverEndsLeavesNoFile) {
  {
    PdfSink sink(SettingsFor("docs"));
    sink.Send(kJob);
  }
  EXPECT_EQ(Names("docs"), std::vector<std::string>{});
}

// Real file operations with one fault: the temporary file opened as `temporaryIs` in its
// place (a device), or an operation failing with an error.
class FaultyOps : public ForwardingFileOps {
 public:
  enum Where {
    kNone,
    kMakeDir,
    kStat,
    kOpenTemporary,
    kWrite,
    kOpenFinal,
    kFSync,
    kClose,
    kRename,
    kFSyncFolder
  };
  FaultyOps(Where where, int error, std::string temporaryIs = "")
      : where_(where), error_(error), temporaryIs_(std::move(temporaryIs)) {}

  int Open(const std::string& path, int flags, mode_t mode) override {
    const bool temporary = path.ends_with(".part");
    if (temporary && !temporaryIs_.empty())
      return ForwardingFileOps::Open(temporaryIs_, O_WRONLY, 0);
    if ((where_ == kOpenTemporary && temporary) || (where_ == kOpenFinal && !temporary)) {
      errno = error_;
      return -1;
    }
    return ForwardingFileOps::Open(path, flags, mode);
  }
  int MakeDir(const std::string& path, mode_t mode) override {
    return where_ == kMakeDir ? Fail() : ForwardingFileOps::MakeDir(path, mode);
  }
  int Stat(const std::string& path, struct stat& out) override {
    return where_ == kStat ? Fail() : ForwardingFileOps::Stat(path, out);
  }
  // The sink writes only the job's bytes for the converter, into a file in memory.
  ssize_t PWrite(int fd, const void* buffer, size_t count, off_t offset) override {
    return where_ == kWrite ? Fail() : ForwardingFileOps::PWrite(fd, buffer, count, offset);
  }
  int FSync(int fd) override {
    const bool folder = NameOf(fd).ends_with("/");
    if ((where_ == kFSync && !folder) || (where_ == kFSyncFolder && folder)) {
      errno = error_;
      return -1;
    }
    return ForwardingFileOps::FSync(fd);
  }
  // The temporary file's close fails after giving the descriptor up, as on Linux.
  int Close(int fd) override {
    const bool temporary = NameOf(fd).ends_with(".part");
    const int result = ForwardingFileOps::Close(fd);
    if (where_ != kClose || !temporary) return result;
    errno = error_;
    return -1;
  }
  int Rename(const std::string& from, const std::string& to) override {
    if (where_ == kRename) {
      errno = error_;
      return -1;
    }
    return ForwardingFileOps::Rename(from, to);
  }

 private:
  int Fail() const {
    errno = error_;
    return -1;
  }

  Where where_;
  int error_;
  std::string temporaryIs_;
};

TEST_F(PdfSinkTest, EveryFaultEndsTheRunWithItsMessageAndTheReason) {
  dir_.Write("a-file", "");
  struct Case {
    const char* name;
    std::string folder;
    FaultyOps ops;
    std::string converter;  // "" for the real one
    std::string message;
    std::size_t documents = 0;  // left in the folder after the fault
  } cases[] = {
      {"the folder is a file", "a-file", FaultyOps(FaultyOps::kNone, 0), "",
       "Device Unavailable\na-file: Not a directory"},
      {"a file in the folder's way", "a-file/docs", FaultyOps(FaultyOps::kNone, 0), "",
       "Device Unavailable\na-file/docs: Not a directory"},
      {"the folder cannot be made", "docs", FaultyOps(FaultyOps::kMakeDir, EACCES), "",
       "Device Unavailable\ndocs: Permission denied"},
      {"the folder cannot be looked at", "docs", FaultyOps(FaultyOps::kStat, EIO), "",
       "Device Unavailable\ndocs: Input/output error"},
      {"the temporary file cannot be made", "docs", FaultyOps(FaultyOps::kOpenTemporary, EACCES),
       "", "Device Unavailable\ndocs: Permission denied"},
      {"the job cannot be handed to the converter", "docs", FaultyOps(FaultyOps::kWrite, ENOMEM),
       "", "Device Fault\ndocs: Cannot allocate memory"},
      {"the disk fills while converting", "docs", FaultyOps(FaultyOps::kNone, 0, "/dev/full"), "",
       "Out of Paper\ndocs: No space left on device"},
      {"the disk fills when flushed", "docs", FaultyOps(FaultyOps::kFSync, ENOSPC), "",
       "Out of Paper\ndocs: No space left on device"},
      {"the flush fails", "docs", FaultyOps(FaultyOps::kFSync, EIO), "",
       "Device Unavailable\ndocs: Input/output error"},
      {"the close fails", "docs", FaultyOps(FaultyOps::kClose, EIO), "",
       "Device Unavailable\ndocs: Input/output error"},
      {"the disk fills when closed", "docs", FaultyOps(FaultyOps::kClose, ENOSPC), "",
       "Out of Paper\ndocs: No space left on device"},
      {"the final name cannot be made", "docs", FaultyOps(FaultyOps::kOpenFinal, EROFS), "",
       "Device Unavailable\ndocs: Read-only file system"},
      {"the rename fails", "docs", FaultyOps(FaultyOps::kRename, EIO), "",
       "Device Unavailable\ndocs: Input/output error"},
      // The document is whole under its name, which may not survive a power loss.
      {"the folder's flush fails", "docs", FaultyOps(FaultyOps::kFSyncFolder, EIO), "",
       "Device Unavailable\ndocs: Input/output error", 1},
      {"no converter", "docs", FaultyOps(FaultyOps::kNone, 0), "/no/such/tallymore-pdf",
       "Device Unavailable\ndocs: /no/such/tallymore-pdf cannot be started: No such file or "
       "directory"},
      {"the converter fails", "docs", FaultyOps(FaultyOps::kNone, 0), "/bin/false",
       "Device Fault\ndocs: tallymore-pdf ended with status 1"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all("docs");
    PdfSink::Settings settings = SettingsFor(c.folder, &c.ops);
    if (!c.converter.empty()) settings.converter = c.converter;
    PdfSink sink(std::move(settings));
    std::string message;
    try {
      sink.Send(kJob);
      sink.EndJob();
    } catch (const RunEnded& ended) {
      message = ended.what();
    }
    EXPECT_EQ(message, c.message);
    if (std::filesystem::is_directory("docs")) {
      const std::vector<std::string> names = Names("docs");
      EXPECT_EQ(names.size(), c.documents) << "a file left behind";
      for (const std::string& name : names) EXPECT_TRUE(name.ends_with(".pdf")) << name;
    }
    // After a fault the next job starts afresh.
    if (c.folder == "docs") {
      PdfSink again(SettingsFor("docs"));
      again.Send(kJob);
      EXPECT_NO_THROW(again.EndJob());
    }
  }
}

// Before sign-on the sink looks at the converter and the folder through its FileOps; a look
// that fails is the reason the printer is refused, never taken for a usable printer.
TEST_F(PdfSinkTest, TheConverterAndTheFolderAreLookedAtThroughTheSeam) {
  using Call = RefusingFileOps::Call;
  std::filesystem::create_directory("docs");
  const struct {
    const char* name;
    std::string folder;
    Call call;
    int error;
    std::string part;  // of the path refused
    std::string reason;
  } cases[] = {
      {"the converter may not be run", "docs", Call::Access, EACCES, "tallymore-pdf",
       std::string("cannot run ") + TALLYMORE_PDF_BINARY + ": Permission denied"},
      {"no converter", "docs", Call::Access, ENOENT, "tallymore-pdf",
       "tallymore-pdf is not installed beside the program"},
      {"the folder cannot be looked at", "docs", Call::Stat, EIO, "docs",
       "docs: Input/output error"},
      {"the folder may not be written", "docs", Call::Access, EROFS, "docs",
       "docs: Read-only file system"},
      {"the folder above one to be made", "docs/new/deeper", Call::Access, EACCES, "docs",
       "docs: Permission denied"},
      {"the current folder is gone", "", Call::Stat, ENOENT, ".", ".: No such file or directory"},
      {"nothing refused", "docs/new", Call::Stat, EIO, "no such part", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RefusingFileOps ops(c.call, c.error, c.part);
    EXPECT_EQ(PdfSink(SettingsFor(c.folder, &ops)).Unusable(), c.reason);
    if (!c.reason.empty()) {
      EXPECT_GT(ops.refused(), 0);
    }
  }
}

}  // namespace
}  // namespace tallymore::testing
