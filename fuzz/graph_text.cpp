// Fuzzes the text form of a graph, which the converter reads from the ledger program, and the
// layout both drawers draw: any bytes are either refused or read as a graph whose text form
// reads back as the same graph, and whose scene has finite coordinates.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/GraphData.h"
#include "base/GraphScene.h"

using namespace tallymore;

namespace {

bool Finite(double value) { return std::isfinite(value); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<GraphData> graph = ReadGraphText(text, error);
  if (!graph) {
    if (error.empty()) std::abort();
    return 0;
  }
  const std::string written = WriteGraphText(*graph);
  const std::optional<GraphData> again = ReadGraphText(written, error);
  if (!again || WriteGraphText(*again) != written) std::abort();
  const GraphScene scene = LayOutGraph(*graph, 800, 500);
  for (const SceneRect& rect : scene.rects) {
    if (!Finite(rect.x) || !Finite(rect.y) || !Finite(rect.width) || !Finite(rect.height))
      std::abort();
  }
  for (const SceneLine& line : scene.lines) {
    for (const auto& [x, y] : line.points) {
      if (!Finite(x) || !Finite(y)) std::abort();
    }
  }
  for (const SceneMarker& marker : scene.markers) {
    if (!Finite(marker.x) || !Finite(marker.y)) std::abort();
  }
  return 0;
}
