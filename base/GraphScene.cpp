#include "base/GraphScene.h"

#include <algorithm>
#include <cmath>

namespace tallymore {

namespace {

// The fills of bars, far apart in lightness, and the line styles of lines: shade n takes
// entry n of each, round again past the last.
constexpr double kBarGrays[] = {0.78, 0.30, 0.55, 0.12, 0.90, 0.42};
constexpr double kLineGrays[] = {0.0, 0.35, 0.55, 0.15, 0.45, 0.25};
const std::vector<double> kLineDashes[] = {{}, {7, 3}, {2, 2}, {9, 3, 2, 3}, {4, 4}, {12, 4}};

constexpr double kTitleSize = 15;
constexpr double kTextSize = 10;

template <typename Table>
const auto& Entry(const Table& table, int shade) {
  return table[static_cast<std::size_t>(shade) % std::size(table)];
}

// A line's gray: past the sixth series the grays shift by one, so that no two of the first
// 36 lines have both the same dash and the same gray.
double LineGray(int shade) { return Entry(kLineGrays, shade + shade / 6); }

double TextWidth(const std::string& text, double size) {
  // UTF-8 continuation bytes take no room of their own.
  std::size_t characters = 0;
  for (unsigned char c : text) characters += (c & 0xC0) != 0x80 ? 1 : 0;
  return static_cast<double>(characters) * kCharacterWidth * size;
}

// Ticks of the value axis: a round step (1, 2 or 5 times a power of ten) giving about five
// intervals over [low, high], which always holds zero.
struct Ticks {
  double low, high, step;
};

Ticks TicksOver(double low, double high) {
  low = std::min(low, 0.0);
  high = std::max(high, 0.0);
  if (high - low < 1) high = low + 1;
  const double rough = (high - low) / 5;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power;
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    step = factor * power;
    if (step >= rough) break;
  }
  return {std::floor(low / step) * step, std::ceil(high / step) * step, step};
}

// A tick's figure in whole dollars, with a thousands comma: "-1,500".
std::string TickLabel(double dollars) {
  const long long whole = std::llround(dollars);
  std::string digits = std::to_string(whole < 0 ? -whole : whole);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), ",");
  return (whole < 0 ? "-" : "") + digits;
}

}  // namespace

