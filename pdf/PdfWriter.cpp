#include "pdf/PdfWriter.h"

#include <cairo-pdf.h>
#include <cerrno>
#include <cstring>
#include <memory>

#include "base/CodePage437.h"
#include "storage/WholeFileIo.h"

namespace tallymore {

namespace {

struct GlyphsDeleter {
  void operator()(cairo_glyph_t* glyphs) const { cairo_glyph_free(glyphs); }
};

// The advance of the font's characters at kFontSize (all of them advance the same).
double ColumnWidth(const MonospaceFont& font) {
  cairo_matrix_t size, identity;
  cairo_matrix_init_scale(&size, kFontSize, kFontSize);
  cairo_matrix_init_identity(&identity);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_scaled_font_t* scaled = cairo_scaled_font_create(font.face(), &size, &identity, options);
  cairo_text_extents_t extents{};
  cairo_scaled_font_text_extents(scaled, "0", &extents);
  cairo_scaled_font_destroy(scaled);
  cairo_font_options_destroy(options);
  return extents.x_advance;
}

PdfWriteResult Outcome(int error, cairo_status_t status) {
  // No room: a full disk, a full quota, or a file size limit.
  if (error == ENOSPC || error == EDQUOT || error == EFBIG)
    return {PdfWriteResult::kDiskFull, std::strerror(error)};
  if (error != 0) return {PdfWriteResult::kCannotWrite, std::strerror(error)};
  if (status != CAIRO_STATUS_SUCCESS) {
    return {PdfWriteResult::kPdfFailed, cairo_status_to_string(status)};
  }
  return {};
}

}  // namespace

unsigned long PdfDocument::GlyphOf(char32_t ch) {
  const auto found = glyphs_.find(ch);
  if (found != glyphs_.end()) return found->second;
  std::string utf8;
  AppendUtf8(utf8, ch);
  cairo_glyph_t* raw = nullptr;
  int count = 0;
  const cairo_status_t status = cairo_scaled_font_text_to_glyphs(
      cairo_get_scaled_font(context_), 0, 0, utf8.data(), static_cast<int>(utf8.size()), &raw,
      &count, nullptr, nullptr, nullptr);
  std::unique_ptr<cairo_glyph_t, GlyphsDeleter> glyphs(raw);
  // One character makes one glyph in the document font; anything else draws the font's
  // missing glyph (0) in the cell rather than shift the rest of the line.
  const unsigned long index = status == CAIRO_STATUS_SUCCESS && count == 1 ? raw[0].index : 0;
  glyphs_.emplace(ch, index);
  return index;
}

void PdfDocument::AddLineGlyphs(const std::u32string& line, double baseline) {
  for (std::size_t column = 0; column < line.size(); ++column) {
    if (line[column] == U' ') continue;
    pageGlyphs_.push_back(
        {GlyphOf(line[column]), layout_.left + column * layout_.columnWidth, baseline});
  }
}

bool PdfDocument::Destination::Flush() {
  if (error != 0) return false;
  if (!pending.empty() && !WriteWhole(*ops, fd, pending)) error = errno;
  pending.clear();
  return error == 0;
}

cairo_status_t PdfDocument::Write(void* closure, const unsigned char* data, unsigned int length) {
  Destination& to = *static_cast<Destination*>(closure);
  if (to.error != 0) return CAIRO_STATUS_WRITE_ERROR;
  to.pending.append(reinterpret_cast<const char*>(data), length);
  if (to.pending.size() >= kWriteSize && !to.Flush()) return CAIRO_STATUS_WRITE_ERROR;
  return CAIRO_STATUS_SUCCESS;
}

PdfDocument::PdfDocument(Paper paper, const MonospaceFont& font, FileOps& ops, int fd)
    : destination_{&ops, fd, 0, {}}, layout_(LayOutPaper(paper, ColumnWidth(font))) {
  surface_ = cairo_pdf_surface_create_for_stream(Write, &destination_, layout_.pageWidth,
                                                 layout_.pageHeight);
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "Tallymore");
  context_ = cairo_create(surface_);
  cairo_set_font_face(context_, font.face());
  cairo_set_font_size(context_, layout_.fontSize);
  // Unhinted metrics keep every advance the font's own, the same at any size.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(context_, options);
  cairo_font_options_destroy(options);
  cairo_set_source_rgb(context_, 0, 0, 0);

