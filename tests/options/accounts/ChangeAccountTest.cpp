// Option 8 through the scripted console: the two echoes, the endings, the choice of the
// sequence number, and the record bytes it writes.
#include "options/accounts/ChangeAccount.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options/accounts/ChartFixtures.h"
#include "support/DialogueTest.h"

namespace tallymore::testing {
namespace {

// The tests run ChangeOrAddAccount against a chart of three accounts and a scripted terminal. Each
// one starts a cycle, queues the replies in the order the dialogue will ask for them, runs the
// option, and then compares the transcript and the bytes of accounts file 1A with what is
// expected. Records are 128 bytes and are numbered from 1, so a changed account must replace its
// own record and an added one must follow the last whole record.
const std::string kPrompt =
    "SEQUENCE NUMBER OF ACCOUNT TO CHANGE OR NEXT SEQUENCE NUMBER TO ADD AN ACCOUNT (EXIT = E)";
const std::string kClear = ScriptedTerminal::kClearMarker;

// The prompt wraps after its 80th character; the reply follows on the second row.
Lines SequencePrompt(const std::string& reply) {
  // The prompt has 89 characters, so the second row holds "EXIT = E)" and then the reply.
  return {kPrompt.substr(0, 80), kPrompt.substr(80) + reply};
}

class ChangeAccountTest : public DialogueTest {
 protected:
  void SetUp() override {
    SeedAccounts({{"10", "CASH", "A"}, {"20", "LOAN PAYABLE", "L"}, {"30", "CAPITAL", "C"}});
    // The file as first written; tests compare with it to show which records stayed as they were,
    // and one writes it back between cases.
    seeded = FileBytes("1A");
  }
  // Queues all the answers ahead of the run. Each is typed with its Enter, so an empty string is a
  // bare Enter.
  void Replies(const std::vector<std::string>& replies) {
    for (const std::string& r : replies) terminal.Reply(r);
  }
  // Record n of the seeded accounts file.
  std::string Seeded(int n) const { return seeded.substr((n - 1) * 128, 128); }

