// The reply rules: text replies, numeric replies of the integer and single kinds, and random
// replies that must never break the number syntax.
#include "base/Replies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>

#include "base/NumberForms.h"

namespace tallymore {
namespace {

using Status = NumericReply::Status;

TEST(RepliesText, SkipLeadingBlanksAndKeepQuotedTextExactly) {
  // nullopt means that the reply is refused, which differs from an accepted empty text. A comma
  // outside quotes refuses it, and so does anything but spaces after a closing quote, even a tab,
  // although tabs and newlines are skipped at the front. Trailing blanks are cut only from
  // unquoted text.
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"  HELLO  ", "HELLO"},
      {"\"  HELLO  \"", "  HELLO  "},
      {"  \"  HELLO  \"   ", "  HELLO  "},
      {"\t\n X Y ", "X Y"},
      {"", ""},
      {"    ", ""},
      {"\"\"", ""},
      {"\"AB", "AB"},  // no closing quote: up to the end
      {"\"A,B\"", "A,B"},
      {"A\"B\"", "A\"B\""},  // a quote that does not open the reply is a character
      {"Smith", "Smith"},
      {"SMITH, JOHN", std::nullopt},
      {",", std::nullopt},
      {"ABC,", std::nullopt},
      {"\"AB\" C", std::nullopt},
      {"\"AB\",", std::nullopt},
      {"\"AB\"\t", std::nullopt},
  };
  for (const auto& [reply, text] : cases) {
    SCOPED_TRACE(reply);
    EXPECT_EQ(InterpretTextReply(reply), text);
  }
}

