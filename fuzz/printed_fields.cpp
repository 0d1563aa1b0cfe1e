// Fuzzes the reading of hard copies back into figures and CSV rows. With the first byte even,
// a number of any bit pattern (or an edge value) is laid out by one of the reports' numeric
// pictures and by its text form, and must read back whole: every form a picture or WriteNumber
// writes is one PrintedLine takes. With the first byte odd, the rest is taken as hard copy lines
// of any bytes, which every kind of report's CSV reader must either read or refuse, never
// crash on.
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "app/PrintedLine.h"
#include "app/ReportCsv.h"
#include "app/ReportKind.h"
#include "base/NumberForms.h"
#include "base/Picture.h"
#include "fuzz/FuzzSupport.h"

using namespace tallymore;

namespace {

constexpr const char* kFields[] = {"###", "##", "######.##", "#######.##"};

constexpr double kEdges[] = {
    0.0,
    -0.0,
    0.5,
    -0.5,
    0.005,
    999999.994,
    999999.996,
    -99999.995,
    1e11,
    -1e12,
    1e15,
    1e16,
    1.7e38,
    -1.7e38,
    DBL_MAX,
    DBL_MIN,
    std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(),
};

void RoundTrip(fuzz::ByteReader& in) {
  const std::string_view field = kFields[in.Byte() % std::size(kFields)];
  const double value = in.Byte() % 2 ? in.Bits64() : kEdges[in.Byte() % std::size(kEdges)];
  const std::string laidOut = FormatPicture(std::string(field) + " ", {Num(value)});
  PrintedLine figure(laidOut);
  FUZZ_CHECK(figure.Field(field) && figure.Literal(" ") && figure.AtEnd(),
             std::string(field) + " laid out [" + laidOut + "]");
  const std::string text = NumberText(value, NumberKind::Double) + " ";
  PrintedLine number(text);
  FUZZ_CHECK(number.NumberForm() && number.AtEnd(), "[" + text + "]");
}

void ReadLines(fuzz::ByteReader& in) {
  std::vector<std::string> lines(1);
  for (char c : in.Rest()) {
    if (c == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  for (ReportKind kind : {ReportKind::Journal, ReportKind::Activity, ReportKind::Summary,
                          ReportKind::Statements, ReportKind::Chart}) {
    std::string csv, error;
    const bool read = ReportCsv(kind, lines, csv, error);
    FUZZ_CHECK(read ? !csv.empty() : !error.empty(), error);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ByteReader in(data, size);
  if (in.Byte() % 2 == 0) {
    RoundTrip(in);
  } else {
    ReadLines(in);
  }
  return 0;
}
