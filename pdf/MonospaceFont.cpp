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

std::string PatternText(FcPattern* pattern, const char* property) {
  FcChar8* text = nullptr;
  if (FcPatternGetString(pattern, property, 0, &text) != FcResultMatch) return "";
  return reinterpret_cast<const char*>(text);
}

}  // namespace

std::unique_ptr<MonospaceFont> MonospaceFont::Find(std::string& error) {
  if (!FcInit()) {
    error = "fontconfig cannot read its configuration";
    return nullptr;
  }
  Pattern wanted(FcPatternCreate());
  FcPatternAddString(wanted.get(), FC_FAMILY,
                     reinterpret_cast<const FcChar8*>(kDocumentFontFamily));
  FcPatternAddInteger(wanted.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(wanted.get(), FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(nullptr, wanted.get(), &result));
  const std::string family = match ? PatternText(match.get(), FC_FAMILY) : "";
  if (family != kDocumentFontFamily) {
    error = std::string("the font ") + kDocumentFontFamily +
            " is not installed (Debian package fonts-dejavu-core)";
    return nullptr;
  }
  const std::string file = PatternText(match.get(), FC_FILE);
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match.get());
  if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
    error = std::string("cairo cannot use the font ") + file + ": " +
            cairo_status_to_string(cairo_font_face_status(face));
    cairo_font_face_destroy(face);
    return nullptr;
  }
  return std::unique_ptr<MonospaceFont>(new MonospaceFont(face, file));
}

MonospaceFont::~MonospaceFont() { cairo_font_face_destroy(face_); }

void ReleaseFontLibraries() {
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace tallymore