TEST(RepliesNumeric, OnlyBlanksMayFollowTheNumberAndTheKindSetsTheRange) {
  struct Case {
    std::string reply;
    NumberKind kind;
    Status status;
    // Compared only for Status::Ok; the zeros in the other rows are fillers.
    double value;
  };
  constexpr auto kInteger = NumberKind::Integer;
  constexpr auto kSingle = NumberKind::Single;
  // The integer range is tested after rounding half away from zero: 32767.5 becomes 32768 and
  // overflows, while -32768.49 becomes -32768 and fits. An empty or blank reply is an accepted 0.
  // Unlike NumericValue, which reads 12 from "12AB", a reply with other characters after the
  // number must be redone.
  const Case cases[] = {
      {"12A", kSingle, Status::Redo, 0},
      {"1 2", kSingle, Status::Ok, 12},
      {"1E2", kSingle, Status::Ok, 100},
      {"&H10", kSingle, Status::Ok, 16},
      {"&HFFFF", kInteger, Status::Ok, -1},
      {"2.5", kInteger, Status::Ok, 3},
      {"-2.5", kInteger, Status::Ok, -3},
      {"-0.4", kInteger, Status::Ok, 0},
      {"40000", kInteger, Status::Overflow, 0},
      {"32767", kInteger, Status::Ok, 32767},
      {"-32768", kInteger, Status::Ok, -32768},
      {"32767.5", kInteger, Status::Overflow, 0},
      {"-32768.5", kInteger, Status::Overflow, 0},
      {"-32768.49", kInteger, Status::Ok, -32768},
      {"", kInteger, Status::Ok, 0},
      {"   ", kSingle, Status::Ok, 0},
      {"  7  ", kInteger, Status::Ok, 7},
      {"5%", kInteger, Status::Ok, 5},
      {"1,2", kSingle, Status::Redo, 0},
      {"$5", kSingle, Status::Redo, 0},
      {"A", kInteger, Status::Redo, 0},
      {"0.1", kSingle, Status::Ok, static_cast<double>(0.1f)},
      {"16777217", kSingle, Status::Ok, 16777216},
      {"1E38", kSingle, Status::Ok, static_cast<double>(1e38f)},
      {"1.7E38", kSingle, Status::Overflow, 0},
      {"-2E38", kSingle, Status::Overflow, 0},
      {"1E50", kInteger, Status::Overflow, 0},
      {"&H10000", kInteger, Status::Overflow, 0},
      {"1E50A", kSingle, Status::Redo, 0},  // not a number at all: redo before overflow
      {"1E-50", kSingle, Status::Ok, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    const NumericReply reply = InterpretNumericReply(c.reply, c.kind);
    EXPECT_EQ(reply.status, c.status);
    if (c.status == Status::Ok) {
      EXPECT_EQ(reply.value, c.value);
    }
  }
}

// Random replies over the characters of numbers: every reading ends, stays finite and within
// the system's range, ignores blanks wherever they stand, and a reply accepted as a single is
// the numeric value of the same text rounded to single precision.
TEST(RepliesFuzz, RandomRepliesNeverBreakTheNumberSyntax) {
  // The digits are repeated four times, so about 60 percent of the characters are digits and
  // longer numbers can form between the signs, marks and separators.
  const std::string alphabet =
      "0123456789012345678901234567890123456789+-+-EeDd&&HhOo..  ,\"%!#AF\t";
  // Removes the blanks that the number syntax skips, so that a text can be compared with its
  // blank-free form.
  auto withoutBlanks = [](const std::string& text) {
    std::string out;
    for (char c : text) {
      if (c != ' ' && c != '\t' && c != '\n') out += c;
    }
    return out;
  };
  for (unsigned seed : {7u, 11u, 13u}) {
    std::mt19937 random(seed);
    for (int i = 0; i < 4000; ++i) {
      // Lengths run from 0 to 255, so empty replies can occur as well.
      std::string text(random() % 256, ' ');
      for (char& c : text) c = alphabet[random() % alphabet.size()];
      SCOPED_TRACE(text);

      const ParsedNumber number = ParseNumber(text, NumberKind::Single);
      // The end may equal the size when the whole text is used up, but must never lie beyond it,
      // so the rest of the text can be taken from there.
      ASSERT_LE(number.end, text.size());
      ASSERT_TRUE(std::isfinite(number.value));
      ASSERT_LE(std::fabs(number.value), kOverflowMagnitude);

      const double value = NumericValue(text);
      ASSERT_TRUE(std::isfinite(value));
      ASSERT_LE(std::fabs(value), kOverflowMagnitude);
      // Exact equality holds because blanks are skipped even between digits, after a sign and
      // inside an exponent.
      ASSERT_EQ(value, NumericValue(withoutBlanks(text)));

      const std::optional<std::string> reply = InterpretTextReply(text);
      if (reply) {
        // Interpreting a text only strips blanks and quotes, so the result can never be longer
        // than the reply.
        ASSERT_LE(reply->size(), text.size());
      }

      for (NumberKind kind : {NumberKind::Integer, NumberKind::Single}) {
        const NumericReply numeric = InterpretNumericReply(text, kind);
        // The value must be finite whatever the status, also for replies that are refused or
        // overflow.
        ASSERT_TRUE(std::isfinite(numeric.value));
        ASSERT_EQ(numeric.status, InterpretNumericReply(withoutBlanks(text), kind).status);
      }
      const NumericReply single = InterpretNumericReply(text, NumberKind::Single);
      if (single.status == Status::Ok) {
        // Reading as a single must agree with reading as a double and rounding afterwards. Other
        // statuses are left out, since NumericValue also gives a value for texts that are refused
        // as replies.
        ASSERT_EQ(ToSingle(value), single.value);
      }
    }
  }
}

// The fuzz above rarely builds a whole number; these replies are numbers by construction.
TEST(RepliesFuzz, WellFormedRepliesAreAcceptedAsTheirNumericValue) {
  std::mt19937 random(99);
  auto digits = [&](int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += static_cast<char>('0' + random() % 10);
    return s;
  };
  for (int i = 0; i < 5000; ++i) {
    // One to nine digits, a point that is always there, and up to eight decimals, so "7." occurs
    // too. Blanks stand only at the ends.
    std::string text = std::string(random() % 3, ' ') + (random() % 2 ? "-" : "") +
                       digits(1 + random() % 9) + "." + digits(random() % 9);
    // The cast to int comes before the subtraction, because the generator's type is unsigned and 5
    // - 30 would wrap around. Exponents from -30 to 29 keep a nine-digit number below 1E38, under
    // the overflow limit, so each reply must be accepted.
    if (random() % 2) text += "E" + std::to_string(static_cast<int>(random() % 60) - 30);
    text += std::string(random() % 3, ' ');
    SCOPED_TRACE(text);
    const NumericReply single = InterpretNumericReply(text, NumberKind::Single);
    ASSERT_EQ(single.status, Status::Ok);
    ASSERT_EQ(single.value, ToSingle(NumericValue(text)));
    // Converting to float and back changes nothing, which shows that the reply already has single
    // precision although it is held as a double.
    ASSERT_EQ(single.value, static_cast<float>(single.value));
  }
}

}  // namespace
}  // namespace tallymore
