// The converter in this process, given its input a piece at a time: the document's pages are
// written while the input is still being read, so that the memory a conversion takes does
// not grow with the printer file, and an input that fails part way leaves no document.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "pdf/Converter.h"
#include "pdf/ConverterCommand.h"
#include "support/ForwardingFileOps.h"
#include "support/TempDir.h"

namespace tallymore::testing {
namespace {

// Standard input served from memory, one piece for every read, and a failure (EIO) in the
// place of the piece numbered `failAt` (from 0; never when past the last). Counts the bytes
// the converter has written, and notes that count each time it asks for more input.
class PiecesOnStandardInput : public ForwardingFileOps {
 public:
  PiecesOnStandardInput(std::vector<std::string> pieces, std::size_t failAt)
      : pieces_(std::move(pieces)), failAt_(failAt) {}

  ssize_t Read(int fd, void* buffer, size_t count) override {
    if (fd != STDIN_FILENO) return ForwardingFileOps::Read(fd, buffer, count);
    writtenAtRead_.push_back(written_);
    if (served_ == failAt_) {
      errno = EIO;
      return -1;
    }
    if (served_ == pieces_.size()) return 0;
    const std::string& piece = pieces_[served_++];
    EXPECT_LE(piece.size(), count);
    std::memcpy(buffer, piece.data(), std::min(piece.size(), count));
    return static_cast<ssize_t>(std::min(piece.size(), count));
  }
  ssize_t Write(int fd, const void* buffer, size_t count) override {
    const ssize_t n = ForwardingFileOps::Write(fd, buffer, count);
    if (n > 0) written_ += static_cast<std::size_t>(n);
    return n;
  }

  // For the read asking for piece i, the bytes written before it.
  const std::vector<std::size_t>& writtenAtRead() const { return writtenAtRead_; }
  std::size_t written() const { return written_; }

 private:
  std::vector<std::string> pieces_;
  std::size_t failAt_;
  std::size_t served_ = 0;
  std::size_t written_ = 0;
  std::vector<std::size_t> writtenAtRead_;
};

// One hard copy of a page: a heading with its number and 60 lines of figures.
std::string PageOfPrinterBytes(int number) {
  std::string bytes = "PAGE " + std::to_string(number) + "\r\n";
  for (int line = 1; line <= 60; ++line) {
    bytes += "  " + std::to_string(number * 100 + line) + "    01/0" +
             std::to_string(line % 9 + 1) + "/26 SALES WEEK " + std::to_string(line) + "   " +
             std::to_string(line * 37) + ".00\r\n";
  }
  return bytes + "\f\r\n";
}

class ConverterStreaming : public ::testing::Test {
 protected:
  // The converter run on the pieces, its document to out.pdf.
  int Convert(PiecesOnStandardInput& ops) {
    std::ostringstream out;
    return RunConverter({"--paper", "a4", "--output", "out.pdf"}, ops, out, err_);
  }

  static constexpr int kPages = 200;
  std::vector<std::string> Pages() const {
    std::vector<std::string> pages;
    for (int page = 1; page <= kPages; ++page) pages.push_back(PageOfPrinterBytes(page));
    return pages;
  }

  TempDir dir_;
  std::ostringstream err_;
};

TEST_F(ConverterStreaming, PagesAreWrittenWhileTheInputIsStillBeingRead) {
  PiecesOnStandardInput ops(Pages(), static_cast<std::size_t>(-1));
  ASSERT_EQ(Convert(ops), kConverted) << err_.str();
  const std::string document = dir_.Read("out.pdf");
  ASSERT_TRUE(document.starts_with("%PDF-"));
  ASSERT_EQ(document.size(), ops.written());
  // One read for every piece and one for the end. Nothing is written before the first page is
  // laid out; by the time the last piece is asked for, most of the document is written: every
  // page but the last (the font and the index of the pages follow at the end).
  const std::vector<std::size_t>& before = ops.writtenAtRead();
  ASSERT_EQ(before.size(), kPages + 1u);
  EXPECT_EQ(before[0], 0u);
  EXPECT_GT(before[kPages / 2], before[1]);
  EXPECT_GT(before[kPages - 1], document.size() / 2)
      << before[kPages - 1] << " of " << document.size() << " bytes";
}

TEST_F(ConverterStreaming, AnInputThatFailsPartWayLeavesNoDocument) {
  dir_.Write("out.pdf", "an earlier document");
  PiecesOnStandardInput ops(Pages(), kPages / 2);
  EXPECT_EQ(Convert(ops), kConverterInputFailed);
  EXPECT_EQ(err_.str(), "tallymore-pdf: standard input: " + std::string(std::strerror(EIO)) + "\n");
  EXPECT_GT(ops.written(), 0u);  // it failed while the document was being written
  EXPECT_EQ(dir_.Read("out.pdf"), "an earlier document");
  std::vector<std::string> names;  // no temporary document left beside it
  for (const auto& entry : std::filesystem::directory_iterator("."))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"out.pdf"});
}

}  // namespace
}  // namespace tallymore::testing
