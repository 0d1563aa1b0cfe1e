/*
 * Turns a graph into its tab-separated text and back. The writer blanks out separators inside
 * texts, so the reader can split at line feeds and then at tabs without any escapes. The reader
 * takes one line at a time, picks its meaning by first word and field count, and stops at END or
 * at the first line it refuses. Categories must come before the points that index them, and a
 * series before its points, which is the order the writer keeps.
 */
#include "base/GraphData.h"

#include <charconv>
#include <cstdlib>

namespace tallymore {

namespace {

// More than any graph of a ledger holds (100 accounts, a thousand months), so that a text
// that is no graph cannot make the drawing take without end.
constexpr std::size_t kMostCategories = 5000;
constexpr std::size_t kMostSeries = 200;
// Ten to the 18th, well inside a long long's range of about 9.2 times that; the reader refuses
// figures that reach it on either side of zero.
constexpr long long kLargestCents = 1000000000000000000LL;

// A text as one field: tabs, line feeds and carriage returns become blanks.
std::string Field(std::string_view text) {
  std::string field(text);
  for (char& c : field) {
    // One blank for each control, since a stray tab would change the field count and a stray line
    // feed would split the line.
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return field;
}

const char* MarkName(GraphMark mark) {
  switch (mark) {
    case GraphMark::kBars:
      return "bars";
    case GraphMark::kLine:
      return "line";
    case GraphMark::kHorizontalBars:
      return "hbars";
  }
  return "bars";
}

// The inverse of MarkName; the two lists of words must stay in step, or written graphs can't be
// read back.
std::optional<GraphMark> MarkNamed(std::string_view name) {
  if (name == "bars") return GraphMark::kBars;
  if (name == "line") return GraphMark::kLine;
  if (name == "hbars") return GraphMark::kHorizontalBars;
  return std::nullopt;
}

template <typename Number>
bool ReadNumber(std::string_view text, Number& out) {
  // The whole field must be the number: from_chars stops at the x of "12x", which the end check
  // then refuses. It also takes no leading blank or plus sign, and no minus for an unsigned type.
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string CentsFigure(long long cents) {
  const bool negative = cents < 0;
  // Negating in unsigned arithmetic keeps the lowest long long valid, whose magnitude no long long
  // can hold.
  const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(cents)
                                                : static_cast<unsigned long long>(cents);
  // For 1207 cents the remainder is "7", padded to "07" so that the result is "12.07" and not
  // "12.7".
  std::string hundredths = std::to_string(magnitude % 100);
  if (hundredths.size() < 2) hundredths.insert(0, "0");
  return (negative ? "-" : "") + std::to_string(magnitude / 100) + "." + hundredths;
}

std::string WriteGraphText(const GraphData& graph) {
  std::string text = "GRAPH\t" + Field(graph.kind) + "\n";
  text += "TITLE\t" + Field(graph.title) + "\n";
  for (const std::string& heading : graph.headings) text += "HEADING\t" + Field(heading) + "\n";
  text += "AXES\t" + Field(graph.categoryAxis) + "\t" + Field(graph.valueAxis) + "\n";
  if (!graph.note.empty()) text += "NOTE\t" + Field(graph.note) + "\n";
  for (const std::string& category : graph.categories)
    text += "CATEGORY\t" + Field(category) + "\n";
  for (const GraphSeries& series : graph.series) {
    text += std::string("SERIES\t") + MarkName(series.mark) + "\t" + std::to_string(series.shade) +
            "\t" + Field(series.name) + "\n";
    for (const GraphPoint& point : series.points) {
      text += "POINT\t" + std::to_string(point.category) + "\t" + std::to_string(point.cents) +
              "\t" + Field(point.title) + "\n";
    }
  }
  return text + "END\n";
}

// A refusal returns nothing and leaves `used` untouched; success leaves `error` as it was.
std::optional<GraphData> ReadGraphText(std::string_view text, std::string& error,
                                       std::size_t* used) {
  GraphData graph;
  std::size_t at = 0;
  for (std::size_t number = 1;; ++number) {
    const auto fail = [&](const std::string& what) {
      error = "line " + std::to_string(number) + ": " + what;
      return std::nullopt;
    };
    const std::size_t end = text.find('\n', at);
    // Every line needs its line feed, END's included, so a text cut short is refused.
    if (end == std::string_view::npos) return fail("the graph has no END");
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    const std::vector<std::string_view> fields = TabFields(line);
    // TabFields gives at least one field even for an empty line, so fields[0] exists.
    const std::string_view word = fields[0];
    const std::size_t count = fields.size();
    // GRAPH must open the text and may not come again: a later one falls through to the last
    // refusal.
    if (number == 1 && (word != "GRAPH" || count != 2)) return fail("no GRAPH line");
    if (word == "GRAPH" && count == 2 && number == 1) {
      graph.kind = fields[1];
    } else if (word == "TITLE" && count == 2) {
      // A repeated TITLE, AXES or NOTE replaces the earlier one, while headings add up.
      graph.title = fields[1];
    } else if (word == "HEADING" && count == 2) {
      graph.headings.emplace_back(fields[1]);
    } else if (word == "AXES" && count == 3) {
      graph.categoryAxis = fields[1];
      graph.valueAxis = fields[2];
    } else if (word == "NOTE" && count == 2) {
      graph.note = fields[1];
    } else if (word == "CATEGORY" && count == 2) {
      if (graph.categories.size() >= kMostCategories) return fail("too many categories");
      graph.categories.emplace_back(fields[1]);
    } else if (word == "SERIES" && count == 4) {
      GraphSeries series;
      const std::optional<GraphMark> mark = MarkNamed(fields[1]);
      if (!mark) return fail("unknown mark");
      series.mark = *mark;
      if (!ReadNumber(fields[2], series.shade) || series.shade < 0 || series.shade > 1000)
        return fail("a shade that is no number from 0 to 1000");
      series.name = fields[3];
      if (graph.series.size() >= kMostSeries) return fail("too many series");
      graph.series.push_back(std::move(series));
    } else if (word == "POINT" && count == 4) {
      if (graph.series.empty()) return fail("a point before any series");
      GraphPoint point;
      // Checked against the categories read so far: after three CATEGORY lines only 0, 1 and 2
      // pass.
      if (!ReadNumber(fields[1], point.category) || point.category >= graph.categories.size())
        return fail("a point of no category");
      if (!ReadNumber(fields[2], point.cents) || point.cents >= kLargestCents ||
          point.cents <= -kLargestCents)
        return fail("a figure that is no number of cents");
      if (graph.series.back().points.size() >= kMostCategories) return fail("too many points");
      point.title = fields[3];
      graph.series.back().points.push_back(std::move(point));
    } else if (word == "END" && count == 1) {
      // The offset just past END's line feed, where a caller can go on reading; what follows is
      // not looked at here.
      if (used != nullptr) *used = at;
      return graph;
    } else {
      return fail("not a line of a graph");
    }
  }
}

// The fields are views into `line`, valid only while its characters live.
std::vector<std::string_view> TabFields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t tab = line.find('\t');
    // Without a tab the count is npos, so substr takes the rest. Neighbouring tabs give an empty
    // field, so "NOTE" and a tab still count as two.
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

}  // namespace tallymore
