// The pieces the reports share: the company-name title lines and the two hard-copy rules.
#include "session/ReportHeadings.h"

#include <gtest/gtest.h>

#include <string>

#include "support/DialogueTest.h"
#include "support/ExpectedLines.h"

namespace tallymore::testing {
namespace {

using ReportHeadingsTest = DialogueTest;

// The company name goes out as the whole 40-character field, however it was filled: a name
// set shorter than the field still fills it, and a zero record's NULs reach the printer as
// they are, without moving its column.
TEST_F(ReportHeadingsTest, TheTitleLinesCarryTheWholeCompanyNameField) {
  const struct {
    std::string name;
    std::string printed;
  } cases[] = {
      {"ACME", Blanks(19) + Pad("ACME", 40)},
      {std::string(40, '\0'), Blanks(19) + std::string(40, '\0')},
      {std::string(45, 'W'), Blanks(19) + std::string(40, 'W')},
  };
  for (const auto& c : cases) {
    printerSink.Clear();
    session.company.companyName = c.name;
    ReportTitle(printer, session, "ACCOUNT ACTIVITY", 22);
    ReportTitle(printer, session, "BALANCE SHEET", 10, 10);
    EXPECT_EQ(printerSink.bytes(),
              Crlf({c.printed, Blanks(21) + "ACCOUNT ACTIVITY", Blanks(9) + c.printed.substr(19),
                    Blanks(9) + "BALANCE SHEET"}));
  }
}

TEST_F(ReportHeadingsTest, OnlyExactRepliesCountForEitherHardCopyRule) {
  const struct {
    const char* typed;
    bool unlessN, onlyY;
  } cases[] = {
      {"N", false, false},  {"Y", true, true},     {"", true, false},
      {"n", true, false},   {"y", true, false},    {"NO", true, false},
      {"YES", true, false}, {" N ", false, false}, {"\"Y\"", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    terminal.Reply(c.typed);
    terminal.Reply(c.typed);
    EXPECT_EQ(AskHardCopy(console, kHardCopyQuestion, HardCopyRule::UnlessN), c.unlessN);
    EXPECT_EQ(AskHardCopy(console, kHardCopyQuestion, HardCopyRule::OnlyY), c.onlyY);
  }
  EXPECT_EQ(Transcript().front(), "DO YOU WANT A HARD COPY (Y OR N)? N");
}

}  // namespace
}  // namespace tallymore::testing
