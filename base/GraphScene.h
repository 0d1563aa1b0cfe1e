// GraphScene lays a graph (base/GraphData.h) out on a page of a given size as the few things
// a drawing is made of: lines (axes, grid, a series' line), filled rectangles (bars),
// markers (a line's points) and texts. Both drawers draw the same scene, the SVG writer of
// the ledger program and cairo in the converter program, so a graph looks alike in SVG, PNG
// and PDF. Every bar and marker carries its title (what it is and its figure); fills are
// shades of gray and lines differ in dash and marker as well as in shade, so that a graph
// reads on a printer without colour. Texts are set in a monospace font: a text's width is
// its characters times kCharacterWidth times its size.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/GraphData.h"

namespace tallymore {

inline constexpr double kCharacterWidth = 0.602;  // DejaVu Sans Mono's advance, per size

struct SceneLine {
  std::vector<std::pair<double, double>> points;
  double gray = 0;  // 0 black to 1 white
  double width = 1;
  std::vector<double> dashes;  // on, off, ...; empty for a solid line
  bool overBars = false;       // drawn over the bars (a series' line), or under them
};

struct SceneRect {
  double x = 0, y = 0, width = 0, height = 0;
  double gray = 0;
  std::string title;
};

struct SceneMarker {
  double x = 0, y = 0;
  double radius = 3.5;
  double gray = 0;
  bool square = false;
  std::string title;
};

struct SceneText {
  enum Anchor { kStart, kMiddle, kEnd };
  double x = 0, y = 0;  // the baseline's start, middle or end
  std::string text;
  double size = 11;
  Anchor anchor = kStart;
  bool upright = false;  // turned a quarter left, read from the bottom up
  bool bold = false;
};

struct GraphScene {
  double width = 0, height = 0;
  std::string title;  // the graph's title, for the document's own title
  std::vector<SceneLine> lines;
  std::vector<SceneRect> rects;
  std::vector<SceneMarker> markers;
  std::vector<SceneText> texts;
};

// The scene of `graph` on a page `width` by `height` units (points, or pixels).
GraphScene LayOutGraph(const GraphData& graph, double width, double height);

}  // namespace tallymore
