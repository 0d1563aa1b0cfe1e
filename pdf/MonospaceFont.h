// MonospaceFont is the typeface of the documents, DejaVu Sans Mono, found where Debian's
// fonts-dejavu-core installs it or else through fontconfig, and handed to cairo, which embeds the
// characters a document uses so that it looks the same on every machine. Only that family will do:
// a stand-in that fontconfig would offer has other widths or lacks the line-drawing characters.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

namespace tallymore {

inline constexpr const char* kDocumentFontFamily = "DejaVu Sans Mono";
// The file of the font that fonts-dejavu-core installs.
inline constexpr const char* kDebianFontFile =
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

class MonospaceFont {
 public:
  // The font, or nothing with `error` saying why: from `likelyFile` when that file holds
  // it (opened without fontconfig, whose start reads every configuration file and font
  // cache of the system), else wherever fontconfig knows it to be.
  static std::unique_ptr<MonospaceFont> Find(std::string& error,
                                             const char* likelyFile = kDebianFontFile);
  ~MonospaceFont();
  MonospaceFont(const MonospaceFont&) = delete;
  MonospaceFont& operator=(const MonospaceFont&) = delete;

  cairo_font_face_t* face() const { return face_; }
  // The font file used.
  const std::string& file() const { return file_; }

 private:
  MonospaceFont(cairo_font_face_t* face, std::string file) : face_(face), file_(std::move(file)) {}

  cairo_font_face_t* face_;
  std::string file_;
};

// Frees what cairo and fontconfig keep for the whole process (caches, the configuration),
// once every font and document is destroyed, so that a leak check at exit sees none of it.
void ReleaseFontLibraries();

}  // namespace tallymore
