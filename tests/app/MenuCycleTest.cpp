// The sign-on screen and the menu cycle through the scripted console.
#include "app/MenuCycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/SignOn.h"
#include "storage/AuditEntry.h"
#include "storage/FileNumber.h"
#include "storage/Records.h"
#include "support/DialogueTest.h"
#include "support/ExpectedLines.h"
#include "support/ToolTestSupport.h"

namespace tallymore::testing {
namespace {

// The ten menu rows exactly as the screen shows them, leading blanks included. Option n stands at
// index n - 1, and the cases below also use kMenu[0] to find where a menu starts in a transcript.
const Lines kMenu = {
    "MENU:        1 TO INPUT DATA",
    "             2 TO READ GENERAL JOURNAL",
    "             3 TO CORRECT GENERAL JOURNAL",
    "             4 TO LIST ACCOUNTS WITH ACTIVITIES",
    "             5 FOR ACCOUNTS SUMMARY",
    "             6 TO ESTABLISH CODE OF ACCOUNTS",
    "             7 TO LIST CODE OF ACCOUNTS",
    "             8 TO CHANGE OR ADD AN ACCOUNT",
    "             9 FOR INCOME STATEMENT AND BALANCE SHEET",
    "            10 TO EXIT",
};

// A scripted terminal that keeps the screen as it stood at every key read.
class SnapshotTerminal : public ScriptedTerminal {
 public:
  Key ReadKey(const Screen& screen) override {
    // A new snapshot is kept only when the text differs from the last one, so repeated key reads
    // on an unchanged screen add nothing. The copy is taken before the base class hands out the
    // key, so it shows the screen without that key's effect.
    if (snapshots.empty() || snapshots.back() != screen.Text()) snapshots.push_back(screen.Text());
    return ScriptedTerminal::ReadKey(screen);
  }
  std::vector<std::string> snapshots;
};

// A scripted terminal that runs `hook` once, when the keys still queued fall to `at`.
class HookTerminal : public ScriptedTerminal {
 public:
  Key ReadKey(const Screen& screen) override {
    // The count is compared before this read takes its key, so the hook runs just ahead of the key
    // that leaves at - 1 queued. Exchanging the hook for nullptr before calling it is what keeps
    // it to one run, even if later keys bring the count back to the same number.
    if (hook && pending() == at) std::exchange(hook, nullptr)();
    return ScriptedTerminal::ReadKey(screen);
  }
  std::function<void()> hook;
  std::size_t at = 0;
};

// Turns an encoded record into a string, so that a case can write it to disk as a whole file.
std::string Bytes(const RecordBytes& record) { return std::string(record.begin(), record.end()); }

using MenuCycleTest = DialogueTest;

TEST(SignOnScreen, ShowsItsLinesAtTheirRowsAndColumnsThenAsksFileNumberAndDate) {
  TempDir dir;  // sign-on claims the ledger of the file number
  SnapshotTerminal terminal;
  Console console(terminal);
  RecordingPrinter sink;
  PrinterChannel printer(sink);
  LedgerFiles files;
  Session session(console, printer, files);
  // This answers PRESS ENTER TO CONTINUE, where the text typed does not matter. The other sign-on
  // cases send an empty reply first for the same prompt.
  terminal.Reply("ANYTHING, REALLY");
  terminal.Reply("17");
  terminal.Reply("12/30/26");
  SignOn(session);

  ASSERT_GE(terminal.snapshots.size(), 3u);
  // The expected text is built row by row and must come to 25 line ends, one per screen row. Seven
  // empty rows put the title on row 8, three more put the notice on row 12 and the version on row
  // 13, and four more put the key prompt on row 18. The last seven line ends cover rows 19 to 25.
  std::string expected(7, '\n');
  expected += std::string(17, ' ') + "TALLYMORE, A COMPLETE GENERAL LEDGER SYSTEM\n\n\n\n";
  expected += std::string(25, ' ') + kNoticeLine + "\n";
  expected += std::string(30, ' ') + "VERSION 8-25-83\n\n\n\n\n";
  expected += std::string(26, ' ') + "PRESS ENTER TO CONTINUE\n";
  expected += std::string(7, '\n');  // row 19 holds the one-blank prompt
  EXPECT_EQ(terminal.snapshots[0], expected);
  // The line end straight after the question mark picks the moment before the first digit is
  // echoed, with the question on row 1. It is searched for rather than indexed because the number
  // of snapshots before it depends on how the replies change the screen.
  EXPECT_TRUE(
      std::any_of(terminal.snapshots.begin(), terminal.snapshots.end(),
                  [](const std::string& s) { return s.starts_with("WHAT IS FILE NUMBER?\n"); }));
  EXPECT_EQ(session.fileNumber, "17");
  EXPECT_EQ(session.todaysDate, "12/30/26");
  EXPECT_EQ(console.screen().Text(), std::string(25, '\n'));  // cleared for the menu
}

TEST_F(MenuCycleTest, FileNumbersThatCannotNameALedgerHereAreAskedAgain) {
  terminal.Reply("");
  // The first empty reply passes the title screen; this one is an empty file number, which is
  // refused.
  terminal.Reply("");
  terminal.Reply("..");
  terminal.Reply("A/B");
  terminal.Reply("1.LOG");       // the audit log of ledger 1
  terminal.Reply("PRINTER.PR");  // its company file would be the printer file
  terminal.Reply("17");
  terminal.Reply("");  // an empty date is taken
  SignOn(session);
  EXPECT_EQ(session.fileNumber, "17");
  EXPECT_EQ(session.todaysDate, "");
  const Lines t = Transcript();
  const auto first = std::find(t.begin(), t.end(), "WHAT IS FILE NUMBER? ");
  ASSERT_NE(first, t.end());
  // Five refused numbers give two rows each, the question with its answer and then the message,
  // and the accepted 17 gives the eleventh row. The last two refusals have a message of their own,
  // because those names are well formed but collide with files the program itself writes.
  EXPECT_EQ(
      Lines(first, first + 11),
      (Lines{"WHAT IS FILE NUMBER? ", kBadFileNumber, "WHAT IS FILE NUMBER? ..", kBadFileNumber,
             "WHAT IS FILE NUMBER? A/B", kBadFileNumber, "WHAT IS FILE NUMBER? 1.LOG",
             kProgramsOwnFileNumber, "WHAT IS FILE NUMBER? PRINTER.PR", kProgramsOwnFileNumber,
             "WHAT IS FILE NUMBER? 17"}));
  EXPECT_EQ(t.end()[-2], "ENTER TODAY'S DATE  ");
  EXPECT_EQ(t.end()[-1], ScriptedTerminal::kClearMarker);
}

TEST_F(MenuCycleTest, AFileNumberWhoseFilesAreAnotherLedgersIsAskedAgain) {
  // Ledger 9A is present only through its chart 9AA; no file named 9A exists. Number 9 must still
  // be refused, so the check has to recognise a ledger by its other files and not just by its
  // journal.
  for (const char* name : {"1", "1A", "1N", "9AA"}) dir.Write(name, "");
  terminal.Reply("");
  terminal.Reply("1A");  // its journal is ledger 1's chart
  terminal.Reply("1N");  // its journal is ledger 1's company file
  terminal.Reply("9");   // its chart is the journal of ledger 9A
  // The files 1A and 1N exist here too, but they are this ledger's own, so number 1 is accepted.
  terminal.Reply("1");
  terminal.Reply("");
  SignOn(session);
  EXPECT_EQ(session.fileNumber, "1");
  const Lines t = Transcript();
  const auto first = std::find(t.begin(), t.end(), "WHAT IS FILE NUMBER? 1A");
  ASSERT_NE(first, t.end());
  EXPECT_EQ(
      Lines(first, first + 7),
      (Lines{
          "WHAT IS FILE NUMBER? 1A", "FILE NUMBER 1A WOULD SHARE FILES WITH LEDGER 1.  TRY AGAIN",
          "WHAT IS FILE NUMBER? 1N", "FILE NUMBER 1N WOULD SHARE FILES WITH LEDGER 1.  TRY AGAIN",
          "WHAT IS FILE NUMBER? 9", "FILE NUMBER 9 WOULD SHARE FILES WITH LEDGER 9A.  TRY AGAIN",
          "WHAT IS FILE NUMBER? 1"}));
}

TEST_F(MenuCycleTest, AFileNumberWhoseAuditLogNameWouldBeTooLongIsAskedAgain) {
  // 252 characters name a journal the file system takes, but not its audit log.
  const std::size_t fits = LongestFileName() - std::string_view(kAuditLogSuffix).size();
  terminal.Reply("");
  terminal.Reply(std::string(fits + 1, '7'));
  terminal.Reply(std::string(fits, '7'));
  terminal.Reply("");
  SignOn(session);
  EXPECT_EQ(session.fileNumber, std::string(fits, '7'));
  const Lines t = Transcript();
  // One refusal in all: the number one character over the limit gets the length message, not the
  // general one, and the number exactly at the limit is taken.
  EXPECT_EQ(std::count(t.begin(), t.end(), std::string(kFileNumberTooLong)), 1);
  EXPECT_EQ(std::count(t.begin(), t.end(), std::string(kBadFileNumber)), 0);
  // Its longest file name is made without a fault.
  StartCycle();
  // The first write fills a company file that was empty, and the second changes it, which is what
  // puts an entry in the audit log. The log's name then has exactly the longest length the file
  // system takes.
  files.SetActivity("TEST");
  files.WriteCompany({"ACME", " 0"});
  EXPECT_NO_THROW(files.WriteCompany({"ACME TOOLS", " 0"}));  // an audit entry
  EXPECT_TRUE(dir.Exists(std::string(fits, '7') + ".LOG"));
  files.Close();
}

TEST_F(MenuCycleTest, AFileNumberNamesFilesAsTypedAndTheToolsFindThem) {
  terminal.Reply("");
  terminal.Reply("CAF\x90");  // É arrives as its code page 437 code, 144
  terminal.Reply("");
  SignOn(session);
  ASSERT_EQ(session.fileNumber, "CAF\x90");
  StartCycle();
  files.WriteCompany({"CAFE", " 0"});
  files.Close();
  // The names on disk are UTF-8, where É is the two bytes C3 89. The literal is split before the A
  // because A is a hexadecimal digit and would otherwise be read as part of the \x89 escape.
  for (const char* name : {"CAF\xC3\x89",
                           "CAF\xC3\x89"
                           "A",
                           "CAF\xC3\x89"
                           "N"})
    EXPECT_TRUE(dir.Exists(name)) << name;
  EXPECT_FALSE(dir.Exists("CAF\x90"));
  // The command line gives the name in UTF-8, while the session holds it in code page 437. Both
  // must lead to the same files.
  const ToolRun exported = RunToolCommand({"export", "--format", "csv", "CAF\xC3\x89"});
  EXPECT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(exported.err, "");
}

TEST_F(MenuCycleTest, ALedgerThatAnotherRunHoldsIsRefusedAndTheFileNumberAskedAgain) {
  // The other run is a second LedgerFiles in this process, held in an optional so that the case
  // can end it at a chosen point. Close alone does not give up its claim; destroying the object
  // does.
  std::optional<LedgerFiles> otherRun(std::in_place);
  otherRun->Open("17");
  otherRun->Close();  // as between two menu cycles: the ledger stays that run's
  terminal.Reply("");
  terminal.Reply("17");
  terminal.Reply("18");
  terminal.Reply("1/1/27");
  SignOn(session);
  EXPECT_EQ(session.fileNumber, "18");
  const Lines t = Transcript();
  ASSERT_GE(t.size(), 5u);
  EXPECT_EQ(Lines(t.end() - 5, t.end()),
            (Lines{"WHAT IS FILE NUMBER? 17",
                   "LEDGER 17 IS IN USE BY ANOTHER RUN OF TALLYMORE.  TRY AGAIN",
                   "WHAT IS FILE NUMBER? 18", "ENTER TODAY'S DATE  1/1/27",
                   ScriptedTerminal::kClearMarker}));
  // Ledger 18 is this run's from the sign-on on, and its cycle start opens it.
  LedgerFiles third;
  // The claim is refused although StartCycle has not run yet, so the ledger is held from the
  // moment sign-on accepts its number and not from the opening of its files.
  EXPECT_FALSE(third.Claim("18"));
  StartCycle();
  EXPECT_TRUE(files.isOpen());
  // Once the other run has ended, its ledger can be had.
  otherRun.reset();
  EXPECT_TRUE(third.Claim("17"));
}

TEST_F(MenuCycleTest, ANewLedgerCreatesThreeEmptyFilesAndTheMenuTakesChoices) {
  terminal.Reply("0");
  terminal.Reply("");
  terminal.Reply("11");
  terminal.Reply("-3");
  terminal.Reply("ABC");
  terminal.Reply("10");
  // The file number is set directly because this case goes straight to the menu without SignOn.
  session.fileNumber = "17";
  RunMenuCycle(session);

  EXPECT_TRUE(dir.Exists("17"));
  EXPECT_TRUE(dir.Exists("17A"));
  EXPECT_TRUE(dir.Exists("17N"));
  // The joined text is empty only if each of the three files is.
  EXPECT_EQ(FileBytes("17") + FileBytes("17A") + FileBytes("17N"), "");
  EXPECT_FALSE(files.isOpen());
  EXPECT_EQ(session.company.companyName, std::string(40, '\0'));
  for (int i = 1; i <= kMostAccounts; ++i) EXPECT_EQ(session.accounts.entry(i).number, "");

  // A number outside 1 to 10, or an empty reply, shows the wrong-choice line and then the whole
  // menu again. ABC is not a number, so it brings only ?Redo from start and a new question, with
  // no menu between.
  const Lines expected = Concat({kMenu,
                                 {"? 0", kWrongChoice},
                                 kMenu,
                                 {"? ", kWrongChoice},
                                 kMenu,
                                 {"? 11", kWrongChoice},
                                 kMenu,
                                 {"? -3", kWrongChoice},
                                 kMenu,
                                 {"? ABC", "?Redo from start", "? 10"}});
  EXPECT_EQ(Transcript(), expected);
}

TEST_F(MenuCycleTest, TheFirstMenuStandsAtTheTopOfTheClearedScreen) {
  terminal.Reply("10");
  RunMenuCycle(session);
  for (int r = 1; r <= 10; ++r) EXPECT_EQ(Row(r), kMenu[r - 1]);
  EXPECT_EQ(Row(11), "? 10");
  EXPECT_EQ(console.screen().row(), 12);  // the program ends without clearing the screen
}

TEST_F(MenuCycleTest, TheCycleStartLoadsTheTableUpToTheFirstMissingRecord) {
  // The second field here is 2, yet the third account must load as well: the accounts are read
  // until a record is missing.
  SeedCompany("ACME", " 2  ");
  SeedAccounts({{"10", "CASH", "A"}, {"20", "BANK", "A"}, {"30", "SALES", "R"}});
  StartCycle();
  // Names come back padded with blanks to their field width, 40 for the company (4 + 36) and 20
  // for an account (5 + 15).
  EXPECT_EQ(session.company.companyName, "ACME" + std::string(36, ' '));
  EXPECT_EQ(session.accounts.entry(3).number, "30");
  EXPECT_EQ(session.accounts.entry(3).name, "SALES" + std::string(15, ' '));
  EXPECT_EQ(session.accounts.entry(4).number, "");
}

TEST_F(MenuCycleTest, ABreakAtTheMenuLeavesTheLedgerFilesAsTheyWere) {
  SeedCompany("ACME", " 0  ");
  const std::string before = FileBytes("1N");
  try {
    // No reply is queued, so the first key read at the menu ends the run with the break.
    RunMenuCycle(session);
    FAIL() << "the empty script should end the run";
  } catch (const RunEnded& e) {
    EXPECT_STREQ(e.what(), "*Break*");
  }
  // The files are closed before the comparison, so that anything written on closing would show up
  // in it.
  files.Close();
  EXPECT_EQ(FileBytes("1N"), before);
}

TEST_F(MenuCycleTest, EachOptionComesBackToTheCycleStartOrTheMenuRedisplay) {
  struct Case {
    const char* what;
    std::vector<std::string> replies;
    // The first flag tells whether the option returns through the cycle start, which reads the
    // company file again; the second, whether the screen is cleared right before the second menu.
    // They vary independently: option 7 clears without reloading, and option 6 reloads without
    // clearing.
    bool reloaded, cleared;
  };
  const std::vector<Case> cases = {
      {"1, left at the date prompt", {"1", "E"}, true, true},
      {"1, left at the description prompt", {"1", "", "E"}, true, false},
      {"2, left at its hard-copy question", {"2", "", "E"}, false, false},
      {"2, after the listing", {"2", "", "N", ""}, true, true},
      {"3", {"3", "1", "E"}, true, true},
      {"6", {"6", "NEW NAME", "E"}, true, false},
      {"7", {"7", "N", ""}, false, true},
      {"8", {"8", "E"}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The files are written afresh for each case, because the hook leaves a changed company file
    // behind and the options may alter the ledger.
    dir.Write("1", Bytes(JournalRecord{"01/01/27", "OPENING", "100", "10", "20"}.Encode()));
    dir.Write("1A", "");
    dir.Write("1N", Bytes(CompanyRecord{"ACME", " 1"}.Encode()));
    HookTerminal keys;
    Console screen(keys);
    LedgerFiles ledger;
    Session s(screen, printer, ledger);
    s.fileNumber = "1";
    s.todaysDate = "12/30/26";
    for (const std::string& r : c.replies) keys.Reply(r);
    // These are the last three keys, 1, 0 and Enter, which leave the second menu. With a last
    // reply of E the hook is due at 1 + 1 + 3 = 5 pending keys, just before the E is read; with an
    // empty last reply it is due at 4, just before its Enter.
    keys.Reply("10");
    // While the option reads its last reply the company file changes on disk; only a cycle
    // start reads it again.
    keys.at = c.replies.back().size() + 1 + 3;
    keys.hook = [&] { dir.Write("1N", Bytes(CompanyRecord{"CHANGED", " 1"}.Encode())); };
    RunMenuCycle(s);

    EXPECT_EQ(keys.pending(), 0u);
    EXPECT_FALSE(ledger.isOpen());
    // Seven characters are compared because CHANGED has seven; the old name is ACME and three of
    // its padding blanks.
    EXPECT_EQ(s.company.companyName.substr(0, 7), c.reloaded ? "CHANGED" : "ACME   ");
    const Lines t = keys.transcript();
    std::vector<std::size_t> menus;
    for (std::size_t i = 0; i < t.size(); ++i)
      if (t[i] == kMenu[0]) menus.push_back(i);
    // Exactly two menus: the one the option was chosen from and the one it came back to. This also
    // makes the row before the second menu a valid index.
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(t[menus[1] - 1] == ScriptedTerminal::kClearMarker, c.cleared) << t[menus[1] - 1];
  }
}

TEST(MenuTable, HoldsTheTenOptionsInMenuOrderWithTheirAuditLabels) {
  const char* const labels[] = {
      "1 INPUT DATA",
      "2 READ GENERAL JOURNAL",
      "3 CORRECT GENERAL JOURNAL",
      "4 LIST ACCOUNTS WITH ACTIVITIES",
      "5 ACCOUNTS SUMMARY",
      "6 ESTABLISH CODE OF ACCOUNTS",
      "7 LIST CODE OF ACCOUNTS",
      "8 CHANGE OR ADD AN ACCOUNT",
      "9 INCOME STATEMENT AND BALANCE SHEET",
      "10 EXIT",
  };
  ASSERT_EQ(MenuOptions().size(), 10u);
  for (int choice = 1; choice <= 10; ++choice) {
    const MenuOption* option = FindMenuOption(choice);
    ASSERT_NE(option, nullptr) << choice;
    // The addresses are compared, so the lookup must return the table's own entry and not a copy;
    // choice 1 is index 0.
    EXPECT_EQ(option, &MenuOptions()[choice - 1]);
    EXPECT_EQ(option->menuLine, kMenu[choice - 1]);
    EXPECT_STREQ(option->auditLabel, labels[choice - 1]);
    EXPECT_NE(option->procedure, nullptr);
  }
  for (int choice : {0, -1, 11, 32767}) EXPECT_EQ(FindMenuOption(choice), nullptr) << choice;
}

TEST_F(MenuCycleTest, TheAuditLogNamesTheOptionChosenAtTheMenu) {
  SeedCompany("ACME", " 1");
  SeedAccounts({{"10", "CASH", "A"}, {"30", "RENT", "E"}});
  SeedJournal({{"01/01/27", "OPENING", "1000", "10", "30"}});
  // The first row corrects journal entry 1 and the second changes account 2, each script ending
  // back at the menu; the final 10 leaves the program. The empty queue checked after the run shows
  // that the replies matched the prompts one for one.
  for (const char* reply : {"3", "1", "Y", "*", "OPENING BALANCE", "*", "*", "*", "Y", "N",  //
                            "8", "2", "N", "31", "RENT", "E", "Y", "N", "10"})
    terminal.Reply(reply);
  RunMenuCycle(session);
  EXPECT_EQ(terminal.pending(), 0u);

  std::vector<std::string> activities;
  const std::string log = ReadWholeFile("1.LOG");
  // The walk starts after the first line end, so the log's opening line is not parsed as an entry.
  // Each step then moves to the character after the next line end.
  for (std::size_t at = log.find('\n') + 1; at < log.size(); at = log.find('\n', at) + 1) {
    const std::optional<AuditEntry> entry =
        ParseAuditLine(std::string_view(log).substr(at, log.find('\n', at) - at));
    ASSERT_TRUE(entry.has_value());
    activities.push_back(entry->activity);
  }
  // One entry for each of the two changes, in the order they were made, carrying the menu table's
  // audit label. Choosing 10 adds none.
  EXPECT_EQ(activities,
            (std::vector<std::string>{"3 CORRECT GENERAL JOURNAL", "8 CHANGE OR ADD AN ACCOUNT"}));
}

}  // namespace
}  // namespace tallymore::testing
