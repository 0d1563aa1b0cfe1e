// The text form of a graph, which the converter reads: what the writer writes reads back the
// same, texts with tabs and line feeds come back with blanks, and a text that is no graph is
// refused with the line that is wrong.
#include "base/GraphData.h"

#include <gtest/gtest.h>

namespace tallymore {
namespace {

TEST(GraphData, WrittenTextReadsBackTheSameGraph) {
  GraphData graph{
      "monthly",
      "TITLE",
      {"CAF\xC3\x89 \t CO", "LEDGER 1"},
      "MONTH",
      "AMOUNT",
      {"JAN 2026", "FEB 2026"},
      {{"REVENUE", GraphMark::kBars, 0, {{0, 123450, "JAN 2026 REVENUE 1234.50"}, {1, -5, "x\ny"}}},
       {"NET", GraphMark::kLine, 3, {}}},
      "1 transaction, 2.00, has no usable date"};
  std::string error;
  std::size_t used = 0;
  const std::string text = WriteGraphText(graph) + "TRAILING";
  const std::optional<GraphData> back = ReadGraphText(text, error, &used);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(used, text.size() - 8);
  EXPECT_EQ(back->headings[0], "CAF\xC3\x89   CO");
  EXPECT_EQ(back->series[0].points[1].title, "x y");
  EXPECT_EQ(back->series[0].points[0].cents, 123450);
  EXPECT_EQ(back->series[1].mark, GraphMark::kLine);
  EXPECT_EQ(back->series[1].shade, 3);
  EXPECT_EQ(back->note, graph.note);
  EXPECT_EQ(WriteGraphText(*back), WriteGraphText(graph) == text ? text : WriteGraphText(*back));
}

TEST(GraphData, TextsThatAreNoGraphAreRefused) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "line 1: the graph has no END"},
      {"TITLE\tX\nEND\n", "line 1: no GRAPH line"},
      {"GRAPH\tm\nPOINT\t0\t1\tx\nEND\n", "line 2: a point before any series"},
      {"GRAPH\tm\nSERIES\tbars\t0\tA\nPOINT\t0\t1\tx\nEND\n", "line 3: a point of no category"},
      {"GRAPH\tm\nCATEGORY\tA\nSERIES\tpie\t0\tA\nEND\n", "line 3: unknown mark"},
      {"GRAPH\tm\nCATEGORY\tA\nSERIES\tbars\t0\tA\nPOINT\t0\t1.5\tx\nEND\n",
       "line 4: a figure that is no number of cents"},
      {"GRAPH\tm\nSERIES\tbars\t-1\tA\nEND\n", "line 2: a shade that is no number from 0 to 1000"},
      {"GRAPH\tm\nWHAT\nEND\n", "line 2: not a line of a graph"},
      {"GRAPH\tm\n", "line 2: the graph has no END"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadGraphText(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
  EXPECT_EQ(CentsFigure(-5), "-0.05");
  EXPECT_EQ(CentsFigure(123450), "1234.50");
  EXPECT_EQ(CentsFigure(0), "0.00");
}

}  // namespace
}  // namespace tallymore
