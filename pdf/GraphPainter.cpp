/*
 * Paints a laid-out graph scene on a cairo context and turns a graph into a PNG through the same
 * painter. PaintGraph works from back to front, so each layer covers the one before: white ground,
 * lines under the bars, bars, lines over them, markers, texts. WriteGraphPng paints the whole
 * image in memory first and then streams it to the descriptor, bringing back the write error's
 * number that cairo's status cannot carry.
 */
#include "pdf/GraphPainter.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <string_view>

#include "storage/WholeFileIo.h"

namespace tallymore {

namespace {

void SetGray(cairo_t* context, double gray) { cairo_set_source_rgb(context, gray, gray, gray); }

// The anchor shift is applied after the move and the turn, so it runs along the text's own
// direction. A middle-anchored text with an advance of 40 starts 20 left of x; upright, it reads
// upwards and starts 20 below y.
void Text(cairo_t* context, const SceneText& text) {
  cairo_save(context);
  cairo_set_font_size(context, text.size);
  cairo_text_extents_t extents{};
  cairo_text_extents(context, text.text.c_str(), &extents);
  double shift = 0;
  if (text.anchor == SceneText::kMiddle) shift = extents.x_advance / 2;
  if (text.anchor == SceneText::kEnd) shift = extents.x_advance;
  cairo_translate(context, text.x, text.y);
  if (text.upright) cairo_rotate(context, -M_PI / 2);
  cairo_move_to(context, -shift, 0);
  SetGray(context, 0);
  cairo_show_text(context, text.text.c_str());
  cairo_restore(context);
}

struct PngDestination {
  FileOps* ops;
  int fd;
  int error = 0;
};

cairo_status_t WritePng(void* closure, const unsigned char* data, unsigned int length) {
  PngDestination& to = *static_cast<PngDestination*>(closure);
  if (to.error != 0) return CAIRO_STATUS_WRITE_ERROR;
  if (!WriteWhole(*to.ops, to.fd, std::string_view(reinterpret_cast<const char*>(data), length))) {
    // Taken at once, before another call can change errno; the first error stays, and later blocks
    // are refused.
    to.error = errno;
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

// The lines drawn under the bars, or over them.
void Lines(cairo_t* context, const GraphScene& scene, bool overBars) {
  for (const SceneLine& line : scene.lines) {
    if (line.points.empty() || line.overBars != overBars) continue;
    cairo_move_to(context, line.points[0].first, line.points[0].second);
    for (std::size_t i = 1; i < line.points.size(); ++i)
      cairo_line_to(context, line.points[i].first, line.points[i].second);
    cairo_set_line_width(context, line.width);
    // An empty dash list gives a count of 0, which cairo draws as a solid line.
    cairo_set_dash(context, line.dashes.data(), static_cast<int>(line.dashes.size()), 0);
    SetGray(context, line.gray);
    cairo_stroke(context);
  }
}

}  // namespace

void PaintGraph(cairo_t* context, const GraphScene& scene, const MonospaceFont& font) {
  cairo_save(context);
  cairo_set_font_face(context, font.face());
  cairo_rectangle(context, 0, 0, scene.width, scene.height);
  SetGray(context, 1);
  cairo_fill(context);
  Lines(context, scene, false);
  // Lines leaves its last dash pattern and width in the context; without this reset the bar
  // outlines would take them over.
  cairo_set_dash(context, nullptr, 0, 0);
  cairo_set_line_width(context, 0.5);
  for (const SceneRect& rect : scene.rects) {
    cairo_rectangle(context, rect.x, rect.y, rect.width, rect.height);
    SetGray(context, rect.gray);
    cairo_fill_preserve(context);
    SetGray(context, 0);
    cairo_stroke(context);
  }
  Lines(context, scene, true);
  cairo_set_dash(context, nullptr, 0, 0);
  cairo_set_line_width(context, 0.5);
  for (const SceneMarker& marker : scene.markers) {
    if (marker.square) {
      cairo_rectangle(context, marker.x - marker.radius, marker.y - marker.radius,
                      2 * marker.radius, 2 * marker.radius);
    } else {
      cairo_new_sub_path(context);
      cairo_arc(context, marker.x, marker.y, marker.radius, 0, 2 * M_PI);
    }
    SetGray(context, marker.gray);
    cairo_fill_preserve(context);
    SetGray(context, 0);
    cairo_stroke(context);
  }
  for (const SceneText& text : scene.texts) Text(context, text);
  cairo_restore(context);
}

std::string WriteGraphPng(const GraphData& graph, const MonospaceFont& font, FileOps& ops, int fd,
                          int& writeError) {
  // The scale gives 1600 by 1000 pixels, so an outline 0.5 wide covers one pixel.
  constexpr double kWidth = 800, kHeight = 500, kScale = 2;
  const GraphScene scene = LayOutGraph(graph, kWidth, kHeight);
  cairo_surface_t* surface = cairo_image_surface_create(
      CAIRO_FORMAT_RGB24, static_cast<int>(kWidth * kScale), static_cast<int>(kHeight * kScale));
  cairo_t* context = cairo_create(surface);
  cairo_scale(context, kScale, kScale);
  PaintGraph(context, scene, font);
  // Drawing errors stick to the context, including a surface that could not be created, so the
  // status is read before the context goes.
  cairo_status_t status = cairo_status(context);
  cairo_destroy(context);
  PngDestination destination{&ops, fd};
  if (status == CAIRO_STATUS_SUCCESS) {
    status = cairo_surface_write_to_png_stream(surface, WritePng, &destination);
  }
  cairo_surface_destroy(surface);
  writeError = destination.error;
  // The write error goes first, since cairo would only report a general write failure.
  if (destination.error != 0) return std::strerror(destination.error);
  if (status != CAIRO_STATUS_SUCCESS)
    return std::string("cairo: ") + cairo_status_to_string(status);
  return "";
}

}  // namespace tallymore
