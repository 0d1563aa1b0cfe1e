// The PDF writer in this process: the document font holds every character of code page 437,
// and a document that cannot be written says why (a full disk apart from any other error),
// while writes the system cuts short still give the whole document.
#include "pdf/PdfWriter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "base/CodePage437.h"
#include "pdf/MonospaceFont.h"
#include "pdf/PdfReading.h"
#include "storage/FileOps.h"
#include "support/ForwardingFileOps.h"
#include "support/TempDir.h"

namespace tallymore::testing {
namespace {

// cairo and fontconfig keep caches for the whole process; they are freed at the end so that
// the leak check of the checked build sees only what the tests leave.
class FontLibraries : public ::testing::Environment {
 public:
  void TearDown() override { ReleaseFontLibraries(); }
};
const auto* const kFontLibraries = ::testing::AddGlobalTestEnvironment(new FontLibraries);

std::unique_ptr<MonospaceFont> DocumentFont() {
  std::string error;
  std::unique_ptr<MonospaceFont> font = MonospaceFont::Find(error);
  EXPECT_NE(font, nullptr) << error;
  return font;
}

TEST(PdfWriter, TheFontHasAGlyphForEveryCharacterOfTheCodePage) {
  const std::unique_ptr<MonospaceFont> font = DocumentFont();
  ASSERT_NE(font, nullptr);
  cairo_matrix_t size, identity;
  cairo_matrix_init_scale(&size, 10, 10);
  cairo_matrix_init_identity(&identity);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_scaled_font_t* scaled = cairo_scaled_font_create(font->face(), &size, &identity, options);
  for (int code = 32; code < 256; ++code) {
    std::string text;
    AppendUtf8(text, Cp437ToUnicode(static_cast<unsigned char>(code)));
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    ASSERT_EQ(
        cairo_scaled_font_text_to_glyphs(scaled, 0, 0, text.data(), static_cast<int>(text.size()),
                                         &glyphs, &count, nullptr, nullptr, nullptr),
        CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(count, 1) << code;
    EXPECT_NE(glyphs[0].index, 0u) << "no glyph for code " << code;  // 0 is the missing glyph
    cairo_glyph_free(glyphs);
  }
  cairo_scaled_font_destroy(scaled);
  cairo_font_options_destroy(options);
}

// The font comes from its Debian file without fontconfig when that file holds it, and
// through fontconfig when the file is missing or holds another face of the family or
// another family.
TEST(PdfWriter, TheFontIsTheDocumentFontWhereverItIsFound) {
  const std::string folder = "/usr/share/fonts/truetype/dejavu/";
  const struct {
    std::string likely;
    bool taken;
  } kCases[] = {
      {kDebianFontFile, true},
      {folder + "NoSuchFont.ttf", false},
      {folder + "DejaVuSansMono-Bold.ttf", false},
      {folder + "DejaVuSans.ttf", false},
  };
  for (const auto& c : kCases) {
    std::string error;
    const std::unique_ptr<MonospaceFont> font = MonospaceFont::Find(error, c.likely.c_str());
    ASSERT_NE(font, nullptr) << c.likely << ": " << error;
    EXPECT_EQ(font->file() == c.likely, c.taken) << font->file();
    EXPECT_TRUE(font->file().ends_with("/DejaVuSansMono.ttf")) << font->file();
  }
}

// Real file operations whose writes take at most `most` bytes each and, from the
// `failAt`-th write on (from 1; 0 never), fail with `error`.
class ChoppyWrites : public ForwardingFileOps {
 public:
  ChoppyWrites(std::size_t most, int failAt, int error)
      : most_(most), failAt_(failAt), error_(error) {}
  ssize_t Write(int fd, const void* buffer, size_t count) override {
    if (failAt_ > 0 && ++writes_ >= failAt_) {
      errno = error_;
      return -1;
    }
    return ForwardingFileOps::Write(fd, buffer, std::min(count, most_));
  }

 private:
  std::size_t most_;
  int failAt_;
  int error_;
  int writes_ = 0;
};

std::vector<PrinterSheet> TwoSheets() {
  return LayOutSheets("HILLSIDE BICYCLE SHOP\r\n \r\n  CAF\x82\r\n\f\r\nPAGE 2\r\n\f\r\n");
}

TEST(PdfWriter, WritesCutShortStillGiveTheWholeDocument) {
  TempDir dir;
  const std::unique_ptr<MonospaceFont> font = DocumentFont();
  ASSERT_NE(font, nullptr);
  std::string whole, chopped;
  for (std::size_t most : {std::size_t{1} << 20, std::size_t{7}}) {
    ChoppyWrites ops(most, 0, 0);
    const int fd = ::open("doc.pdf", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    const PdfWriteResult result = WritePdf(TwoSheets(), Paper::kA4, *font, ops, fd);
    ::close(fd);
    EXPECT_EQ(result.outcome, PdfWriteResult::kWritten) << result.reason;
    (most == 7 ? chopped : whole) = dir.Read("doc.pdf");
  }
  EXPECT_TRUE(whole.starts_with("%PDF-"));
  EXPECT_NE(whole.find("%%EOF"), std::string::npos);
  // The documents differ only in their creation dates.
  EXPECT_EQ(chopped.size(), whole.size());
}

TEST(PdfWriter, AFullDiskIsToldApartFromOtherWriteErrors) {
  TempDir dir;
  const std::unique_ptr<MonospaceFont> font = DocumentFont();
  ASSERT_NE(font, nullptr);
  const struct {
    int error;
    int failAt;
    PdfWriteResult::Outcome outcome;
  } kCases[] = {
      {ENOSPC, 1, PdfWriteResult::kDiskFull}, {ENOSPC, 3, PdfWriteResult::kDiskFull},
      {EDQUOT, 2, PdfWriteResult::kDiskFull}, {EIO, 1, PdfWriteResult::kCannotWrite},
      {EIO, 3, PdfWriteResult::kCannotWrite}, {EBADF, 1, PdfWriteResult::kCannotWrite},
      {EFBIG, 2, PdfWriteResult::kDiskFull},  // a file size limit: no room, as a full disk
  };
  for (const auto& c : kCases) {
    ChoppyWrites ops(1 << 20, c.failAt, c.error);
    const int fd = ::open("doc.pdf", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    const PdfWriteResult result = WritePdf(TwoSheets(), Paper::kLetter, *font, ops, fd);
    ::close(fd);
    EXPECT_EQ(result.outcome, c.outcome) << std::strerror(c.error) << " at write " << c.failAt;
    EXPECT_EQ(result.reason, std::strerror(c.error));
  }
}

// Blank cells take no glyph, so every character after a gap must still stand in its own
// column, on every page, whichever character it is and however often it comes.
TEST(PdfWriter, EveryCharacterStandsInItsColumnAcrossBlanksAndPages) {
  if (!HavePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
  TempDir dir;
  const std::unique_ptr<MonospaceFont> font = DocumentFont();
  ASSERT_NE(font, nullptr);
  // The code page's printable characters but the no-break space (a blank on paper, which
  // pdftotext leaves out at a line's end), each after a gap of one to four blanks, the lines
  // starting at different columns; the same page twice.
  std::string page;
  std::string line(1, ' ');
  int gap = 0;
  for (int code = 0x21; code < 0xff; ++code) {
    if (code == 0x7f) continue;
    line += static_cast<char>(code);
    line += std::string(1 + gap++ % 4, ' ');
    if (line.size() > 70) {
      page += line + "\r\n";
      line = std::string(page.size() % 7, ' ');
    }
  }
  page += line + "\r\n   A      A A\r\n";
  const std::string bytes = page + "\f\r\n" + page + "\f\r\n";
  FileOps& ops = RealFileOps();
  const int fd = ::open("doc.pdf", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  const PdfWriteResult result = WritePdf(LayOutSheets(bytes), Paper::kLetter, *font, ops, fd);
  ::close(fd);
  ASSERT_EQ(result.outcome, PdfWriteResult::kWritten) << result.reason;
  const std::vector<Page> pages = WithoutOuterBlankLines(PdfTextPages("doc.pdf"));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages, WithoutOuterBlankLines(PrinterPages(bytes)));
}

}  // namespace
}  // namespace tallymore::testing
