// tallymore-pdf as a program: what it writes where, the paper, the embedded font, and an exit
// status and a line of reason for every failure, with nothing left under the output's name
// (a document whose close fails included).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>
#include <string>

#include "pdf/Converter.h"
#include "pdf/ConverterCommand.h"
#include "pdf/PdfReading.h"
#include "support/ForwardingFileOps.h"
#include "support/RefusingFileOps.h"
#include "support/TempDir.h"
#include "support/ToolTestSupport.h"

namespace tallymore::testing {
namespace {

const std::string kConverter = TALLYMORE_PDF_BINARY;
constexpr const char* kTwoPages = "FIRST PAGE\r\n\f\r\n   SECOND\r\n\f\r\n";

class ConverterProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
    ASSERT_EQ(::access(kConverter.c_str(), X_OK), 0) << kConverter << " is missing";
    dir_.Write("PRINTER.PRN", kTwoPages);
  }
  // The converter run with `arguments` (a shell command line's words, redirections
  // included) in the folder; its standard error is in the run's output.
  static ShellRun Convert(const std::string& arguments) {
    return Shell("{ LC_ALL=C " + kConverter + " " + arguments + "; }");
  }
  // The names in the folder, in order.
  static std::string Files() { return Shell("ls -A").out; }

  TempDir dir_;
};

TEST_F(ConverterProgram, AFileOrAStreamGoesInAndOneDocumentComesOut) {
  for (const char* arguments : {"--output out.pdf PRINTER.PRN", "< PRINTER.PRN > out.pdf",
                                "- --output - < PRINTER.PRN > out.pdf"}) {
    SCOPED_TRACE(arguments);
    const ShellRun run = Convert(arguments);
    EXPECT_EQ(run.status, kConverted) << run.out;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(PdfInfo("out.pdf", "Pages"), "2");
    EXPECT_EQ(WithoutOuterBlankLines(PdfTextPages("out.pdf")),
              (std::vector<Page>{{"FIRST PAGE"}, {"   SECOND"}}));
    EXPECT_EQ(Files(), "PRINTER.PRN\nout.pdf\n");  // no temporary file left behind
  }
}

TEST_F(ConverterProgram, ThePaperComesFromTheOptionOrTheLocale) {
  EXPECT_EQ(Convert("--paper letter --output out.pdf PRINTER.PRN").status, kConverted);
  EXPECT_EQ(PdfInfo("out.pdf", "Page size"), "612 x 792 pts (letter)");
  EXPECT_EQ(Convert("--paper A4 --output out.pdf PRINTER.PRN").status, kConverted);
  EXPECT_EQ(PdfInfo("out.pdf", "Page size"), "595.276 x 841.89 pts (A4)");
  EXPECT_EQ(Convert("--output out.pdf PRINTER.PRN").status, kConverted);  // the C locale
  EXPECT_EQ(PdfInfo("out.pdf", "Page size"), "595.276 x 841.89 pts (A4)");
}

TEST_F(ConverterProgram, TheFontIsDejaVuSansMonoEmbedded) {
  ASSERT_EQ(Convert("--output out.pdf PRINTER.PRN").status, kConverted);
  const std::string fonts = Shell("pdffonts out.pdf").out;
  EXPECT_NE(fonts.find("DejaVuSansMono"), std::string::npos) << fonts;
  // Every font line says embedded, subset and with a Unicode map: "yes yes yes".
  EXPECT_NE(fonts.find("yes yes yes"), std::string::npos) << fonts;
  EXPECT_EQ(fonts.find(" no "), std::string::npos) << fonts;
}

