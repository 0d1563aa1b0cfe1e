// Line mode through pipes: input bytes become keys, and screen output becomes a plain
// transcript on the output descriptor.
#include "console/LineTerminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/RunEnded.h"
#include "console/Console.h"
#include "console/Screen.h"

namespace tallymore {
namespace {

// A line terminal reading `input` from a pipe and writing its transcript to another pipe.
class Piped {
 public:
  explicit Piped(const std::string& input) {
    int in[2];
    int out[2];
    EXPECT_EQ(pipe(in), 0);
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    close(in[1]);
    inputFd_ = in[0];
    outputFd_ = out[0];
    writeFd_ = out[1];
    fcntl(outputFd_, F_SETFL, O_NONBLOCK);
    terminal = std::make_unique<LineTerminal>(inputFd_, writeFd_);
    screen.SetObserver(terminal.get());
  }
  ~Piped() {
    screen.SetObserver(nullptr);
    terminal.reset();
    close(inputFd_);
    close(outputFd_);
    close(writeFd_);
  }

  // Everything written to the output so far.
  std::string Written() {
    char chunk[4096];
    for (ssize_t n; (n = read(outputFd_, chunk, sizeof chunk)) > 0;) {
      written_.append(chunk, static_cast<std::size_t>(n));
    }
    return written_;
  }
  // The whole transcript once the terminal is gone.
  std::string Finished() {
    screen.SetObserver(nullptr);
    terminal.reset();
    return Written();
  }

  void Write(const std::string& text) {
    for (unsigned char c : text) screen.Put(c);
  }

  Screen screen;
  std::unique_ptr<LineTerminal> terminal;

