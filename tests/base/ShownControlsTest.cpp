// Messages show the control bytes of the names they carry as \xHH, whether built whole or
// written to a stream in pieces; the program and every command write their messages so.
#include "base/ShownControls.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "support/ToolTestSupport.h"

namespace tallymore {
namespace {

TEST(ShownControlsTest, ControlBytesAreShownAndEverythingElsePasses) {
  const struct {
    std::string text, shown;
  } cases[] = {
      {"plain 1A\n", "plain 1A\n"},
      {"\x1b[2J", "\\x1B[2J"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"tab\there\r\n", "tab\\x09here\\x0D\n"},
      {"\x7f", "\\x7F"},
      {"CAF\xc3\x89 \xe2\x98\xba", "CAF\xc3\x89 \xe2\x98\xba"},  // UTF-8 names stay legible
      {"\xc2\x9b"
       "2J",
       "\\xC2\\x9B2J"},                  // CSI as a C1 control
      {"\xc2\xa0\xc2", "\xc2\xa0\xc2"},  // a no-break space; a lone lead byte at the end
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShownControls(c.text), c.shown) << c.text;
    // The same through a stream, one byte a write.
    std::ostringstream target;
    {
      ShownControlsBuffer buffer(*target.rdbuf());
      std::ostream out(&buffer);
      for (char ch : c.text) out << ch << std::flush;
    }
    EXPECT_EQ(target.str(), c.shown) << c.text;
  }
}

TEST(ShownControlsTest, NoMessageOfTheProgramOrACommandCarriesAnEscapeByte) {
  testing::TempDir dir;
  const std::string program = TALLYMORE_BINARY;
  const std::string name = "$'\\e[2J'";
  for (const std::string& arguments : std::vector<std::string>{
           "check " + name, "history " + name, "report chart " + name,
           "export --format csv " + name, "close " + name + " 2", "pdf " + name,
           "--printer $'/no/\\e[2J' </dev/null", name, "check --date=" + name}) {
    const testing::ShellRun run = testing::Shell("bash -c \"" + program + " " + arguments + "\"");
    EXPECT_NE(run.status, 0) << arguments;
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << arguments << ": " << run.out;
    EXPECT_NE(run.out.find("\\x1B[2J"), std::string::npos) << arguments << ": " << run.out;
  }
}

}  // namespace
}  // namespace tallymore