  std::string seeded;
};

TEST_F(ChangeAccountTest, ChangesOneAccountAndAddsTheNextWithTheirEchoes) {
  ASSERT_EQ(kPrompt.size(), 89u);
  StartCycle();
  // The bare Enter is used at both questions, with opposite effects: at the confirmation it counts
  // as yes and the record is written, while at "IS THIS CORRECT (Y OR N)" it counts as no and the
  // new fields are asked for. The E replies after the second one are a number, a name and a type,
  // not a way out.
  Replies(
      {"2", "N", "05", "PETTY CASH", "EXPENSE", "E", "", "Y", "4", "", "E", "E", "E", "Y", "N"});
  const auto r = Run(ChangeOrAddAccount);

  EXPECT_EQ(ended, "");
  EXPECT_EQ(r, Reentry::CycleStart);
  EXPECT_FALSE(files.isOpen());
  // clang-format off
  const Lines expected = Concat({
      {kClear},
      SequencePrompt("2"),
      {"PRESENTLY THIS ACCOUNT IS LISTED AS",
       " ",
       At({{1, "ACCOUNT NUMBER 20"}, {29, Pad("LOAN PAYABLE", 20)}}),
       "TYPE =         L",
       " ",
       "IS THIS CORRECT (Y OR N)? N",
       kClear,
       "ENTER NEW ACCOUNT NUMBER              05",
       "ENTER NEW ACCOUNT NAME                PETTY CASH",
       "ENTER ACCOUNT TYPE (A ,C, R, L, OR E) EXPENSE",
       " ",
       "SOMETHING WRONG WITH ACCOUNT CODE",
       "ENTER ACCOUNT TYPE (A ,C, R, L, OR E) E",
       " ",
       At({{1, "ACCOUNT NUMBER "}, {29, "05"}, {43, "PETTY CASH"}}),
       At({{1, "TYPE = "}, {15, "E"}}),
       " ",
       "IS THIS CORRECT (E=EXIT)? ",
       "ARE THERE MORE ENTRIES (Y OR N)? Y"},
      SequencePrompt("4"),  // the screen is not cleared before the next sequence number
      {"PRESENTLY THIS ACCOUNT IS LISTED AS",
       " ",
       At({{1, "ACCOUNT NUMBER   "}, {29, std::string(20, ' ')}}),  // a zero record
       "TYPE =          ",
       " ",
       "IS THIS CORRECT (Y OR N)? ",
       kClear,
       "ENTER NEW ACCOUNT NUMBER              E",
       "ENTER NEW ACCOUNT NAME                E",
       "ENTER ACCOUNT TYPE (A ,C, R, L, OR E) E",
       " ",
       At({{1, "ACCOUNT NUMBER "}, {29, "E"}, {43, "E"}}),
       At({{1, "TYPE = "}, {15, "E"}}),
       " ",
       "IS THIS CORRECT (E=EXIT)? Y",
       "ARE THERE MORE ENTRIES (Y OR N)? N",
       kClear},
  });
  // clang-format on
  EXPECT_EQ(Transcript(), expected);

  // Record 2 is replaced in place, record 4 is appended, and 1 and 3 keep their bytes. The
  // one-character number is stored padded to two.
  EXPECT_EQ(FileBytes("1A"), Seeded(1) + AccountBytes("05", Pad("PETTY CASH", 20), "E") +
                                 Seeded(3) + AccountBytes("E ", Pad("E", 20), "E"));
  StartCycle();  // the added account is in the table after the cycle start
  EXPECT_EQ(session.accounts.entry(4).number, "E ");
  // The stored number is 05, yet looking up 5 finds it, as sequence number 2.
  EXPECT_EQ(session.accounts.LookupAccountNumber("5"), 2);
}

TEST_F(ChangeAccountTest, TheStoredRecordStandsRightAfterItsLabelsOnTheScreen) {
  StartCycle();
  terminal.Reply("2");  // the script ends at the question of step 4
  Run(ChangeOrAddAccount);
  // The script running out ends the run with a break, which leaves the screen uncleared so that
  // its rows can be read. Rows come back without their trailing blanks, unlike the lines of the
  // transcript.
  EXPECT_EQ(ended, "*Break*");
  const Lines rows = {Row(1), Row(2), Row(3), Row(4), Row(5), Row(6), Row(7), Row(8)};
  EXPECT_EQ(rows, (Lines{kPrompt.substr(0, 80), "EXIT = E)2", "PRESENTLY THIS ACCOUNT IS LISTED AS",
                         "", At({{1, "ACCOUNT NUMBER 20"}, {29, "LOAN PAYABLE"}}),
                         "TYPE =         L", "", "IS THIS CORRECT (Y OR N)?"}));
}

struct EndingCase {
  const char* what;
  std::vector<std::string> replies;
  std::string record1;  // record 1 afterwards; empty for unchanged
};

TEST_F(ChangeAccountTest, EveryEndingClearsTheScreenClosesTheFilesAndWritesOnlyWhenConfirmed) {
  const std::string written = AccountBytes("99", Pad("X", 20), "A");
  // Each script ends with a "1" that must stay unread; an option that asked one question too many
  // would take it.
  const std::vector<EndingCase> cases = {
      {"E at the sequence number", {"E", "1"}, ""},
      {"Y at the first question asks no further sequence number", {"1", "Y", "1"}, ""},
      {"N at the confirmation writes nothing", {"1", "N", "99", "X", "A", "N", "1"}, ""},
      {"E at the confirmation writes nothing", {"1", "", "99", "X", "A", "E", "1"}, ""},
      {"N at more entries after a write", {"1", "N", "99", "X", "A", "Y", "N", "1"}, written},
  };
  for (const EndingCase& c : cases) {
    SCOPED_TRACE(c.what);
    // One case really writes record 1, so each case begins from the seeded file.
    dir.Write("1A", seeded);  // restores record 1
    StartCycle();
    terminal.ClearTranscript();
    Replies(c.replies);
    const auto r = Run(ChangeOrAddAccount);
    EXPECT_EQ(ended, "");
    EXPECT_EQ(r, Reentry::CycleStart);
    EXPECT_FALSE(files.isOpen());
    EXPECT_EQ(Transcript().back(), kClear);
    // These two keys are then read off, or they would answer the next case's first question.
    EXPECT_EQ(terminal.pending(), 2u);  // the last "1" and its Enter were never asked for
    while (terminal.pending() > 0) terminal.ReadKey(console.screen());
    // Records 2 and 3 must be unchanged in each case, whatever became of record 1.
    EXPECT_EQ(FileBytes("1A"), (c.record1.empty() ? Seeded(1) : c.record1) + seeded.substr(128));
  }
}

TEST_F(ChangeAccountTest, TheSequenceNumberIsTheRoundedNumericValueOfTheReply) {
  // Halves go up, not to the even number: 2.5 gives record 3, which is account 30, and 1.5 gives
  // record 2. A leading blank and trailing letters are passed over, and &H3 is read as hexadecimal
  // 3.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"2.5", "30"}, {"2.4", "20"}, {"1.5", "20"}, {" 1", "10"}, {"2ABC", "20"}, {"&H3", "30"},
  };
  for (const auto& [reply, shown] : cases) {
    SCOPED_TRACE("reply [" + reply + "]");
    StartCycle();
    terminal.ClearTranscript();
    Replies({reply, "Y"});
    EXPECT_EQ(Run(ChangeOrAddAccount), Reentry::CycleStart);
    const Lines t = Transcript();
    ASSERT_GE(t.size(), 6u);
    EXPECT_EQ(t[5].substr(0, 17), "ACCOUNT NUMBER " + shown);
  }
}

struct RefusalCase {
  std::string reply;
  std::string message;
};

TEST_F(ChangeAccountTest, NumbersThatNameNoRecordOrLeaveAGapAreAskedAgain) {
  const std::string noSuch = "NO SUCH SEQUENCE NUMBER.  TRY AGAIN";
  const std::string range = "SEQUENCE NUMBER MUST BE 1 TO 4.  TRY AGAIN";
  // With three accounts the numbers 1 to 4 are taken. Replies worth 0 or less after rounding, such
  // as 0.4, an empty reply or ABC, name no record, and so do 32768 and 1E50. The smaller ones past
  // 4 get the range instead, among them 4.5, which rounds to 5.
  const std::vector<RefusalCase> cases = {
      {"0", noSuch},     {"", noSuch},     {"ABC", noSuch}, {"-1", noSuch}, {"0.4", noSuch},
      {"32768", noSuch}, {"1E50", noSuch}, {"5", range},    {"4.5", range}, {"100", range},
  };
  StartCycle();
  for (const RefusalCase& c : cases) Replies({c.reply});
  terminal.Reply("E");
  EXPECT_EQ(Run(ChangeOrAddAccount), Reentry::CycleStart);

  // The screen is cleared once at the start and once at the end; the refusals and repeated prompts
  // follow one another with no clearing between them.
  Lines expected = {kClear};
  for (const RefusalCase& c : cases)
    expected = Concat({expected, SequencePrompt(c.reply), {c.message}});
  expected = Concat({expected, SequencePrompt("E"), {kClear}});
  EXPECT_EQ(Transcript(), expected);
  EXPECT_EQ(FileBytes("1A"), seeded);
}

TEST_F(ChangeAccountTest, TheLargestSequenceNumberIsTheNextFreeOneAndAtMostAHundred) {
  struct Case {
    long records;
    std::string refused, message, taken;
  };
  // The limit is the number of records plus one, but at most 100: an empty file allows only 1, and
  // 120 records allow 100. Each case tries the number just past the limit and then the limit
  // itself.
  const std::vector<Case> cases = {
      {0, "2", "SEQUENCE NUMBER MUST BE 1 TO 1.  TRY AGAIN", "1"},
      {120, "101", "SEQUENCE NUMBER MUST BE 1 TO 100.  TRY AGAIN", "100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    std::string accounts;
    // The records are all alike, since only their number matters here.
    for (long i = 0; i < c.records; ++i) accounts += AccountBytes("7 ", Pad("SEVEN", 20), "A");
    dir.Write("1A", accounts);
    StartCycle();
    terminal.ClearTranscript();
    Replies({c.refused, c.taken, "Y"});
    EXPECT_EQ(Run(ChangeOrAddAccount), Reentry::CycleStart);
    const Lines t = Transcript();
    ASSERT_GE(t.size(), 7u);
    // Six lines after the first clearing: two prompt rows, the message, two prompt rows again, and
    // the heading that shows the second number was accepted.
    EXPECT_EQ(Lines(t.begin() + 1, t.begin() + 7),
              Concat({SequencePrompt(c.refused),
                      {c.message},
                      SequencePrompt(c.taken),
                      {"PRESENTLY THIS ACCOUNT IS LISTED AS"}}));
  }
}

TEST_F(ChangeAccountTest, ReplacementsLongerThanTheirFieldsAreRefusedSoWhatIsConfirmedIsStored) {
  StartCycle();
  // A number may have 2 characters and a name 20, so each is tried one too long and then at its
  // full length. RE is refused although it begins with a valid letter.
  Replies({"3", "N", "ABC", "AB", std::string(21, 'W'), std::string(20, 'W'), "RE", "X", "Y", "N"});
  EXPECT_EQ(Run(ChangeOrAddAccount), Reentry::CycleStart);
  const Lines t = Transcript();
  ASSERT_GE(t.size(), 22u);
  EXPECT_EQ(Lines(t.begin() + 10, t.begin() + 22),
            (Lines{
                "ENTER NEW ACCOUNT NUMBER              ABC",
                "LENGTH OF ENTRY TOO LONG.  TRY AGAIN",
                "ENTER NEW ACCOUNT NUMBER              AB",
                "ENTER NEW ACCOUNT NAME                " + std::string(21, 'W'),
                "LENGTH OF ENTRY TOO LONG.  TRY AGAIN",
                "ENTER NEW ACCOUNT NAME                " + std::string(20, 'W'),
                "ENTER ACCOUNT TYPE (A ,C, R, L, OR E) RE",
                " ",
                "SOMETHING WRONG WITH ACCOUNT CODE",
                "ENTER ACCOUNT TYPE (A ,C, R, L, OR E) X",  // one character: taken as typed
                " ",
                At({{1, "ACCOUNT NUMBER "}, {29, "AB"}, {43, std::string(20, 'W')}}),
            }));
  // The first 256 bytes are records 1 and 2, untouched; record 3 holds just what the confirmation
  // showed.
  EXPECT_EQ(FileBytes("1A"), seeded.substr(0, 256) + AccountBytes("AB", std::string(20, 'W'), "X"));
}

TEST_F(ChangeAccountTest, AFileWithAPartialLastRecordGetsTheNewAccountInItsPlace) {
  // Three whole records and 50 bytes more make 434 bytes. The remainder does not count, so the
  // next free number is 4 and the reply 5 is refused.
  dir.Write("1A", seeded + std::string(50, 'Z'));
  StartCycle();
  Replies({"5", "4", "", "40", "RENT", "E", "Y", "N"});
  EXPECT_EQ(Run(ChangeOrAddAccount), Reentry::CycleStart);
  const Lines t = Transcript();
  ASSERT_GE(t.size(), 10u);
  EXPECT_EQ(t[3], "SEQUENCE NUMBER MUST BE 1 TO 4.  TRY AGAIN");
  // The part record is no account: the next free sequence number shows a zero record.
  EXPECT_EQ(
      Lines(t.begin() + 6, t.begin() + 10),
      (Lines{"PRESENTLY THIS ACCOUNT IS LISTED AS", " ",
             At({{1, "ACCOUNT NUMBER   "}, {29, std::string(20, ' ')}}), "TYPE =          "}));
  // The new record starts at byte 384, over the partial one, and its 128 bytes cover all 50 of the
  // old ones.
  EXPECT_EQ(FileBytes("1A"), seeded + AccountBytes("40", Pad("RENT", 20), "E"));
}

}  // namespace
}  // namespace tallymore::testing