GraphScene LayOutGraph(const GraphData& graph, double width, double height) {
  GraphScene scene;
  scene.width = width;
  scene.height = height;
  scene.title = graph.title;
  const bool across = std::any_of(graph.series.begin(), graph.series.end(), [](const auto& s) {
    return s.mark == GraphMark::kHorizontalBars;
  });

  // The title and headings at the top, the note at the foot.
  double y = 28;
  scene.texts.push_back({width / 2, y, graph.title, kTitleSize, SceneText::kMiddle, false, true});
  std::string headings;
  for (const std::string& heading : graph.headings)
    headings += (headings.empty() ? "" : "   ") + heading;
  y += 18;
  scene.texts.push_back({width / 2, y, headings, kTextSize, SceneText::kMiddle});
  // The legend: a swatch and the name of each series, in a row.
  y += 20;
  double legendX = 60;
  for (const GraphSeries& series : graph.series) {
    const double room = 30 + TextWidth(series.name, kTextSize);
    if (legendX > 60 && legendX + room > width - 20) {
      legendX = 60;
      y += 16;
    }
    if (series.mark == GraphMark::kLine) {
      scene.lines.push_back({{{legendX, y - 4}, {legendX + 24, y - 4}},
                             LineGray(series.shade),
                             2,
                             Entry(kLineDashes, series.shade)});
      scene.markers.push_back(
          {legendX + 12, y - 4, 3.5, LineGray(series.shade), series.shade % 2 == 1, series.name});
    } else {
      scene.rects.push_back({legendX, y - 10, 24, 10, Entry(kBarGrays, series.shade), series.name});
    }
    scene.texts.push_back({legendX + 30, y, series.name, kTextSize});
    legendX += room + 24;
  }
  if (!graph.note.empty()) {
    scene.texts.push_back({width / 2, height - 12, graph.note, kTextSize, SceneText::kMiddle});
  }

  // The plot: the value axis up the left (or across the foot, for bars across).
  double longest = 0;
  if (across) {
    for (const std::string& c : graph.categories)
      longest = std::max(longest, TextWidth(c, kTextSize));
  }
  const double left = across ? std::max(90.0, longest + 24) : 90;
  const double right = width - 30;
  const double top = y + 20;
  const double bottom = height - (graph.note.empty() ? 60 : 76);
  double low = 0, high = 0;
  for (const GraphSeries& series : graph.series) {
    for (const GraphPoint& point : series.points) {
      low = std::min(low, static_cast<double>(point.cents) / 100);
      high = std::max(high, static_cast<double>(point.cents) / 100);
    }
  }
  const Ticks ticks = TicksOver(low, high);
  const std::size_t count = std::max<std::size_t>(graph.categories.size(), 1);

  // Where a value stands along the value axis, and where a category's band begins and ends.
  const double valueFrom = across ? left : bottom;
  const double valueTo = across ? right : top;
  const auto at = [&](double dollars) {
    return valueFrom + (dollars - ticks.low) / (ticks.high - ticks.low) * (valueTo - valueFrom);
  };
  const double bandFrom = across ? top : left;
  const double band = ((across ? bottom : right) - bandFrom) / static_cast<double>(count);

  // The grid and the ticks' figures.
  for (double tick = ticks.low; tick <= ticks.high + ticks.step / 2; tick += ticks.step) {
    const double p = at(tick);
    const bool zero = std::fabs(tick) < ticks.step / 2;
    if (across) {
      scene.lines.push_back({{{p, top}, {p, bottom}}, zero ? 0.0 : 0.82, zero ? 1.2 : 0.6, {}});
      scene.texts.push_back({p, bottom + 14, TickLabel(tick), kTextSize, SceneText::kMiddle});
    } else {
      scene.lines.push_back({{{left, p}, {right, p}}, zero ? 0.0 : 0.82, zero ? 1.2 : 0.6, {}});
      scene.texts.push_back({left - 6, p + 3.5, TickLabel(tick), kTextSize, SceneText::kEnd});
    }
  }
  // The axes and their labels, each with its unit.
  scene.lines.push_back({{{left, top}, {left, bottom}, {right, bottom}}, 0, 1, {}});
  if (across) {
    scene.texts.push_back({(left + right) / 2, bottom + 32, graph.valueAxis, kTextSize,
                           SceneText::kMiddle, false, true});
    scene.texts.push_back(
        {12, top - 8, graph.categoryAxis, kTextSize, SceneText::kStart, false, true});
  } else {
    scene.texts.push_back(
        {18, (top + bottom) / 2, graph.valueAxis, kTextSize, SceneText::kMiddle, true, true});
    scene.texts.push_back({(left + right) / 2, bottom + 36, graph.categoryAxis, kTextSize,
                           SceneText::kMiddle, false, true});
  }
  // The categories' names: under their bands, every one that finds room.
  const double nameWidth = across ? 0 : TextWidth("MMM 0000", kTextSize) + 6;
  const std::size_t every =
      across ? 1 : std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(nameWidth / band)));
  for (std::size_t c = 0; c < graph.categories.size(); c += every) {
    const double middle = bandFrom + band * (static_cast<double>(c) + 0.5);
    if (across) {
      scene.texts.push_back(
          {left - 6, middle + 3.5, graph.categories[c], kTextSize, SceneText::kEnd});
    } else {
      scene.texts.push_back(
          {middle, bottom + 16, graph.categories[c], kTextSize, SceneText::kMiddle});
    }
  }

  // The bars of every bar series side by side within 70 % of a band, then the lines.
  std::size_t barSeries = 0;
  for (const GraphSeries& series : graph.series) barSeries += series.mark != GraphMark::kLine;
  std::size_t barIndex = 0;
  const double zero = at(0);
  for (const GraphSeries& series : graph.series) {
    if (series.mark == GraphMark::kLine) continue;
    const double thickness = band * 0.7 / static_cast<double>(std::max<std::size_t>(barSeries, 1));
    for (const GraphPoint& point : series.points) {
      const double from = bandFrom + band * (static_cast<double>(point.category) + 0.15) +
                          thickness * static_cast<double>(barIndex);
      const double value = at(static_cast<double>(point.cents) / 100);
      SceneRect rect;
      if (across) {
        rect = {std::min(zero, value), from, std::fabs(value - zero), thickness, 0, point.title};
      } else {
        rect = {from, std::min(zero, value), thickness, std::fabs(value - zero), 0, point.title};
      }
      rect.gray = Entry(kBarGrays, series.shade);
      scene.rects.push_back(rect);
    }
    ++barIndex;
  }
  for (const GraphSeries& series : graph.series) {
    if (series.mark != GraphMark::kLine) continue;
    SceneLine line{{}, LineGray(series.shade), 2, Entry(kLineDashes, series.shade), true};
    for (const GraphPoint& point : series.points) {
      const double x = bandFrom + band * (static_cast<double>(point.category) + 0.5);
      const double v = at(static_cast<double>(point.cents) / 100);
      line.points.emplace_back(x, v);
      scene.markers.push_back(
          {x, v, 3.5, LineGray(series.shade), series.shade % 2 == 1, point.title});
    }
    scene.lines.push_back(std::move(line));
  }
  return scene;
}

}  // namespace tallymore
