// Journal correction (option 3) through the scripted console: whole dialogues against the
// transcript and the bytes of the journal file.
#include "options/journal/JournalCorrection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "options/journal/JournalFixtures.h"
#include "session/AccountTable.h"
#include "support/DialogueTest.h"

namespace tallymore::testing {
namespace {

// The change question fills one row (its 80th column is a blank) and wraps by itself.
const Lines kChangeRows = {
    "IF ONE OR MORE OF THESE VALUES IS TO BE CHANGED ENTER Y (EXIT = E)," + B(13),
    "   FOR NO CHANGE TYPE * ",
};
const std::string kRetry = "NO SUCH TRANSACTION NUMBER.  TRY AGAIN (0 = EXIT)";

// clang-format off
const std::vector<JournalRecord> kFive = {
    {"01/01/27", "OPENING", "1000", "10", "20"}, {"01/02/27", "COFFEE", "4.50", "30", "10"},
    {"01/03/27", "SUPPLIES", "45.10", "30", "10"}, {"01/04/27", "SALE", "250", "10", "20"},
    {"01/05/27", "RENT", "700", "30", "10"},
};
// clang-format on

class JournalCorrectionTest : public DialogueTest {
 protected:
  void SeedLedger() {
    SeedCompany("ACME", "5");
    SeedAccounts({{"10", "CASH", "A"}, {"20", "SALES", "R"}, {"30", "RENT", "E"}});
    SeedJournal(kFive);
  }
  std::optional<Reentry> Correct(const std::vector<std::string>& replies) {
    StartCycle();
    for (const std::string& r : replies) terminal.Reply(r);
    return Run(CorrectJournal);
  }
  std::string Record(long n) const {
    return FileBytes("1").substr((n - 1) * kRecordSize, kRecordSize);
  }
};

TEST_F(JournalCorrectionTest, CorrectingTransactionThreeTwiceShowsTheFirstCorrection) {
  SeedLedger();
  const std::string before = FileBytes("1"), company = FileBytes("1N");
  EXPECT_EQ(Correct({"3", "Y", "02/01/27", "*", "99.95", "*", "20", "Y", "Y", "3", "E"}),
            Reentry::CycleStart);

  const Lines expected = {
      "<CLEAR>",
      "TRANSACTION NUMBER TO CORRECT 3",
      "PRESENTLY THIS TRANSACTION IS ENTERED AS",
      "DATE                 01/03/27",
      "TRANSACTION          SUPPLIES            ",
      "AMOUNT               45.10     ",
      "ACCOUNT DEBITED      30RENT                ",
      "ACCOUNT CREDITED     10CASH                ",
      kChangeRows[0],
      kChangeRows[1] + "Y",
      "ENTER NEW DATE                    02/01/27",
      "ENTER NEW TRANSACTION             *",
      "ENTER NEW AMOUNT                  99.95",
      "ENTER NEW ACCOUNT TO BE DEBITED   *",
      "ENTER NEW ACCOUNT TO BE CREDITED  20",
      " ",
      "PRESENTLY THIS TRANSACTION IS ENTERED AS",
      "DATE                 02/01/27",
      "TRANSACTION          SUPPLIES            ",
      "AMOUNT               99.95",
      "ACCOUNT DEBITED      30 RENT                ",
      "ACCOUNT CREDITED     20 SALES               ",
      "IS ALL OF THE ABOVE CORRECT (Y OR N) ? Y",
      "ARE THERE MORE TRANSACTIONS TO CORRECT (Y OR N)? Y",
      "<CLEAR>",
      "TRANSACTION NUMBER TO CORRECT 3",
      "PRESENTLY THIS TRANSACTION IS ENTERED AS",
      "DATE                 02/01/27",
      "TRANSACTION          SUPPLIES            ",
      "AMOUNT               99.95     ",
      "ACCOUNT DEBITED      30RENT                ",
      "ACCOUNT CREDITED     20SALES               ",
      kChangeRows[0],
      kChangeRows[1] + "E",
      "<CLEAR>",
  };
  EXPECT_EQ(Transcript(), expected);
  EXPECT_EQ(FileBytes("1"), before.substr(0, 2 * kRecordSize) +
                                Rec("02/01/27SUPPLIES            99.95     3020") +
                                before.substr(3 * kRecordSize));
  EXPECT_EQ(FileBytes("1N"), company);
  EXPECT_EQ(session.todaysDate, "02/01/27");
  EXPECT_FALSE(files.isOpen());
}

TEST_F(JournalCorrectionTest, KeepMarksRewriteTheSameBytesAndNoShowsTheStoredValuesAgain) {
  SeedLedger();
  const std::string before = FileBytes("1");
  EXPECT_EQ(Correct({"2", "Y", "03/03/27", "*", "*", "*", "*", "N",  //
                     "Y", "*", "*", "*", "*", "*", "Y", "N"}),
            Reentry::CycleStart);

  // clang-format off
  const Lines stored = {
      "PRESENTLY THIS TRANSACTION IS ENTERED AS",
      "DATE                 01/02/27",
      "TRANSACTION          COFFEE              ",
      "AMOUNT               4.50      ",
      "ACCOUNT DEBITED      30RENT                ",
      "ACCOUNT CREDITED     10CASH                ",
  };
  // clang-format on
  const Lines t = Transcript();
  ASSERT_EQ(t.size(), 47u);
  // After N the record as read is shown again, although the date was changed in between.
  EXPECT_EQ(t[22], "IS ALL OF THE ABOVE CORRECT (Y OR N) ? N");
  EXPECT_EQ(Lines(t.begin() + 23, t.begin() + 29), stored);
  EXPECT_EQ(Lines(t.begin() + 2, t.begin() + 8), stored);
  EXPECT_EQ(t[17], "DATE                 03/03/27");
  EXPECT_EQ(t[38], "DATE                 01/02/27");  // set back from the record
  EXPECT_EQ(Lines(t.end() - 3, t.end()),
            (Lines{"ARE THERE MORE TRANSACTIONS TO CORRECT (Y OR N)? N", "<CLEAR>", "<CLEAR>"}));
  EXPECT_EQ(FileBytes("1"), before);
  EXPECT_EQ(session.todaysDate, "01/02/27");
}

TEST_F(JournalCorrectionTest, RepliesLongerThanTheirFieldsAreRefusedSoWhatIsConfirmedIsStored) {
  SeedLedger();
  EXPECT_EQ(Correct({"4", "Y",                                         //
                     "01/15/2027", "01/15/27",                         // 10 characters, then 8
                     "ABCDEFGHIJKLMNOPQRSTU", "ABCDEFGHIJKLMNOPQRST",  // 21, then 20
                     "12345678901", "1234567890",                      // 11, then 10
                     "100", "99",                                      // 3, then 2
                     "*+*", "",                                        // 3, then none
                     "Y", "N"}),
            Reentry::CycleStart);

  const Lines t = Transcript();
  ASSERT_GE(t.size(), 34u);
  EXPECT_EQ(Lines(t.begin() + 10, t.begin() + 34),
            (Lines{
                "ENTER NEW DATE                    01/15/2027",
                "LENGTH OF DATE TOO LONG.  TRY AGAIN",
                "ENTER NEW DATE                    01/15/27",
                "ENTER NEW TRANSACTION             ABCDEFGHIJKLMNOPQRSTU",
                "LENGTH OF TRANSACTION TOO LONG. TRY AGAIN",
                "ENTER NEW TRANSACTION             ABCDEFGHIJKLMNOPQRST",
                "ENTER NEW AMOUNT                  12345678901",
                "LENGTH OF ENTRY TOO LONG.  TRY AGAIN",
                "ENTER NEW AMOUNT                  1234567890",
                "ENTER NEW ACCOUNT TO BE DEBITED   100",
                "WRONG ACCOUNT NUMBER.  TRY AGAIN",
                "ENTER NEW ACCOUNT TO BE DEBITED   99",
                "ENTER NEW ACCOUNT TO BE CREDITED  *+*",
                "WRONG ACCOUNT NUMBER.  TRY AGAIN",
                "ENTER NEW ACCOUNT TO BE CREDITED  ",
                " ",
                "PRESENTLY THIS TRANSACTION IS ENTERED AS",
                "DATE                 01/15/27",
                "TRANSACTION          ABCDEFGHIJKLMNOPQRST",
                "AMOUNT               1234567890",
                "ACCOUNT DEBITED      99 " + std::string(kNotInChart),
                "ACCOUNT CREDITED      ",  // an empty text finds an empty entry
                "IS ALL OF THE ABOVE CORRECT (Y OR N) ? Y",
                "ARE THERE MORE TRANSACTIONS TO CORRECT (Y OR N)? N",
            }));
  EXPECT_EQ(Record(4), Rec("01/15/27ABCDEFGHIJKLMNOPQRST1234567890" + std::string("99") + B(2)));
  EXPECT_EQ(session.todaysDate, "01/15/27");  // the refused date never became today's date
}

TEST_F(JournalCorrectionTest, LeavingWithoutConfirmingWritesNothing) {
  struct Case {
    std::vector<std::string> replies;
    std::string todaysDate;
  } cases[] = {
      {{"4", "E"}, "01/04/27"},
      {{"4", "*"}, "01/04/27"},
      {{"4", ""}, "01/04/27"},
      {{"4", "Y", "03/03/27", "*", "*", "*", "*", "N", "E"}, "03/03/27"},
      {{"4", "Y", "*", "1", "2", "3", "4", "N", "N"}, "01/04/27"},
  };
  SeedLedger();
  const std::string before = FileBytes("1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.replies.size());
    terminal.ClearTranscript();
    EXPECT_EQ(Correct(c.replies), Reentry::CycleStart);
    EXPECT_EQ(ended, "");
    EXPECT_EQ(session.todaysDate, c.todaysDate);
    EXPECT_EQ(FileBytes("1"), before);
    EXPECT_EQ(Transcript().back(), "<CLEAR>");
    EXPECT_FALSE(files.isOpen());
  }
}

TEST_F(JournalCorrectionTest, NumbersNamingNoStoredTransactionAreAskedAgain) {
  SeedLedger();
  // Records 6 and 7 lie beyond the last transaction number.
  SeedJournal({kFive[0], kFive[1], kFive[2], kFive[3], kFive[4], kFive[0], kFive[0]});
  const std::string before = FileBytes("1");
  EXPECT_EQ(Correct({"0.4", "-2", "40000", "8", "2.5", "E"}), Reentry::CycleStart);

  const std::string prompt = "TRANSACTION NUMBER TO CORRECT ";
  // clang-format off
  const Lines expected = {
      "<CLEAR>",
      prompt + "0.4",   kRetry, prompt + "-2",  kRetry, prompt + "40000", kRetry,
      prompt + "8",     kRetry, prompt + "2.5",
      "PRESENTLY THIS TRANSACTION IS ENTERED AS",
      "DATE                 01/03/27",  // 2.5 names transaction 3
  };
  // clang-format on
  const Lines t = Transcript();
  ASSERT_GE(t.size(), expected.size());
  EXPECT_EQ(Lines(t.begin(), t.begin() + expected.size()), expected);
  EXPECT_EQ(FileBytes("1"), before);
}

TEST_F(JournalCorrectionTest, ZeroOrAnEmptyReplyLeavesTheOptionAlsoOnAnEmptyJournal) {
  struct Case {
    const char* what;
    bool seeded;
    std::vector<std::string> replies;
    long refused;  // replies answered with the refusal on the way
  } cases[] = {
      {"0 at once", true, {"0"}, 0},
      {"an empty reply at once", true, {""}, 0},
      {"0 after a refused number", true, {"9", "0"}, 1},
      {"0 written otherwise", true, {"0.0"}, 0},
      // E is no number: the reply rules ask again before the option sees it.
      {"on a journal without transactions", false, {"1", "E", ""}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("1", "");
    dir.Write("1N", "");
    if (c.seeded) SeedLedger();
    const std::string journal = FileBytes("1"), company = FileBytes("1N");
    terminal.ClearTranscript();
    EXPECT_EQ(Correct(c.replies), Reentry::CycleStart);
    EXPECT_EQ(ended, "");
    EXPECT_EQ(terminal.pending(), 0u);
    EXPECT_EQ(session.todaysDate, "12/30/26");
    EXPECT_EQ(FileBytes("1"), journal);
    EXPECT_EQ(FileBytes("1N"), company);
    const Lines t = Transcript();
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ(t.back(), "<CLEAR>");
    EXPECT_EQ(t[t.size() - 2], "TRANSACTION NUMBER TO CORRECT " + c.replies.back());
    EXPECT_EQ(std::count(t.begin(), t.end(), kRetry), c.refused);
  }
}

TEST_F(JournalCorrectionTest, EveryWholeRecordOfTheJournalCanBeCorrected) {
  // The company record counts 5, but the journal holds 7 whole records and a part of an
  // eighth: records 6 and 7 are transactions like any other, as the listing and the reports
  // show them, and the part record is none.
  SeedLedger();
  SeedJournal({kFive[0], kFive[1], kFive[2], kFive[3], kFive[4], kFive[0], kFive[1]});
  dir.Write("1", FileBytes("1") + std::string(50, 'Q'));
  const std::string before = FileBytes("1");
  EXPECT_EQ(Correct({"8", "7", "Y", "*", "TEA", "*", "*", "*", "Y", "N"}), Reentry::CycleStart);
  EXPECT_EQ(ended, "");

  const Lines t = Transcript();
  ASSERT_GE(t.size(), 6u);
  EXPECT_EQ(Lines(t.begin() + 1, t.begin() + 6),
            (Lines{"TRANSACTION NUMBER TO CORRECT 8", kRetry, "TRANSACTION NUMBER TO CORRECT 7",
                   "PRESENTLY THIS TRANSACTION IS ENTERED AS", "DATE                 01/02/27"}));
  EXPECT_EQ(FileBytes("1"), before.substr(0, 6 * kRecordSize) +
                                Rec("01/02/27TEA                 4.50      3010") +
                                before.substr(7 * kRecordSize));
}

TEST_F(JournalCorrectionTest, RecordsNotWrittenByThisProgramAreCorrectedWithoutHarm) {
  SeedCompany("ACME", "3");
  SeedAccounts({{"10", "CASH", "A"}});
  // Record 1 holds 8-bit characters and filled reserved bytes, record 2 is all zero bytes,
  // and record 3 is cut short by the end of the file.
  std::string first = Rec("01/01/27CAF\xC9 \xFF" + B(14) + "12\xB5       1020");
  first.replace(42, 86, std::string(86, 'Z'));
  const std::string journal = first + std::string(kRecordSize, '\0') + std::string(70, 'Q');
  dir.Write("1", journal);

  EXPECT_EQ(Correct({"3", "1", "Y", "*", "*", "*", "*", "*", "Y", "Y",  //
                     "2", "Y", "*", "*", "*", "*", "*", "Y", "N"}),
            Reentry::CycleStart);
  EXPECT_EQ(ended, "");

  const Lines t = Transcript();
  ASSERT_GE(t.size(), 6u);
  EXPECT_EQ(Lines(t.begin() + 1, t.begin() + 6),
            (Lines{"TRANSACTION NUMBER TO CORRECT 3", kRetry, "TRANSACTION NUMBER TO CORRECT 1",
                   "PRESENTLY THIS TRANSACTION IS ENTERED AS", "DATE                 01/01/27"}));
  EXPECT_EQ(t[6], "TRANSACTION          CAF\xC9 \xFF" + B(14));
  // A zero record shows blanks where its NUL characters stand.
  const auto second = std::find(t.begin(), t.end(), "TRANSACTION NUMBER TO CORRECT 2");
  ASSERT_NE(second, t.end());
  EXPECT_EQ(second[2], "DATE                 " + B(8));
  EXPECT_EQ(second[3], "TRANSACTION          " + B(20));

  // The fields are written back as they were; the reserved bytes become zeros.
  EXPECT_EQ(FileBytes("1"), Rec(first.substr(0, 42)) + journal.substr(kRecordSize));
}

}  // namespace
}  // namespace tallymore::testing
