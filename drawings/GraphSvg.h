// GraphSvg writes a graph as an SVG document of the program's own making, from the same
// scene the converter draws with cairo (base/GraphScene.h): texts as text (UTF-8, so that code
// page 437 names show as they do on the screen), a <title> inside every bar and point naming
// it and its figure, and presentation attributes (fill=, stroke=) with no style element or
// attribute and no script, so that a page may inline it under a strict Content-Security-Policy.
#pragma once

#include <string>

#include "base/GraphData.h"

namespace tallymore {

inline constexpr double kGraphWidth = 800;
inline constexpr double kGraphHeight = 500;

std::string GraphSvg(const GraphData& graph);

}  // namespace tallymore
