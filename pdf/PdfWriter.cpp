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
struct ClustersDeleter {
  void operator()(cairo_text_cluster_t* clusters) const { cairo_text_cluster_free(clusters); }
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

// Draws one line at `baseline`: each character at the left edge of its column, and the text
// of the line (its characters in order) attached to the glyphs, so that the document's text
// is exactly the line's.
void DrawLine(cairo_t* context, const std::u32string& line, const SheetLayout& layout,
              double baseline) {
  if (line.empty()) return;
  std::string text;
  for (const char32_t ch : line) AppendUtf8(text, ch);
  cairo_glyph_t* rawGlyphs = nullptr;
  int glyphCount = 0;
  cairo_text_cluster_t* rawClusters = nullptr;
  int clusterCount = 0;
  cairo_text_cluster_flags_t flags{};
  const cairo_status_t status = cairo_scaled_font_text_to_glyphs(
      cairo_get_scaled_font(context), layout.left, baseline, text.data(),
      static_cast<int>(text.size()), &rawGlyphs, &glyphCount, &rawClusters, &clusterCount, &flags);
  std::unique_ptr<cairo_glyph_t, GlyphsDeleter> glyphs(rawGlyphs);
  std::unique_ptr<cairo_text_cluster_t, ClustersDeleter> clusters(rawClusters);
  if (status != CAIRO_STATUS_SUCCESS) return;  // the context keeps the error for the caller
  // One character makes one glyph, whatever the font, so glyph i stands in column i.
  for (int i = 0; i < glyphCount; ++i) {
    rawGlyphs[i].x = layout.left + i * layout.columnWidth;
    rawGlyphs[i].y = baseline;
  }
  cairo_show_text_glyphs(context, text.data(), static_cast<int>(text.size()), rawGlyphs, glyphCount,
                         rawClusters, clusterCount, flags);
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
  for (std::size_t i = 0; i < sheet.lines.size(); ++i) {
    DrawLine(context_, sheet.lines[i], layout_,
             layout_.top + i * layout_.lineHeight + baselineOffset_);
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
