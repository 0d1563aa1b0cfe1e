// GraphPainter draws a graph's scene (base/GraphScene.h) with cairo, on any surface: a page
// of a PDF document or a PNG image. Texts are drawn as text in the document font, so that a
// PDF's graph pages can be searched and read back; fills and lines are the scene's grays.
#pragma once

#include <cairo.h>

#include <string>

#include "base/GraphData.h"
#include "base/GraphScene.h"
#include "pdf/MonospaceFont.h"
#include "storage/FileOps.h"

namespace tallymore {

// Draws `scene` with its top left corner at the context's origin, in the context's units.
void PaintGraph(cairo_t* context, const GraphScene& scene, const MonospaceFont& font);

// Draws `graph` as a PNG image (the scene at twice its size, for print) written to `fd`; an
// empty result, or what went wrong: "cairo: ..." for the drawing, or the write error's text
// with `writeError` set to its number.
std::string WriteGraphPng(const GraphData& graph, const MonospaceFont& font, FileOps& ops, int fd,
                          int& writeError);

}  // namespace tallymore
