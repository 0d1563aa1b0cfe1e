// GraphData is one graph as plain data: its title and headings, the labels of its two axes
// with their units, its categories (months, or accounts), its series of labelled figures and
// the note every graph carries. The ledger program computes it (graphs/GraphModel.h) and
// draws it as SVG; the converter program reads it in the text form below and draws it with
// cairo, so both drawings show the same figures. Texts are UTF-8; figures are whole cents,
// as the reports print them.
//
// The text form is a line for each piece, its fields separated by tabs (texts hold neither
// tab nor line feed: the writer makes them blanks):
//   GRAPH kind | TITLE text | HEADING text | AXES category-axis value-axis | NOTE text
//   CATEGORY text | SERIES bars|line|hbars shade name | POINT category cents title | END
// A POINT belongs to the SERIES above it; END closes the graph.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallymore {

// How a series is drawn: upright bars over the categories, a line through them, or bars
// across, one for each category (a list of accounts).
enum class GraphMark { kBars, kLine, kHorizontalBars };

struct GraphPoint {
  std::size_t category = 0;  // the index into GraphData::categories
  long long cents = 0;
  std::string title;  // what the mark is, read back from it: "MAR 2026 REVENUE 1234.50"
};

struct GraphSeries {
  std::string name;  // "REVENUE", the legend's text
  GraphMark mark = GraphMark::kBars;
  int shade = 0;  // which of the grayscale fills or line styles, from 0
  std::vector<GraphPoint> points;
};

struct GraphData {
  std::string kind;                   // "monthly"
  std::string title;                  // "REVENUE AND EXPENSES BY MONTH"
  std::vector<std::string> headings;  // the company, the ledger, the date
  std::string categoryAxis;           // "MONTH"
  std::string valueAxis;              // "AMOUNT (DOLLARS)"
  std::vector<std::string> categories;
  std::vector<GraphSeries> series;
  std::string note;  // "3 transactions, 412.50, have no usable date", or empty
};

// Cents as a figure with two decimals: 123450 -> "1234.50", -5 -> "-0.05".
std::string CentsFigure(long long cents);

// The fields of one line of the text form (or of the book's stream, which is written the same
// way): the pieces between its tabs, an empty line one empty field.
std::vector<std::string_view> TabFields(std::string_view line);

// The text form of a graph.
std::string WriteGraphText(const GraphData& graph);

// The graph of a text form; nothing with `error` saying what is wrong ("line 3: ...") for a
// text that is not one. `used` is set to the bytes read, through END's line.
std::optional<GraphData> ReadGraphText(std::string_view text, std::string& error,
                                       std::size_t* used = nullptr);

}  // namespace tallymore
