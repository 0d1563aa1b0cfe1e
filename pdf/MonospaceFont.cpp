/*
 * Finds the one accepted document font and wraps its cairo face in an object that owns it. Find
 * tries the likely file directly and starts fontconfig only when that fails; either way the font's
 * own names are checked before the face is handed over. A face that is turned down is destroyed on
 * the spot.
 */
#include "pdf/MonospaceFont.h"

#include <fontconfig/fontconfig.h>

#include <cairo-ft.h>
#include <cstring>

namespace tallymore {

namespace {

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// The pattern owns the text, so it is copied out. A missing property gives an empty string, which
// can't equal the family wanted.
std::string PatternText(FcPattern* pattern, const char* property) {
  FcChar8* text = nullptr;
  if (FcPatternGetString(pattern, property, 0, &text) != FcResultMatch) return "";
  return reinterpret_cast<const char*>(text);
}

// The face of the font file `file` when it holds the document font, else nothing. cairo opens
// the file through FreeType, without fontconfig, whose start reads every configuration file
// and font cache of the system: the most of a short document's time.
cairo_font_face_t* FaceOfFile(const char* file) {
  Pattern pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FILE, reinterpret_cast<const FcChar8*>(file));
  FcPatternAddInteger(pattern.get(), FC_INDEX, 0);
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern.get());
  cairo_matrix_t size, identity;
  cairo_matrix_init_scale(&size, 10, 10);
  cairo_matrix_init_identity(&identity);
  cairo_font_options_t* options = cairo_font_options_create();
  // cairo opens the file only when a scaled font is made, so a missing or unreadable file shows in
  // this status. The size 10 has no effect on the names checked below.
  cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &size, &identity, options);
  cairo_font_options_destroy(options);
  bool found = false;
  if (cairo_scaled_font_status(scaled) == CAIRO_STATUS_SUCCESS) {
    const FT_Face ft = cairo_ft_scaled_font_lock_face(scaled);
    // The style is compared too because the bold and oblique files carry the same family name. The
    // names belong to the FreeType face, so they are read before it is unlocked.
    found = ft != nullptr && ft->family_name != nullptr &&
            std::strcmp(ft->family_name, kDocumentFontFamily) == 0 && ft->style_name != nullptr &&
            std::strcmp(ft->style_name, "Book") == 0;
    cairo_ft_scaled_font_unlock_face(scaled);
  }
  cairo_scaled_font_destroy(scaled);
  if (!found) {
    cairo_font_face_destroy(face);
    return nullptr;
  }
  return face;
}

}  // namespace

std::unique_ptr<MonospaceFont> MonospaceFont::Find(std::string& error, const char* likelyFile) {
  if (cairo_font_face_t* face = FaceOfFile(likelyFile))
    return std::unique_ptr<MonospaceFont>(new MonospaceFont(face, likelyFile));
  if (!FcInit()) {
    error = "fontconfig cannot read its configuration";
    return nullptr;
  }
  Pattern wanted(FcPatternCreate());
  FcPatternAddString(wanted.get(), FC_FAMILY,
                     reinterpret_cast<const FcChar8*>(kDocumentFontFamily));
  FcPatternAddInteger(wanted.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(wanted.get(), FC_SLANT, FC_SLANT_ROMAN);
  // Both substitutions must come before FcFontMatch, which expects a completed pattern.
  FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(nullptr, wanted.get(), &result));
  const std::string family = match ? PatternText(match.get(), FC_FAMILY) : "";
  // FcFontMatch offers the nearest font when the family is absent, so its answer counts only if
  // the name is equal. No match at all leaves the name empty and also ends here, so match is not
  // null below.
  if (family != kDocumentFontFamily) {
    error = std::string("the font ") + kDocumentFontFamily +
            " is not installed (Debian package fonts-dejavu-core)";
    return nullptr;
  }
  const std::string file = PatternText(match.get(), FC_FILE);
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match.get());
  // cairo returns an error object rather than null, so only the status tells of a failure.
  if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
    error = std::string("cairo cannot use the font ") + file + ": " +
            cairo_status_to_string(cairo_font_face_status(face));
    cairo_font_face_destroy(face);
    return nullptr;
  }
  return std::unique_ptr<MonospaceFont>(new MonospaceFont(face, file));
}

// Gives up this object's reference only; a cairo context that was given the face holds its own.
MonospaceFont::~MonospaceFont() { cairo_font_face_destroy(face_); }

void ReleaseFontLibraries() {
  // cairo goes first, as its font caches can still hold fontconfig patterns.
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace tallymore
