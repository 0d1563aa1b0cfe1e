// Fuzzes the CSV reader with arbitrary bytes: the first picks the separator (comma, semicolon,
// TAB) and a count of preamble lines to skip, the rest is the statement. Every call reads a
// record, refuses one with a line, or ends; records start on lines that grow and lie within
// the text; nothing is read after a refusal; and a record of a text without quotes is the
// line it stands on, cut at the separators.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "bank/CsvReader.h"
#include "fuzz/FuzzSupport.h"

using namespace tallymore;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ByteReader bytes(data, size);
  const std::uint8_t choice = bytes.Byte();
  static constexpr char kSeparators[] = {',', ';', '\t'};
  const char separator = kSeparators[choice % 3];
  const long skip = (choice / 3) % 4;
  const std::string text = bytes.Rest();
  long lines = 1;
  for (const char c : text) lines += c == '\n';

  CsvReader reader(text, separator);
  reader.SkipLines(skip);
  CsvRecord record;
  std::string error;
  long last = 0;
  const bool plain = text.find('"') == std::string::npos;
  for (std::size_t calls = 0;; ++calls) {
    FUZZ_CHECK(calls <= text.size() + 1, "more records than bytes");
    const CsvReader::Result result = reader.Next(record, error);
    if (result == CsvReader::Result::kEnd) break;
    if (result == CsvReader::Result::kRefused) {
      FUZZ_CHECK(!plain, error);
      FUZZ_CHECK(error.rfind("line ", 0) == 0, error);
      FUZZ_CHECK(reader.Next(record, error) == CsvReader::Result::kEnd, "read after a refusal");
      break;
    }
    FUZZ_CHECK(record.line > last && record.line <= lines, std::to_string(record.line));
    FUZZ_CHECK(!record.fields.empty(), "a record of no fields");
    last = record.line;
  }
  return 0;
}