 private:
  int inputFd_ = -1;
  int outputFd_ = -1;
  int writeFd_ = -1;
  std::string written_;
};

bool operator==(const Key& a, const Key& b) { return a.type == b.type && a.code == b.code; }

TEST(LineTerminalInput, BytesBecomeKeysAndTheEndOfInputIsABreakAfterALastLine) {
  Piped p("aB\t\r\n\xC3\xA9\xE2\x82\xAC\x82\xC3Z\n\n7");
  const std::vector<Key> expected = {
      Key::Char('a'),
      Key::Char('B'),
      Key::Char('\t'),
      Key::Of(Key::Type::Enter),
      Key::Char(0x82),                 // UTF-8 e acute: its code page 437 code
      Key::Of(Key::Type::NoFunction),  // the euro sign: not in the code page
      Key::Char(0x82),                 // a byte that is no UTF-8: as it is
      Key::Char(0xC3),
      Key::Char('Z'),  // a lead byte without its continuation
      Key::Of(Key::Type::Enter),
      Key::Of(Key::Type::Enter),
      Key::Char('7'),
      Key::Of(Key::Type::Enter),  // a last line without its line end is a reply all the same
      Key::Of(Key::Type::Break),
      Key::Of(Key::Type::Break)};
  for (const Key& key : expected) {
    Key got = p.terminal->ReadKey(p.screen);
    EXPECT_TRUE(got == key) << static_cast<int>(got.type) << " " << int{got.code};
  }
  EXPECT_TRUE(p.terminal->lineMode());
  EXPECT_EQ(p.terminal->observer(), p.terminal.get());
}

struct TranscriptCase {
  const char* name;
  std::function<void(Screen&)> write;
  const char* transcript;
};

void Text(Screen& s, const std::string& text) {
  for (unsigned char c : text) s.Put(c);
}

TEST(LineTerminalTranscript, ScreenOutputBecomesPlainLines) {
  const TranscriptCase kCases[] = {
      {"line ends, trailing blanks trimmed",
       [](Screen& s) {
         Text(s, "HELLO   ");
         s.LineEnd();
         Text(s, " ");
         s.LineEnd();
         Text(s, "A  B");
       },
       "HELLO\n\nA  B\n"},
      {"wrap after column 80", [](Screen& s) { Text(s, std::string(83, 'X')); },
       "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX\nXXX\n"},
      {"code page 437 and NUL", [](Screen& s) { Text(s, std::string("\x82\0\xC4\x01", 4)); },
       "\xC3\xA9 \xE2\x94\x80\xE2\x98\xBA\n"},
      {"clear ends a line that holds anything",
       [](Screen& s) {
         Text(s, "AB");
         s.Clear();
         Text(s, "CD");
         s.LineEnd();
         s.Clear();
         Text(s, "EF   ");
         s.Clear();
       },
       "AB\nCD\nEF\n"},
      {"cursor to a later row and column",
       [](Screen& s) {
         s.Clear();
         s.PlaceCursor(3, 5);
         Text(s, "X");
         s.PlaceCursor(3, 9);
         Text(s, "Y");
       },
       "\n\n    X   Y\n"},
      {"cursor back up or left",
       [](Screen& s) {
         Text(s, "ABC");
         s.PlaceCursor(1, 2);
         Text(s, "Z");
         s.PlaceCursor(1, 1);
         s.PlaceCursor(1, 3);
         Text(s, "Q");
       },
       "ABC\n Z\n  Q\n"},
      {"row 24 scrolls in place",
       [](Screen& s) {
         s.PlaceCursor(24, 1);
         Text(s, "A");
         s.LineEnd();
         Text(s, "B");
         s.LineEnd();
         s.PlaceCursor(24, 3);
         Text(s, "C");
       },
       "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\nA\nB\n  C\n"},
  };
  for (const TranscriptCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Piped p("");
    c.write(p.screen);
    EXPECT_EQ(p.Finished(), c.transcript);
  }
}

// Screen::PutText hands the observer whole runs; the transcript must be the one the same
// characters give one by one.
TEST(LineTerminalTranscript, ARunGivesTheTranscriptOfItsCharactersOneByOne) {
  const struct {
    std::string text;
    std::string transcript;
  } kCases[] = {
      {"AB \x82\xC4  C  ", "AB \xC3\xA9\xE2\x94\x80  C\n"},
      {std::string("  X\0\0Y\x01 ", 8), "  X  Y\xE2\x98\xBA\n"},
      {std::string(78, ' ') + "ABCD~\x7F", std::string(78, ' ') + "AB\nCD~\xE2\x8C\x82\n"},
      {"   ", ""},  // blanks alone leave no line
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.transcript);
    Piped run("");
    run.screen.PutText(c.text);
    Piped oneByOne("");
    oneByOne.Write(c.text);
    EXPECT_EQ(run.Finished(), c.transcript);
    EXPECT_EQ(oneByOne.Finished(), c.transcript);
  }
}

// The fast path of OnPutText (a run of blanks and printable ASCII copied at once, as the
// screen hands it over) and of OnPutLine (such a run and its line end) against OnPut for each
// character, over generated runs of every kind of character, with line ends and cursor moves
// between them: the transcript and the screen come out the same.
TEST(LineTerminalTranscript, RunsAndSingleCharactersGiveTheSameTranscript) {
  const std::string alphabet = std::string("   AZaz09~.\x7F\x82\xC4\x01\t", 16) + std::string(1, 0);
  std::mt19937 random(1230);
  for (int sequence = 0; sequence < 2000; ++sequence) {
    Piped runs("");
    Piped characters("");
    for (int step = 0; step < 20; ++step) {
      const unsigned what = random() % 10;
      if (what == 0) {
        runs.screen.LineEnd();
        characters.screen.LineEnd();
        continue;
      }
      if (what == 1) {
        const int row = 1 + static_cast<int>(random() % 24);
        const int column = 1 + static_cast<int>(random() % 80);
        runs.screen.PlaceCursor(row, column);
        characters.screen.PlaceCursor(row, column);
        continue;
      }
      // Mostly plain characters and blanks, now and then one of the others,
      std::string text(random() % 81, ' ');
      // and now and then blanks alone (a blank line, or the blanks a line ends with).
      if (random() % 8 != 0) {
        for (char& c : text) c = alphabet[random() % (random() % 4 ? 11 : alphabet.size())];
      }
      if (what == 2) {
        runs.screen.PutLine(text);
        characters.Write(text);
        characters.screen.LineEnd();
      } else {
        runs.screen.PutText(text);
        characters.Write(text);
      }
    }
    ASSERT_EQ(runs.screen.Text(), characters.screen.Text()) << "sequence " << sequence;
    ASSERT_EQ(runs.screen.row(), characters.screen.row()) << "sequence " << sequence;
    ASSERT_EQ(runs.screen.column(), characters.screen.column()) << "sequence " << sequence;
    const std::string expected = characters.Finished();
    ASSERT_EQ(runs.Finished(), expected) << "sequence " << sequence;
  }
}

// The transcript goes out when the input has to be read, and before a key is taken once a
// line has ended; the echo of a reply already at hand is not written key by key, and a report
// between two keys goes out in pieces of kFlushSize.
TEST(LineTerminalTranscript, IsWrittenOutWhenTheInputIsReadOrALineHasEnded) {
  Piped p("17\nX");
  p.Write("FILE? ");
  EXPECT_EQ(p.Written(), "");
  Key key = p.terminal->ReadKey(p.screen);  // reads the input: the prompt goes out first
  EXPECT_EQ(p.Written(), "FILE?");          // the blank waits for what follows it
  p.screen.Put(key.code);
  key = p.terminal->ReadKey(p.screen);  // at hand, and no line has ended: nothing is written
  p.screen.Put(key.code);
  EXPECT_EQ(p.terminal->ReadKey(p.screen).type, Key::Type::Enter);
  EXPECT_EQ(p.Written(), "FILE?");
  p.screen.LineEnd();
  p.Write("NEXT? ");
  p.terminal->Show(p.screen);
  EXPECT_EQ(p.Written(), "FILE?");
  EXPECT_EQ(p.terminal->ReadKey(p.screen).code, 'X');  // at hand, but a line has ended
  EXPECT_EQ(p.Written(), "FILE? 17\nNEXT?");
  p.screen.Put('X');
  // A last line without a line end is a reply; then comes the end of input.
  EXPECT_EQ(p.terminal->ReadKey(p.screen).type, Key::Type::Enter);
  EXPECT_EQ(p.terminal->ReadKey(p.screen).type, Key::Type::Break);
  EXPECT_EQ(p.Written(), "FILE? 17\nNEXT? X");
  p.screen.LineEnd();
  const std::string report(LineTerminal::kFlushSize, 'R');
  p.Write(report);  // a report without a key between its lines goes out as it grows
  EXPECT_GE(p.Written().size(), LineTerminal::kFlushSize);
  std::string rows;
  for (std::size_t i = 0; i < report.size(); i += Screen::kColumns) {
    rows += report.substr(i, Screen::kColumns) + "\n";
  }
  EXPECT_EQ(p.Finished(), "FILE? 17\nNEXT? X\n" + rows);
}

// Put back to a place, the transcript goes on as if nothing after the place had been
// written: the blanks that ended the line then are there again, and the line is the one that
// stood there (a clear ends it when it holds anything).
TEST(LineTerminalTranscript, PutBackGoesOnFromThePlaceAsIfNothingFollowedIt) {
  const struct {
    const char* name;
    std::function<void(Screen&)> before;  // what stands before the place
    std::function<void(Screen&)> after;   // what follows the place and is put back
    std::function<void(Screen&)> then;    // what is written from the place on
    const char* transcript;
  } kCases[] = {
      {"the blanks that end the line come back", [](Screen& s) { s.PutText("AB  "); },
       [](Screen& s) {
         s.PutText("C");
         s.LineEnd();
         s.PutText("DEF");
       },
       [](Screen& s) { s.PutText("X"); }, "AB  X\n"},
      {"the line is the one that stood at the place",
       [](Screen& s) {
         s.PutText("TOP");
         s.LineEnd();
         s.PutText("AB");
       },
       [](Screen& s) {
         s.LineEnd();
         s.PutText("XY   ");
       },
       [](Screen& s) {
         s.Clear();
         s.PutText("Z");
       },
       "TOP\nAB\nZ\n"},
      {"a blank line stays blank",
       [](Screen& s) {
         s.PutText("TOP");
         s.LineEnd();
         s.PutText("   ");
       },
       [](Screen& s) { s.PutText("LOST"); },
       [](Screen& s) {
         s.Clear();
         s.PutText("Z");
       },
       "TOP\nZ\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Piped p("");
    c.before(p.screen);
    const LineTerminal::Place place = p.terminal->Here();
    const int row = p.screen.row();
    const int column = p.screen.column();
    p.terminal->HoldOutput(true);
    c.after(p.screen);
    p.terminal->PutBack(place);
    p.screen.ReturnCursor(row, column);
    p.terminal->HoldOutput(false);
    c.then(p.screen);
    EXPECT_EQ(p.Finished(), c.transcript);
  }
}

// While the printer holds lines nothing is written out, however much the transcript grows;
// the release writes out what the hold kept back.
TEST(LineTerminalTranscript, AHoldKeepsTheTranscriptBackAndItsReleaseWritesItOut) {
  Piped p("");
  p.terminal->HoldOutput(true);
  // Whole rows, more than twice the size that is written out as it grows.
  const std::size_t rows = 2 * LineTerminal::kFlushSize / Screen::kColumns + 1;
  p.screen.PutText("HELD");
  p.screen.LineEnd();
  p.Write(std::string(rows * Screen::kColumns, 'R'));
  EXPECT_EQ(p.Written().size(), 0u);
  p.screen.PutText("LAST  ");
  p.terminal->HoldOutput(false);
  std::string transcript = "HELD\n";
  for (std::size_t i = 0; i < rows; ++i) transcript += std::string(Screen::kColumns, 'R') + "\n";
  // The blanks wait for what follows them.
  EXPECT_TRUE(p.Written() == transcript + "LAST") << p.Written().size();
  // A short hold goes out at its release all the same.
  p.terminal->HoldOutput(true);
  p.screen.PutText("ONE");
  p.screen.LineEnd();
  EXPECT_TRUE(p.Written() == transcript + "LAST");
  p.terminal->HoldOutput(false);
  EXPECT_TRUE(p.Written() == transcript + "LAST  ONE\n");
  EXPECT_TRUE(p.Finished() == transcript + "LAST  ONE\n");
}

TEST(LineTerminalConsole, RepliesAreTakenAsLinesAndEchoedAfterTheirPrompts) {
  Piped p("  SMITH, JOHN\nJONES\n12A\n42\n");
  p.screen.SetObserver(nullptr);
  std::string transcript;
  {
    Console console(*p.terminal);
    EXPECT_EQ(console.AskText("NAME", true), "JONES");
    EXPECT_EQ(console.AskNumber("AGE ", false, NumberKind::Integer), 42);
    EXPECT_THROW(console.AskText("MORE", true), RunEnded);
  }
  EXPECT_EQ(p.Finished(),
            "NAME?   SMITH, JOHN\n?Redo from start\nNAME? JONES\nAGE 12A\n?Redo from start\n"
            "AGE 42\nMORE?\n");
}

TEST(LineTerminalConsole, ALastLineWithoutItsLineEndIsTakenAsAReply) {
  const struct {
    const char* input;
    bool answered;  // whether the last prompt gets the reply 10
  } cases[] = {
      {"17\n10", true}, {"17\n10\r", true}, {"17\n10\n", true},
      {"17\n", false},  {"17\n\r", false},  // a carriage return alone is no reply
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    Piped p(c.input);
    p.screen.SetObserver(nullptr);
    Console console(*p.terminal);
    EXPECT_EQ(console.AskText("FILE", true), "17");
    if (c.answered) {
      EXPECT_EQ(console.AskNumber("", true, NumberKind::Integer), 10);
    }
    EXPECT_THROW(console.AskText("MORE", true), RunEnded);
  }
}

}  // namespace
}  // namespace tallymore
