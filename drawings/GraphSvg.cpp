/*
 * Writes a laid-out graph as SVG text, built up in one string. LayOutGraph settles every position
 * and size; GraphSvg only turns the scene's shapes into elements, with Number and Gray giving
 * coordinates and colours their text form. SVG paints later elements over earlier ones, so the
 * order of the steps is the stacking order: background, lines under the bars, bars, lines over
 * them, markers, texts.
 */
#include "drawings/GraphSvg.h"

#include <cmath>
#include <cstdio>

#include "base/GraphScene.h"
#include "base/MarkupText.h"

namespace tallymore {

namespace {

// Two decimals at most, without trailing zeros: 12.50 becomes "12.5" and 100.00 becomes "100".
std::string Number(double value) {
  char text[32];
  // A value that would round to zero is made 0 first; -0.004 would otherwise print as "-0.00" and
  // end up as "-0".
  std::snprintf(text, sizeof text, "%.2f", std::fabs(value) < 0.005 ? 0.0 : value);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  // The zeros stop being dropped at the point, so the zeros of a whole number such as 100 are
  // kept.
  if (s.back() == '.') s.pop_back();
  return s;
}

// Takes 0 for black to 1 for white: 0.5 gives 127.5, rounded to 128, hence "#808080". The buffer
// holds exactly the seven characters and the closing NUL, so the level must stay within 0 to 255.
std::string Gray(double gray) {
  char text[8];
  const int level = static_cast<int>(std::lround(gray * 255));
  std::snprintf(text, sizeof text, "#%02x%02x%02x", level, level, level);
  return text;
}

// The lines drawn under the bars, or over them.
std::string Lines(const GraphScene& scene, bool overBars) {
  std::string svg;
  for (const SceneLine& line : scene.lines) {
    // GraphSvg calls this twice with opposite values, so each line is drawn exactly once.
    if (line.overBars != overBars) continue;
    svg += "<polyline fill=\"none\" stroke=\"" + Gray(line.gray) + "\" stroke-width=\"" +
           Number(line.width) + "\"";
    // Without the attribute the line is solid.
    if (!line.dashes.empty()) {
      svg += " stroke-dasharray=\"";
      for (std::size_t i = 0; i < line.dashes.size(); ++i)
        svg += (i == 0 ? "" : " ") + Number(line.dashes[i]);
      svg += "\"";
    }
    svg += " points=\"";
    for (std::size_t i = 0; i < line.points.size(); ++i) {
      svg +=
          (i == 0 ? "" : " ") + Number(line.points[i].first) + "," + Number(line.points[i].second);
    }
    svg += "\"/>\n";
  }
  return svg;
}

}  // namespace

std::string GraphSvg(const GraphData& graph) {
  const GraphScene scene = LayOutGraph(graph, kGraphWidth, kGraphHeight);
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(scene.width) +
         "\" height=\"" + Number(scene.height) + "\" viewBox=\"0 0 " + Number(scene.width) + " " +
         Number(scene.height) + "\" font-family=\"DejaVu Sans Mono, monospace\">\n";
  // Titles and labels can hold characters that mean something in XML, so each passes through
  // MarkupEscape.
  svg += "<title>" + MarkupEscape(scene.title) + "</title>\n";
  svg += "<rect x=\"0\" y=\"0\" width=\"" + Number(scene.width) + "\" height=\"" +
         Number(scene.height) + "\" fill=\"#ffffff\"/>\n";
  svg += Lines(scene, false);
  for (const SceneRect& rect : scene.rects) {
    svg += "<rect x=\"" + Number(rect.x) + "\" y=\"" + Number(rect.y) + "\" width=\"" +
           Number(rect.width) + "\" height=\"" + Number(rect.height) + "\" fill=\"" +
           Gray(rect.gray) + "\" stroke=\"#000000\" stroke-width=\"0.5\"><title>" +
           MarkupEscape(rect.title) + "</title></rect>\n";
  }
  svg += Lines(scene, true);
  for (const SceneMarker& marker : scene.markers) {
    const std::string title = "<title>" + MarkupEscape(marker.title) + "</title>";
    if (marker.square) {
      // A square is placed by its corner but given by its centre: with x 100 and radius 3 it
      // starts at 97 and is 6 wide.
      svg += "<rect x=\"" + Number(marker.x - marker.radius) + "\" y=\"" +
             Number(marker.y - marker.radius) + "\" width=\"" + Number(2 * marker.radius) +
             "\" height=\"" + Number(2 * marker.radius) + "\" fill=\"" + Gray(marker.gray) +
             "\" stroke=\"#000000\" stroke-width=\"0.5\">" + title + "</rect>\n";
    } else {
      svg += "<circle cx=\"" + Number(marker.x) + "\" cy=\"" + Number(marker.y) + "\" r=\"" +
             Number(marker.radius) + "\" fill=\"" + Gray(marker.gray) +
             "\" stroke=\"#000000\" stroke-width=\"0.5\">" + title + "</circle>\n";
    }
  }
  for (const SceneText& text : scene.texts) {
    const char* anchor = text.anchor == SceneText::kMiddle ? "middle"
                         : text.anchor == SceneText::kEnd  ? "end"
                                                           : "start";
    svg += "<text x=\"" + Number(text.x) + "\" y=\"" + Number(text.y) + "\" font-size=\"" +
           Number(text.size) + "\" text-anchor=\"" + anchor + "\" fill=\"#000000\"";
    if (text.bold) svg += " font-weight=\"bold\"";
    if (text.upright) {
      // Turned a quarter counterclockwise about the text's own point, so that it reads upwards and
      // its anchor stays where the scene put it.
      svg += " transform=\"rotate(-90 " + Number(text.x) + " " + Number(text.y) + ")\"";
    }
    svg += ">" + MarkupEscape(text.text) + "</text>\n";
  }
  return svg + "</svg>\n";
}

}  // namespace tallymore
