// The two shared line shapes, on the printer channel so that every byte is seen.
#include "base/ChannelLines.h"

#include <gtest/gtest.h>

#include <string>

#include "printer/PrinterChannel.h"
#include "support/RecordingPrinter.h"

namespace tallymore {
namespace {

std::string B(int n) { return std::string(n, ' '); }

TEST(ChannelLines, LineAtMovesToItsColumnOrPastTheLineEnd) {
  RecordingPrinter sink;
  PrinterChannel printer(sink);
  LineAt(printer, 8, "DATE");
  printer.WriteText(std::string(30, 'X'));
  LineAt(printer, 20, "ACME");  // already past column 20: a line end, then 19 blanks
  EXPECT_EQ(sink.bytes(), B(7) + "DATE\r\n" + std::string(30, 'X') + "\r\n" + B(19) + "ACME\r\n");
}

TEST(ChannelLines, LineOfAppliesTheFitRuleToEachItem) {
  RecordingPrinter sink;
  PrinterChannel printer(sink);
  const std::string label = "DATE" + B(17);  // 21 columns
  LineOf(printer, {label, "01/01/27"});
  // 59 columns are left after the label: an item of 60 starts the next line.
  LineOf(printer, {label, std::string(59, 'A')});
  LineOf(printer, {label, std::string(60, 'B')});
  EXPECT_EQ(sink.bytes(), label + "01/01/27\r\n" +                         //
                              label + std::string(59, 'A') + "\r\n\r\n" +  // filled column 80
                              label + "\r\n" + std::string(60, 'B') + "\r\n");
}

}  // namespace
}  // namespace tallymore
