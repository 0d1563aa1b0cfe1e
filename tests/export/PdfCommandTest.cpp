// The "pdf" command of the ledger program: the default document name, standard output, the
// converter's failures passed on as the command's, an output that is no regular file refused,
// and the ledger program itself free of the PDF libraries (it runs the converter beside it, so
// it must not load them at start-up).
#include "export/PdfCommand.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "support/ToolTestSupport.h"

namespace tallymore::testing {
namespace {

const std::string kProgram = TALLYMORE_BINARY;

TEST(PdfCommand, TheDefaultNameReplacesTheExtension) {
  const struct {
    const char* printerFile;
    const char* document;
  } kCases[] = {
      {"PRINTER.PRN", "PRINTER.pdf"},
      {"copies/june.prn", "copies/june.pdf"},
      {"PRINTER", "PRINTER.pdf"},
      {"old.pdf", "old.pdf.pdf"},
      {"shop.d/PRINTER", "shop.d/PRINTER.pdf"},
      {".prn", ".prn.pdf"},
      {"-", "-"},
  };
  for (const auto& c : kCases) EXPECT_EQ(DefaultPdfName(c.printerFile), c.document);
}

TEST(PdfCommand, WrongArgumentsAndAMissingConverter) {
  struct Case {
    std::vector<std::string> words;
    std::string firstError;
  };
  const Case cases[] = {
      {{"pdf"}, "tallymore pdf: PRINTER_FILE is needed"},
      {{"pdf", "--output"}, "tallymore pdf: --output needs a value"},
      {{"pdf", "--output=", "A.PRN"}, "tallymore pdf: --output needs a value"},
      {{"pdf", "A.PRN", "B.PRN"}, "tallymore pdf: only one PRINTER_FILE may be given"},
      {{"pdf", ""}, "tallymore pdf: an empty file name"},
      {{"pdf", "--paper", "legal", "A.PRN"}, "tallymore pdf: unknown paper legal (letter or a4)"},
  };
  for (const Case& c : cases) {
    const ToolRun run = RunToolCommand(c.words);
    EXPECT_EQ(run.status, 2) << c.firstError;
    EXPECT_EQ(run.err, c.firstError + "\nTry 'tallymore pdf --help'.\n");
  }
  const ToolRun help = RunToolCommand({"pdf", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("usage: tallymore pdf")) << help.out;
  std::ostringstream out, err;
  CommandCall call{"pdf", "", {"PRINTER.PRN"}, out, err, RealFileOps()};
  EXPECT_EQ(RunPdf(call, "/no/such/tallymore-pdf"), 1);
  EXPECT_EQ(err.str(),
            "tallymore pdf: cannot start /no/such/tallymore-pdf: No such file or directory\n");
}

TEST(PdfCommand, ThePrinterFileBecomesOneDocument) {
  if (!HaveProgram("pdfinfo")) GTEST_SKIP() << "poppler-utils is not installed";
  TempDir dir;
  dir.Write("PRINTER.PRN", "ONE\r\n\f\r\nTWO\r\n\f\r\nTHREE\r\n\f\r\n");
  const ShellRun run = Shell(kProgram + " pdf PRINTER.PRN");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(Shell("pdfinfo PRINTER.pdf | grep '^Pages:'").out, "Pages:           3\n");
  EXPECT_EQ(Shell(kProgram + " pdf --paper letter --output - PRINTER.PRN > out.pdf").status, 0);
  EXPECT_EQ(Shell("pdfinfo out.pdf | grep '^Page size:'").out,
            "Page size:       612 x 792 pts (letter)\n");
  // The converter's reason comes through; each of its failures is the command's status 1.
  const ShellRun missing = Shell(kProgram + " pdf NONE.PRN");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "tallymore-pdf: NONE.PRN: No such file or directory\n");
  EXPECT_EQ(Shell(kProgram + " pdf --output - PRINTER.PRN > /dev/full").status, 1);
  // A printer file whose name begins with "-" comes after "--", and reaches the converter as
  // a file.
  dir.Write("-odd.prn", "ODD\r\n\f\r\n");
  EXPECT_EQ(Shell(kProgram + " pdf -- -odd.prn").status, 0);
  EXPECT_EQ(Shell("pdfinfo ./-odd.pdf | grep '^Pages:'").out, "Pages:           1\n");
}

// The check comes before the converter is started: the converter named here does not exist,
// so an output that is let through says it cannot be started, and none can wait on a FIFO.
TEST(PdfCommand, AnOutputThatIsNoRegularFileIsRefusedBeforeTheConverterStarts) {
  TempDir dir;
  ASSERT_EQ(::mkfifo("pipe", 0666), 0);
  ASSERT_EQ(::mkfifo("FIFO.pdf", 0666), 0);
  ASSERT_EQ(::symlink("pipe", "link"), 0);
  ASSERT_EQ(::mkdir("folder", 0777), 0);
  dir.Write("old.pdf", "an earlier document");
  const std::string kMissing = "/no/such/tallymore-pdf";
  // The words after "pdf", and what the output is refused as ("" when the converter is
  // started for it).
  const struct {
    std::vector<std::string> args;
    std::string refusedAs;
  } kCases[] = {
      {{"--output", "pipe", "P.PRN"}, "pipe is a FIFO"},
      {{"--output", "link", "P.PRN"}, "link is a FIFO"},
      {{"FIFO.PRN"}, "FIFO.pdf is a FIFO"},
      {{"--output", "folder", "P.PRN"}, "folder is a folder"},
      {{"--output", "/dev/null", "P.PRN"}, "/dev/null is a device"},
      {{"--output", "old.pdf", "P.PRN"}, ""},
      {{"--output", "new.pdf", "P.PRN"}, ""},
      {{"--output", "-", "P.PRN"}, ""},
      {{"--output", "no/such/folder.pdf", "P.PRN"}, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : c.args[0]);
    std::ostringstream out, err;
    CommandCall call{"pdf", "", c.args, out, err, RealFileOps()};
    const int status = RunPdf(call, kMissing);
    if (c.refusedAs.empty()) {
      EXPECT_EQ(status, 1);
      EXPECT_EQ(err.str(),
                "tallymore pdf: cannot start " + kMissing + ": No such file or directory\n");
    } else {
      EXPECT_EQ(status, 1);
      EXPECT_EQ(err.str(), "tallymore pdf: " + c.refusedAs +
                               ", not a regular file; nothing written (--output - writes to "
                               "standard output)\n");
    }
  }
}

TEST(PdfCommand, TheLedgerProgramLinksNoPdfLibrary) {
  if (!HaveProgram("readelf")) GTEST_SKIP() << "binutils is not installed";
  const ShellRun needed = Shell("readelf -d '" + kProgram + "'");
  ASSERT_EQ(needed.status, 0) << needed.out;
  for (const char* library : {"libcairo", "libfontconfig", "libfreetype", "libpixman"}) {
    EXPECT_EQ(needed.out.find(library), std::string::npos) << library << "\n" << needed.out;
  }
  // Nor is any of them linked in whole.
  const ShellRun symbols = Shell("nm -C '" + kProgram + "' | grep -c -E ' (cairo_|Fc[A-Z]|FT_)'");
  EXPECT_EQ(symbols.out, "0\n");
}

// A folder that cannot be made is refused before sign-on, as any printer that cannot work;
// one that goes away during the run is a fault of the first copy (the sink's own tests).
TEST(PdfCommand, APrinterFolderThatCannotBeMadeIsRefusedBeforeSignOn) {
  TempDir dir;
  ASSERT_EQ(RunToolCommand({"sample", "."}).status, 0);
  dir.Write("a-file", "");
  dir.Write("replies", "\n1\n12/30/26\n5\nY\n\n10\n");
  const ShellRun run = Shell(kProgram + " --printer pdf:a-file/docs < replies");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(
      run.out.find("tallymore: cannot print to pdf:a-file/docs: a-file/docs: Not a directory"),
      std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("TALLYMORE"), std::string::npos) << "signed on: " << run.out;
}

}  // namespace
}  // namespace tallymore::testing
