/*
 * Splits CSV text in one pass over its bytes, with a flag for being inside quotes, where commas
 * and line ends are plain text. Each row gets at least one field.
 */
#include "web/CsvRows.h"

namespace tallymore {

std::vector<CsvRow> CsvRows(std::string_view csv) {
  std::vector<CsvRow> rows;
  CsvRow row;
  std::string field;
  bool quoted = false, any = false;
  for (std::size_t i = 0; i < csv.size(); ++i) {
    const char c = csv[i];
    if (quoted) {
      // Two quotes inside a quoted field stand for one, so the second is skipped.
      if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
      continue;
    }
    any = true;
    if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.push_back(std::move(field));
      field.clear();
    } else if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
      // the line end's first byte
    } else if (c == '\n') {
      row.push_back(std::move(field));
      field.clear();
      rows.push_back(std::move(row));
      row.clear();
      any = false;
    } else {
      field += c;
    }
  }
  // Takes a last row without a line end. The flag any is needed when that row is just an empty
  // quoted field, which leaves field and row empty.
  if (any || !field.empty() || !row.empty()) {
    row.push_back(std::move(field));
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace tallymore