TEST_F(ConverterProgram, EveryFailureHasItsStatusAndOneLineOfReason) {
  dir_.Write("EMPTY.PRN", "");
  dir_.Write("out.pdf", "an earlier document");
  const struct {
    const char* arguments;
    int status;
    const char* message;
  } kCases[] = {
      {"--output out.pdf MISSING.PRN", kConverterInputFailed,
       "tallymore-pdf: MISSING.PRN: No such file or directory\n"},
      {"--output out.pdf EMPTY.PRN", kConverterInputFailed,
       "tallymore-pdf: EMPTY.PRN: nothing to print in it\n"},
      {"--output out.pdf . ", kConverterInputFailed, "tallymore-pdf: .: Is a directory\n"},
      {"--paper legal PRINTER.PRN", kConverterWrongArguments,
       "tallymore-pdf: unknown paper legal (letter or a4)\n"},
      {"--colour PRINTER.PRN", kConverterWrongArguments,
       "tallymore-pdf: unknown option --colour\n"},
      {"PRINTER.PRN EMPTY.PRN", kConverterWrongArguments,
       "tallymore-pdf: only one printer file, please\n"},
      {"--output", kConverterWrongArguments, "tallymore-pdf: --output needs a value\n"},
      {"--output no/such/folder.pdf PRINTER.PRN", kConverterCannotWrite,
       "tallymore-pdf: no/such/folder.pdf: No such file or directory\n"},
      {"--output PRINTER.PRN/x.pdf PRINTER.PRN", kConverterCannotWrite,
       "tallymore-pdf: PRINTER.PRN/x.pdf: Not a directory\n"},
      {"--output /dev/full PRINTER.PRN", kConverterDiskFull,
       "tallymore-pdf: /dev/full: No space left on device\n"},
      {"PRINTER.PRN > /dev/full", kConverterDiskFull,
       "tallymore-pdf: standard output: No space left on device\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.arguments);
    const ShellRun run = Convert(std::string(c.arguments));
    EXPECT_EQ(run.status, c.status);
    EXPECT_TRUE(run.out.starts_with(c.message)) << run.out;
    EXPECT_EQ(dir_.Read("out.pdf"), "an earlier document");
    EXPECT_EQ(Files(), "EMPTY.PRN\nPRINTER.PRN\nout.pdf\n");
  }
}

// The output's name is looked at through the seam, in this process: a look that fails is a
// document that cannot be written, never taken for a name that is free.
TEST(ConverterCommand, AnOutputThatCannotBeLookedAtIsNotWritten) {
  TempDir dir;
  dir.Write("PRINTER.PRN", kTwoPages);
  RefusingFileOps ops(RefusingFileOps::Call::Stat, EIO, "out.pdf");
  std::ostringstream out, err;
  EXPECT_EQ(RunConverter({"--output", "out.pdf", "PRINTER.PRN"}, ops, out, err),
            kConverterCannotWrite);
  EXPECT_EQ(err.str(), "tallymore-pdf: out.pdf: Input/output error\n");
  EXPECT_EQ(ops.refused(), 1);
  EXPECT_EQ(Shell("ls -A").out, "PRINTER.PRN\n");
}

// Real file operations whose close of the document fails (a network file system reports a
// failed write there), after giving the descriptor up as Linux does.
class FailingDocumentClose : public ForwardingFileOps {
 public:
  int Close(int fd) override {
    const std::string name = NameOf(fd);
    const int result = ForwardingFileOps::Close(fd);
    if (name != "/dev/null" && !name.ends_with(".part")) return result;
    errno = EIO;
    return -1;
  }
};

TEST(ConverterCommand, ADocumentWhoseCloseFailsIsNotWritten) {
  TempDir dir;
  dir.Write("PRINTER.PRN", kTwoPages);
  dir.Write("out.pdf", "an earlier document");
  for (const char* output : {"out.pdf", "/dev/null"}) {
    SCOPED_TRACE(output);
    FailingDocumentClose ops;
    std::ostringstream out, err;
    EXPECT_EQ(RunConverter({"--output", output, "PRINTER.PRN"}, ops, out, err),
              kConverterCannotWrite);
    EXPECT_EQ(err.str(), std::string("tallymore-pdf: ") + output + ": Input/output error\n");
  }
  EXPECT_EQ(dir.Read("out.pdf"), "an earlier document");
  EXPECT_EQ(Shell("ls -A").out, "PRINTER.PRN\nout.pdf\n");
}

}  // namespace
}  // namespace tallymore::testing