  cairo_font_extents_t extents{};
  cairo_font_extents(context_, &extents);
  // The baseline leaves the descent below it inside the line, the ascent above it as far as
  // the line allows.
  baselineOffset_ = layout_.lineHeight - extents.descent * layout_.lineHeight / extents.height;
}

PdfDocument::~PdfDocument() {
  if (context_ != nullptr) cairo_destroy(context_);
  cairo_surface_destroy(surface_);
}

bool PdfDocument::Failed() const {
  return destination_.error != 0 || cairo_status(context_) != CAIRO_STATUS_SUCCESS;
}

void PdfDocument::BeginPage() {
  if (nextDestination_.empty()) return;
  const std::string attributes = "name='" + nextDestination_ + "' x=0 y=0";
  cairo_tag_begin(context_, CAIRO_TAG_DEST, attributes.c_str());
  cairo_tag_end(context_, CAIRO_TAG_DEST);
  nextDestination_.clear();
}

bool PdfDocument::AddPage(const PrinterSheet& sheet) {
  if (finished_ || Failed()) return false;
  BeginPage();
  // Each character at the left edge of its column; a reader finds each glyph's character in
  // the embedded font's own character map, which cairo writes as the document's text (the
  // document font has one glyph for each character of the code page). Blank cells draw
  // nothing and take no glyph: a reader takes the gaps between the glyphs for blanks
  // (pdftotext keeps no blank glyph either), and leaving them out spares cairo most of the
  // glyphs of a report page.
  // The whole page is one drawing operation: cairo's work for each operation (recording it,
  // then replaying it twice when the page is shown) costs more than the glyphs of a line.
  pageGlyphs_.clear();
  for (std::size_t i = 0; i < sheet.lines.size(); ++i)
    AddLineGlyphs(sheet.lines[i], layout_.top + i * layout_.lineHeight + baselineOffset_);
  if (!pageGlyphs_.empty()) {
    cairo_show_glyphs(context_, pageGlyphs_.data(), static_cast<int>(pageGlyphs_.size()));
  }
  cairo_show_page(context_);
  ++pages_;
  // A finished page goes out whole, so a write that fails is seen at the page it ends.
  destination_.Flush();
  return !Failed();
}

bool PdfDocument::AddDrawnPage(const std::function<void(cairo_t*, const SheetLayout&)>& draw) {
  if (finished_ || Failed()) return false;
  BeginPage();
  cairo_save(context_);
  draw(context_, layout_);
  cairo_restore(context_);
  cairo_show_page(context_);
  ++pages_;
  destination_.Flush();
  return !Failed();
}

void PdfDocument::NameNextPage(const std::string& dest) { nextDestination_ = dest; }

void PdfDocument::AddOutline(const std::string& name, const std::string& dest) {
  const std::string link = "dest='" + dest + "'";
  cairo_pdf_surface_add_outline(surface_, CAIRO_PDF_OUTLINE_ROOT, name.c_str(), link.c_str(),
                                CAIRO_PDF_OUTLINE_FLAG_OPEN);
}

void PdfDocument::SetTitleAndAuthor(const std::string& title, const std::string& author) {
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_AUTHOR, author.c_str());
}

PdfWriteResult PdfDocument::Finish() {
  if (!finished_) {
    finished_ = true;
    const cairo_status_t drawing = cairo_status(context_);
    cairo_destroy(context_);
    context_ = nullptr;
    cairo_surface_finish(surface_);
    destination_.Flush();
    const cairo_status_t status =
        drawing != CAIRO_STATUS_SUCCESS ? drawing : cairo_surface_status(surface_);
    result_ = Outcome(destination_.error, status);
  }
  return result_;
}

PdfWriteResult WritePdf(const std::vector<PrinterSheet>& sheets, Paper paper,
                        const MonospaceFont& font, FileOps& ops, int fd) {
  PdfDocument document(paper, font, ops, fd);
  for (const PrinterSheet& sheet : sheets) {
    if (!document.AddPage(sheet)) break;
  }
  return document.Finish();
}

}  // namespace tallymore
