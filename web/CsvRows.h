// CsvRows reads back the CSV the report command writes (RFC 4180, CR LF line ends): the web
// view's tables are made of the rows of the reports' own CSV, so that every figure a page
// shows is the report's, rounded as the report rounds it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tallymore {

using CsvRow = std::vector<std::string>;

// The rows of `csv`, the header row first; a quoted field may hold commas, quotes (doubled)
// and line ends.
std::vector<CsvRow> CsvRows(std::string_view csv);

}  // namespace tallymore
