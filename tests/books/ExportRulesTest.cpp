/*
 * Holds the text rules of the exports to tables of stored values and expected results:
 * descriptions, account names, dates, amounts, CSV fields and trimmed text. Stored texts are code
 * page bytes padded with blanks or zero bytes, and the results are UTF-8. Each test walks tables
 * of its own and shares no state with the others. Where a rule has two entry points, such as
 * IsoDate and WriteIsoDate, both run on the same row and must agree.
 */
#include "books/ExportRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "base/NumberField.h"
#include "base/NumberForms.h"

namespace tallymore {
namespace {

TEST(ExportRulesTest, DescriptionsLoseWhatTheToolsReadAsSyntax) {
  struct Case {
    std::string stored, cleaned;
    bool asStored;  // the cleaned text is the stored one without its end: no copy is made
  } cases[] = {
      {"RENT                ", "RENT", true},
      {"RENT FOR MAY", "RENT FOR MAY", true},
      {std::string("RENT\0\0", 6), "RENT", true},
      {"", "", true},
      {"  RENT  FOR   MAY   ", "RENT FOR MAY", false},
      {" RENT", "RENT", false},
      {"RENT  MAY", "RENT MAY", false},
      {"A;B|C\tD", "A,B/C D", false},
      {std::string("X\0\0Y", 4), "X Y", false},
      {std::string(20, '\0'), "", true},
      {"CAF\x82 \xFF"
       "BAR",
       "CAF\xC3\xA9 BAR", false},      // 0x82 is é, 0xFF a blank that does not break
      {"\x01 CARD", "☺ CARD", false},  // control codes show as their symbols
      {"\x7F", "⌂", false},
      {"\r\nNEW\fLINE", "NEW LINE", false},
      {std::string(63, 'A') + "  \x82" + "B  ", std::string(63, 'A') + " \xC3\xA9" + "B", false},
      {std::string(64, 'A') + " B", std::string(64, 'A') + " B", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CleanDescription(c.stored), c.cleaned) << c.stored;
    // The spare string receives the text only when it has to be rebuilt, as for "RENT  MAY" with
    // its two inner blanks. It starts out filled so that old contents showing through would fail
    // the comparison.
    std::string spare = "SPARE";
    const std::string_view view = CleanedDescription(c.stored, spare);
    EXPECT_EQ(view, c.cleaned) << c.stored;
    // Compares addresses, not text: a view that does not start at the spare string's bytes was
    // made without a copy. The address is taken after the call, so a spare string that had to grow
    // is still recognised.
    EXPECT_EQ(view.data() != spare.data(), c.asStored) << c.stored;
    if (c.asStored) {
      EXPECT_EQ(view, std::string_view(c.stored).substr(0, view.size()));
    }
  }
}

TEST(ExportRulesTest, AccountNamesCarryTypeIndexAndAValidName) {
  struct Case {
    std::string type;
    long index;
    std::string name, hledger, beancount;
  } cases[] = {
      {"A", 10, "CASH                ", "Assets:10 CASH", "Assets:10-CASH"},
      {"L", 20, "NOTES: BANK; LOAN   ", "Liabilities:20 NOTES- BANK, LOAN",
       "Liabilities:20-NOTES-BANK-LOAN"},
      {"C", 30, "  OWNER   CAPITAL  ", "Equity:30 OWNER CAPITAL", "Equity:30-OWNER-CAPITAL"},
      {"R", 40, "R&D (GRANTS)", "Income:40 R&D (GRANTS)", "Income:40-R-D-GRANTS"},
      {"E", 5,
       "S\x82"
       "ANCE \xE1 \x92",
       "Expenses:5 S\xC3\xA9"
       "ANCE \xC3\x9F \xC3\x86",
       "Expenses:5-SeANCE-ss-AE"},
      {"E", 7, "\xE0\xE2 --", "Expenses:7 \xCE\xB1\xCE\x93 --", "Expenses:7"},
      {"r", 41, "LOWER TYPE", "Equity:Unclassified:41 LOWER TYPE",
       "Equity:Unclassified:41-LOWER-TYPE"},
      {std::string(1, '\0'), 0, std::string(20, '\0'), "Equity:Unclassified:0",
       "Equity:Unclassified:0"},
      {"A", -5, "OVERDRAWN", "Assets:Minus5 OVERDRAWN", "Assets:Minus5-OVERDRAWN"},
      {"A", 3, "\x80:X\x01", "Assets:3 \xC3\x87-X☺", "Assets:3-C-X"},
      {"L", 4, "  ", "Liabilities:4", "Liabilities:4"},
  };
  for (const Case& c : cases) {
    // Both names start from the same category. A type outside the five capital letters, such as
    // "r" or a zero byte, still gets one, Equity:Unclassified, so that its account is exported
    // too.
    const std::string category = CategoryOfType(c.type);
    EXPECT_EQ(HledgerAccountName(category, c.index, c.name), c.hledger) << c.name;
    EXPECT_EQ(BeancountAccountName(category, c.index, c.name), c.beancount) << c.name;
  }
  // Names that clean to the same text stay apart through their index.
  EXPECT_NE(HledgerAccountName("Assets", 10, "CASH!"), HledgerAccountName("Assets", 11, "CASH?"));
  // With an empty name the index ends the account name, and no hyphen is left hanging after it.
  EXPECT_EQ(BeancountAccountName(kNotInChartBeancount, 0, ""), "Equity:Not-In-Chart:0");
}

TEST(ExportRulesTest, MonthDayYearDatesBecomeIsoDates) {
  struct Case {
    std::string stored;
    std::optional<std::string> iso;
  } cases[] = {
      {"01/05/26", "2026-01-05"},
      {"1/5/26  ", "2026-01-05"},
      {" 12-31-99", "1999-12-31"},
      {"1-5-2026", "2026-01-05"},
      {"02/29/24", "2024-02-29"},
      {"02/29/00", "2000-02-29"},
      {"06/30/69", "2069-06-30"},
      {"06/30/70", "1970-06-30"},
      {"3/1/1900", "1900-03-01"},
      {"02/29/23", {}},
      {"2/29/1900", {}},
      {"13/01/26", {}},
      {"00/10/26", {}},
      {"04/31/26", {}},
      {"01/00/26", {}},
      {"01/05-26", {}},
      {"01.05.26", {}},
      {"01/05/2", {}},
      {"01/05/026", {}},
      {"1/5/1899", {}},
      {"2026-1-5", {}},
      {"JAN 5 26", {}},
      {"", {}},
      {std::string(8, '\0'), {}},
      {"01/05/26X", {}},
      {"1 /5/26", {}},
      {"1/5/202", {}},
      {"1/5/20261", {}},
      {"123/5/26", {}},
      {"1/123/26", {}},
      {"12/31/2099", "2099-12-31"},
      {"1/1/2100", {}},
      {"5/7/1999", "1999-05-07"},
      {"1/1/", {}},
      {"/1/26", {}},
  };
  // Two-digit years split between 69 and 70: "06/30/69" is 2069 and "06/30/70" is 1970. Four-digit
  // years pass from 1900 to 2099. February 29 follows the Gregorian rule, so 2000 has one and
  // 1900, divisible by 100 but not by 400, has none.
  for (const Case& c : cases) {
    EXPECT_EQ(IsoDate(c.stored), c.iso) << c.stored;
    // Nothing is written for a text without a date.
    std::string written(kIsoDateWidth, 'x');
    EXPECT_EQ(WriteIsoDate(c.stored, written.data()), c.iso.has_value()) << c.stored;
    // One comparison covers both outcomes: a date must replace all the x's, and a refused text
    // must leave every one of them, so a caller's buffer is never half written.
    EXPECT_EQ(written, c.iso.value_or(std::string(kIsoDateWidth, 'x'))) << c.stored;
  }
}

TEST(ExportRulesTest, AmountsRoundToCentsLikeThePictures) {
  struct Case {
    double value;
    std::string cents;
    bool losesDecimals;
  } cases[] = {
      {0, "0.00", false},
      {1200.5, "1200.50", false},
      {-25, "-25.00", false},
      {1.005, "1.01", true},    // 1.00499999999999989 stands for 1.005
      {-1.005, "-1.01", true},  // halves away from zero
      {0.001, "0.00", true},
      {-0.004, "0.00", true},  // no negative zero
      {0.1 + 0.2, "0.30", false},
      {9999999999.0, "9999999999.00", false},
      {9999999999999.99, "9999999999999.99", false},
      {1.7e38, "170000000000000000000000000000000000000.00", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CentsText(c.value), c.cents) << c.value;
    // A third decimal counts as lost, but the noise of binary arithmetic does not: 0.1 + 0.2 is
    // slightly more than 0.3 and still reports false.
    EXPECT_EQ(LosesDecimals(c.value), c.losesDecimals) << c.value;
  }
  // Too large for the field: the exponent form, whose blank after the "%" stays.
  for (double huge : {1e60, -1e60}) {
    std::string field;
    AppendNumberField(huge, NumberKind::Double, NumberField{45, true, 2}, field);
    // The expected text comes from the number field itself, cut at its "%" to drop any padding in
    // front, so the two layouts cannot drift apart.
    EXPECT_EQ(CentsText(huge), field.substr(field.find('%'))) << huge;
    EXPECT_EQ(CentsText(huge).substr(0, 2), huge > 0 ? "% " : "%-");
  }
  // The limit lies between 9999999999999.99 and 1e13, one cent more, and holds for both signs. It
  // is separate from the layout: CentsText above still writes 1.7e38 in full, though an amount of
  // that size is not exportable.
  EXPECT_TRUE(ExportableAmount(9999999999999.99));
  EXPECT_TRUE(ExportableAmount(-9999999999999.99));
  EXPECT_FALSE(ExportableAmount(1e13));
  EXPECT_FALSE(ExportableAmount(-1.7e38));
}

// The cents of a plain amount from its digits are what CentsText lays out from its value.
TEST(ExportRulesTest, CsvFieldsAreQuotedOnlyWhenTheyMustBe) {
  struct Case {
    std::string text, field;
  } cases[] = {
      {"RENT", "RENT"},         {"", ""},
      {"A,B", "\"A,B\""},       {"SAY \"HI\"", "\"SAY \"\"HI\"\"\""},
      {"A\r\nB", "\"A\r\nB\""}, {" LEADING", " LEADING"},
      {"\"", "\"\"\"\""},
  };
  // Commas, quotes and line breaks force quoting; a leading blank does not. Quotes inside are
  // doubled, so a lone quote becomes four: two for itself and two around it.
  for (const Case& c : cases) EXPECT_EQ(CsvField(c.text), c.field) << c.text;
}

TEST(ExportRulesTest, TrimmedTextKeepsLeadingBlanksAndConvertsTheCodePage) {
  EXPECT_EQ(TrimmedText(" 7"), " 7");
  // Zero bytes and blanks may alternate at the end, and the trimming goes on through both.
  EXPECT_EQ(TrimmedText(std::string("AB\0 \0", 5)), "AB");
  EXPECT_EQ(TrimmedText("\x9C"
                        "5   "),
            "\xC2\xA3"
            "5");  // 0x9C is the pound sign
  // Only the quotes and backslashes inside are escaped; the enclosing quotes are left to the
  // caller.
  EXPECT_EQ(QuotedString("A \"B\" \\C"), "A \\\"B\\\" \\\\C");
}

}  // namespace
}  // namespace tallymore
