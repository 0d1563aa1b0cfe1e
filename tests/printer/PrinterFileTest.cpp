// The printer file: appending, the faults with their reasons, FIFOs that no program reads or
// that stop taking bytes, and the check of the destination made before sign-on.
#include "printer/PrinterFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <memory>
#include <string>

#include "base/RunEnded.h"
#include "printer/PrinterChannel.h"
#include "printer/PrinterDestination.h"
#include "support/FaultOf.h"
#include "support/ForwardingFileOps.h"
#include "support/RefusingFileOps.h"
#include "support/TempDir.h"

namespace tallymore {
namespace {

using std::chrono::milliseconds;
using testing::TempDir;

constexpr milliseconds kShort{200};  // for waits whose end is the time limit itself

using testing::FaultOf;

// A FIFO in the current folder, with SIGPIPE ignored as the program ignores it.
void MakeFifo(const char* name) {
  std::signal(SIGPIPE, SIG_IGN);
  ASSERT_EQ(::mkfifo(name, 0600), 0);
}

TEST(PrinterFileSink, ALongRunReachesTheFileWhole) {
  TempDir dir;
  {
    PrinterFileSink sink("OUT.PRN");
    PrinterChannel printer(sink);
    printer.WriteRaw(std::string(5000, 'X'));
    printer.SendFormFeed();
    printer.EndJob();
  }
  std::string expected;
  for (int i = 0; i < 62; ++i) expected += std::string(80, 'X') + "\r\n";
  expected += std::string(40, 'X') + "\f\r\n";
  EXPECT_EQ(dir.Read("OUT.PRN"), expected);
}

TEST(PrinterFileSink, HardCopiesAreAppendedToTheDefaultFile) {
  TempDir dir;
  dir.Write(kDefaultPrinterFile, "EARLIER\r\n");
  {
    std::unique_ptr<PrinterSink> sink = MakePrinterSink("");
    PrinterChannel printer(*sink);
    printer.Line("FIRST");
    printer.EndJob();
    printer.Line("SECOND");
    printer.SendFormFeed();
    printer.EndJob();
  }
  {
    std::unique_ptr<PrinterSink> sink = MakePrinterSink(kDefaultPrinterFile);
    sink->Send(std::string("\0\xff", 2));
  }
  EXPECT_EQ(dir.Read(kDefaultPrinterFile),
            std::string("EARLIER\r\nFIRST\r\nSECOND\r\n\f\r\n\0\xff", 29));
}

TEST(PrinterFileSink, NoFileAppearsWhenNothingIsPrinted) {
  TempDir dir;
  {
    std::unique_ptr<PrinterSink> sink = MakePrinterSink("");
    EXPECT_EQ(sink->Unusable(), "");
    sink->EndJob();
    sink->Send("");
    sink->EndJob();
  }
  EXPECT_FALSE(dir.Exists(kDefaultPrinterFile));
}

TEST(PrinterFileSink, FaultsEndTheRunWithTheirMessagesAndReasons) {
  TempDir dir;
  dir.Write("file", "");
  const struct {
    std::string destination;
    std::string message;
  } cases[] = {
      {"missing/PRINTER.PRN", "Device Unavailable\nmissing/PRINTER.PRN: No such file or directory"},
      {".", "Device Unavailable\n.: Is a directory"},
      {"file/PRINTER.PRN", "Device Unavailable\nfile/PRINTER.PRN: Not a directory"},
      {"/dev/full", "Out of Paper\n/dev/full: No space left on device"},
  };
  for (const auto& c : cases) {
    std::unique_ptr<PrinterSink> sink = MakePrinterSink(c.destination);
    EXPECT_EQ(FaultOf([&] { sink->Send("X\r\n"); }), c.message) << c.destination;
  }
  EXPECT_FALSE(dir.Exists("missing"));
}

TEST(PrinterFileSink, AFifoWhoseReaderGoesAwayIsADeviceFault) {
  TempDir dir;
  MakeFifo("fifo");
  const int reader = ::open("fifo", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  PrinterFileSink sink("fifo");
  sink.Send("A");
  ::close(reader);  // writing to a FIFO nobody reads fails with EPIPE
  EXPECT_EQ(FaultOf([&] { sink.Send("B"); }), "Device Fault\nfifo: Broken pipe");
}

TEST(PrinterFileSink, AFifoThatNoProgramReadsIsADeviceTimeout) {
  TempDir dir;
  MakeFifo("fifo");
  PrinterFileSink sink("fifo", RealFileOps(), kShort);
  EXPECT_EQ(sink.Unusable(), "");  // a reader may come before the first hard copy
  EXPECT_EQ(FaultOf([&] { sink.Send("X\r\n"); }),
            "Device Timeout\nfifo: no program read it within 200 milliseconds");
}

TEST(PrinterFileSink, AFifoThatStopsTakingBytesIsADeviceTimeout) {
  TempDir dir;
  MakeFifo("fifo");
  const int reader = ::open("fifo", O_RDONLY | O_NONBLOCK);  // opened, never read
  ASSERT_GE(reader, 0);
  PrinterFileSink sink("fifo", RealFileOps(), kShort);
  EXPECT_EQ(FaultOf([&] { sink.Send(std::string(1 << 20, 'X')); }),
            "Device Timeout\nfifo: took no byte for 200 milliseconds");
  ::close(reader);
}

// Opens fail with ENXIO (no reader yet) a number of times, then go through.
class LateReader : public testing::ForwardingFileOps {
 public:
  explicit LateReader(int refusals) : refusals_(refusals) {}
  int Open(const std::string& path, int flags, mode_t mode) override {
    if (refusals_ > 0) {
      --refusals_;
      errno = ENXIO;
      return -1;
    }
    return ForwardingFileOps::Open(path, flags, mode);
  }

 private:
  int refusals_;
};

TEST(PrinterFileSink, AFifoIsWrittenOnceItsReaderComes) {
  TempDir dir;
  MakeFifo("fifo");
  const int reader = ::open("fifo", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  LateReader ops(5);
  {
    PrinterFileSink sink("fifo", ops);
    sink.Send("LINE\r\n");
    sink.EndJob();
  }
  char got[16] = {};
  EXPECT_EQ(::read(reader, got, sizeof got), 6);
  EXPECT_EQ(std::string(got), "LINE\r\n");
  ::close(reader);
}

TEST(PrinterFileSink, ABreakDuringTheWaitEndsTheRunAtOnce) {
  TempDir dir;
  MakeFifo("fifo");
  // The time limit is long: only the break can end these waits in time.
  for (bool reader : {false, true}) {
    SCOPED_TRACE(reader ? "a FIFO that takes no byte" : "a FIFO that no program reads");
    const int fd = reader ? ::open("fifo", O_RDONLY | O_NONBLOCK) : -1;
    PrinterFileSink sink("fifo", RealFileOps(), milliseconds(60000));
    int checks = 0;
    sink.SetBreakCheck([&checks] { return ++checks > 3; });  // asked for during the wait
    EXPECT_EQ(FaultOf([&] { sink.Send(std::string(1 << 20, 'X')); }), kBreakMessage);
    if (fd >= 0) ::close(fd);
  }
}

TEST(PrinterFileSink, TheDestinationIsCheckedWithoutCreatingAnything) {
  TempDir dir;
  dir.Write("file", "");
  ASSERT_EQ(::mkdir("folder", 0755), 0);
  const struct {
    std::string destination;
    std::string reason;
  } cases[] = {
      {"PRINTER.PRN", ""},
      {"file", ""},
      {"folder/NEW.PRN", ""},
      {"/dev/null", ""},
      {"missing/NEW.PRN", "No such file or directory"},
      {"file/NEW.PRN", "Not a directory"},
      {"folder", "Is a directory"},
      {"/", "Is a directory"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PrinterFileSink(c.destination).Unusable(), c.reason) << c.destination;
  }
  EXPECT_FALSE(dir.Exists("PRINTER.PRN"));
  EXPECT_FALSE(dir.Exists("folder/NEW.PRN"));
  EXPECT_EQ(dir.Read("file"), "");
}

TEST(PrinterFileSink, AFileOrFolderThatMayNotBeWrittenIsRefused) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write anything";
  TempDir dir;
  dir.Write("locked", "");
  ASSERT_EQ(::chmod("locked", 0444), 0);
  ASSERT_EQ(::mkdir("shut", 0555), 0);
  EXPECT_EQ(PrinterFileSink("locked").Unusable(), "Permission denied");
  EXPECT_EQ(PrinterFileSink("shut/NEW.PRN").Unusable(), "Permission denied");
  PrinterFileSink sink("locked");
  EXPECT_EQ(FaultOf([&] { sink.Send("X"); }), "Device Unavailable\nlocked: Permission denied");
}

// The looks at the folder of a file still to be made, and at a FIFO without a reader, go
// through the seam: a refused look is the reason the printer is refused, whoever runs it.
TEST(PrinterFileSink, TheFolderAndTheFifoAreLookedAtThroughTheSeam) {
  using testing::RefusingFileOps;
  using Call = RefusingFileOps::Call;
  TempDir dir;
  ASSERT_EQ(::mkdir("folder", 0755), 0);
  MakeFifo("fifo");
  const struct {
    std::string destination;
    Call call;
    int error;
    std::string reason;
  } cases[] = {
      {"folder/NEW.PRN", Call::Stat, EIO, "Input/output error"},
      {"folder/NEW.PRN", Call::Access, EACCES, "Permission denied"},
      {"folder/NEW.PRN", Call::Access, EROFS, "Read-only file system"},
      // Not known to be a FIFO, it is a device that is not there.
      {"fifo", Call::Stat, EIO, "No such device or address"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.destination + ": " + c.reason);
    RefusingFileOps ops(c.call, c.error, c.destination.substr(0, c.destination.find('/')));
    PrinterFileSink sink(c.destination, ops);
    EXPECT_EQ(sink.Unusable(), c.reason);
    EXPECT_GT(ops.refused(), 0);
  }
  RefusingFileOps ops(Call::Stat, EIO, "fifo");
  PrinterFileSink sink("fifo", ops, kShort);
  EXPECT_EQ(FaultOf([&] { sink.Send("X"); }),
            "Device Unavailable\nfifo: No such device or address");
  EXPECT_FALSE(dir.Exists("folder/NEW.PRN"));
}

}  // namespace
}  // namespace tallymore
