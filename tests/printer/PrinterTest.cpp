// The printer channel's column and line ends, and the file and spooler sinks with their faults.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "printer/Printer.h"
#include "printer/PrinterFile.h"
#include "printer/PrinterSpooler.h"
#include "support/RecordingPrinter.h"
#include "base/RunEnded.h"
#include "support/TempDir.h"

namespace tallymore {
namespace {

using testing::TempDir;

// The fault message a step ends with, or "" when it ends normally.
template <typename Step>
std::string FaultOf(Step step) {
  try {
    step();
  } catch (const RunEnded& ended) {
    return ended.what();
  }
  return "";
}

TEST(PrinterLine, ControlCharactersPassUnchangedAndDoNotMoveTheColumn) {
  RecordingPrinter sink;
  PrinterChannel printer(sink);
  const std::string text = std::string("A\0B", 3) + "\t\x1b\x1f" + " \x7f\xe9";
  printer.WriteRaw(text);
  EXPECT_EQ(sink.bytes(), text);
  EXPECT_EQ(printer.Column(), 6);  // A, B, blank, DEL and 0xE9 are printable
}

TEST(PrinterLine, The80thPrintableCharacterEndsTheLineAtOnce) {
  struct Case {
    std::string text;
    std::string bytes;
    int column;
  };
  const std::string x79(79, 'X');
  const Case cases[] = {
      {x79, x79, 80},
      {x79 + "Y", x79 + "Y\r\n", 1},
      {x79 + "\a\bY", x79 + "\a\bY\r\n", 1},  // control characters do not count
      {x79 + "YZ" + '\0', x79 + "Y\r\nZ" + '\0', 2},
      {std::string(165, 'X'),
       std::string(80, 'X') + "\r\n" + std::string(80, 'X') + "\r\n" + "XXXXX", 6},
  };
  for (const Case& c : cases) {
    RecordingPrinter sink;
    PrinterChannel printer(sink);
    printer.WriteRaw(c.text);
    EXPECT_EQ(sink.bytes(), c.bytes) << c.text.size();
    EXPECT_EQ(printer.Column(), c.column) << c.text.size();
  }
}

// A sink that takes runs whole gets a line's characters in one call; the bytes and the column
// must be those of the characters sent one by one (a recorder told to fail gets them so).
TEST(PrinterLine, RunsAndSingleCharactersGiveTheSameBytesAndColumn) {
  const std::string texts[] = {
      std::string(79, 'X') + "\aYZ",
      std::string("\0\0AB\r\n", 6) + std::string(200, '-'),
      std::string(80, ' ') + "\f",
  };
  for (const std::string& text : texts) {
    RecordingPrinter whole;
    PrinterChannel inRuns(whole);
    RecordingPrinter single;
    single.FailAfter(1000, kDeviceFault);
    PrinterChannel oneByOne(single);
    ASSERT_TRUE(whole.TakesRunsWhole());
    ASSERT_FALSE(single.TakesRunsWhole());
    for (PrinterChannel* printer : {&inRuns, &oneByOne}) {
      printer->WriteText("AB");
      printer->WriteRaw(text);
      printer->TabTo(70);
      printer->WriteRaw(text);
    }
    EXPECT_EQ(whole.bytes(), single.bytes()) << text.size();
    EXPECT_EQ(inRuns.Column(), oneByOne.Column()) << text.size();
  }
}

TEST(PrinterFileSink, ALongRunReachesTheFileWhole) {
  TempDir dir;
  const std::string line = std::string(5000, 'X');
  {
    PrinterFileSink sink("OUT.PRN");
    PrinterChannel printer(sink);
    printer.WriteRaw(line);
    printer.SendFormFeed();
    printer.EndJob();
  }
  std::string expected;
  for (int i = 0; i < 62; ++i) expected += std::string(80, 'X') + "\r\n";
  expected += std::string(40, 'X') + "\f\r\n";
  EXPECT_EQ(dir.Read("OUT.PRN"), expected);
}

TEST(PrinterLine, AFullLineThenALineEndGivesTheLineAndAnEmptyLine) {
  RecordingPrinter sink;
  PrinterChannel printer(sink);
  printer.Line(std::string(80, '-'));
  EXPECT_EQ(sink.bytes(), std::string(80, '-') + "\r\n\r\n");
  EXPECT_EQ(printer.Column(), 1);
}

TEST(PrinterLine, TheFormFeedLineIsTheBytes12And13And10) {
  RecordingPrinter sink;
  PrinterChannel printer(sink);
  printer.SendFormFeed();
  printer.WriteRaw("AB");
  printer.SendFormFeed();
  EXPECT_EQ(sink.bytes(), "\f\r\nAB\f\r\n");
  EXPECT_EQ(printer.Column(), 1);
}

TEST(PrinterLine, EveryByteReachesTheSinkBeforeAFault) {
  RecordingPrinter sink;
  sink.FailAfter(3, kOutOfPaper);
  PrinterChannel printer(sink);
  EXPECT_EQ(FaultOf([&] { printer.WriteRaw("ABCDE"); }), kOutOfPaper);
  EXPECT_EQ(sink.bytes(), "ABC");
  EXPECT_EQ(printer.Column(), 4);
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
    sink->EndJob();
    sink->Send("");
    sink->EndJob();
  }
  EXPECT_FALSE(dir.Exists(kDefaultPrinterFile));
}

TEST(PrinterFileSink, FaultsEndTheRunWithTheirMessages) {
  TempDir dir;
  const struct {
    std::string destination;
    const char* fault;
  } cases[] = {
      {"missing/PRINTER.PRN", kDeviceUnavailable},
      {".", kDeviceUnavailable},
      {"/dev/full", kOutOfPaper},
  };
  for (const auto& c : cases) {
    std::unique_ptr<PrinterSink> sink = MakePrinterSink(c.destination);
    EXPECT_EQ(FaultOf([&] { sink->Send("X\r\n"); }), c.fault) << c.destination;
  }
  EXPECT_FALSE(dir.Exists("missing"));
}

TEST(PrinterFileSink, AnyOtherWriteErrorIsADeviceFault) {
  TempDir dir;
  std::signal(SIGPIPE, SIG_IGN);
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  const int reader = ::open("fifo", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  PrinterFileSink sink("fifo");
  sink.Send("A");
  ::close(reader);  // writing to a FIFO nobody reads fails with EPIPE
  EXPECT_EQ(FaultOf([&] { sink.Send("B"); }), kDeviceFault);
}

TEST(PrinterSpoolerSink, CommandsAreSplitAtBlanksOnly) {
  using Words = std::vector<std::string>;
  EXPECT_EQ(PrinterSpoolerSink::SplitCommand("lpr  -P office\t-o 'a b'"),
            (Words{"lpr", "-P", "office", "-o", "'a", "b'"}));
  EXPECT_EQ(PrinterSpoolerSink::SplitCommand("  lp  "), Words{"lp"});
  EXPECT_EQ(PrinterSpoolerSink::SplitCommand(" \t "), Words{});
}

TEST(PrinterSpoolerSink, EachHardCopyIsOneRunOfTheCommandGivenEveryByte) {
  TempDir dir;
  std::string all;
  for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
  std::unique_ptr<PrinterSink> sink = MakePrinterSink("|tee copy.prn");
  sink->EndJob();  // an empty job starts nothing
  EXPECT_FALSE(dir.Exists("copy.prn"));

  PrinterChannel printer(*sink);
  printer.Line("FIRST");
  sink->Send(all);
  printer.EndJob();
  EXPECT_EQ(dir.Read("copy.prn"), "FIRST\r\n" + all);

  // tee empties its file when it starts, so only the second job's bytes are left.
  printer.Line("SECOND");
  printer.SendFormFeed();
  printer.EndJob();
  EXPECT_EQ(dir.Read("copy.prn"), "SECOND\r\n\f\r\n");
}

TEST(PrinterSpoolerSink, FaultsEndTheRunWithTheirMessages) {
  TempDir dir;
  using std::chrono::milliseconds;
  const std::string pipeful(200 * 1024, 'X');
  // The time limit is short only where the fault is the time-out itself, so a slow machine
  // cannot turn the other faults into time-outs.
  const struct {
    std::string command;
    std::string bytes;
    milliseconds timeout;
    const char* fault;
  } cases[] = {
      {"false", "X\r\n", milliseconds(5000), kDeviceFault},  // non-zero exit status
      {"true", pipeful, milliseconds(5000), kDeviceFault},   // exits without reading
      {"/nonexistent/cmd", "X", milliseconds(5000), kDeviceUnavailable},
      {"", "X", milliseconds(5000), kDeviceUnavailable},
      {"sleep 5", pipeful, milliseconds(200), kDeviceTimeout},  // takes no byte
      {"sleep 5", "X", milliseconds(200), kDeviceTimeout},  // does not finish after its input
  };
  for (const auto& c : cases) {
    PrinterSpoolerSink sink(PrinterSpoolerSink::SplitCommand(c.command), c.timeout);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(FaultOf([&] {
                sink.Send(c.bytes);
                sink.EndJob();
              }),
              c.fault)
        << c.command;
    // Nobody waits for the five seconds of sleep.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << c.command;
    sink.EndJob();  // the faulty job was given up; nothing is left to wait for
  }
}

TEST(PrinterSpoolerSink, AMissingCommandIsUnavailableThroughTheDestination) {
  std::unique_ptr<PrinterSink> sink = MakePrinterSink("|/nonexistent/cmd -x");
  EXPECT_EQ(FaultOf([&] { sink->Send("X"); }), kDeviceUnavailable);
}

}  // namespace
}  // namespace tallymore
