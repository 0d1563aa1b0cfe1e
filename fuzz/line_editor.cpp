// Fuzzes the reply editor: the input picks where the reply starts on the screen, then is
// read as key presses (a byte below 12 is an editing key, 12 makes the next byte a typed
// character of any code, any other byte is typed as itself). After every key the reply is at
// most 255 characters, the edit position lies within it, the screen cursor stays on rows 1
// to 24 and columns 1 to 80, and row 25 stays blank. Enter ends a reply with the edit
// position at its end and its last character just before the screen cursor; the next reply
// starts on the next row as the console does.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Replies.h"
#include "console/LineEditor.h"
#include "console/Screen.h"
#include "console/Terminal.h"
#include "fuzz/FuzzSupport.h"

using namespace tallymore;

namespace {

// clang-format off
constexpr Key::Type kEditingKeys[] = {
    Key::Type::Enter,  Key::Type::Backspace, Key::Type::Delete, Key::Type::Left,
    Key::Type::Right,  Key::Type::End,       Key::Type::CtrlEnd, Key::Type::Escape,
    Key::Type::Insert, Key::Type::Tab,       Key::Type::Break,  Key::Type::NoFunction,
};
// clang-format on
constexpr std::uint8_t kLiteralNext = 12;

Key NextKey(fuzz::ByteReader& in) {
  const std::uint8_t byte = in.Byte();
  if (byte < kLiteralNext) return Key::Of(kEditingKeys[byte]);
  if (byte == kLiteralNext) return Key::Char(in.Byte());
  return Key::Char(byte);
}

std::string State(const LineEditor& editor, const Screen& screen) {
  return "reply length " + std::to_string(editor.reply().size()) + ", edit position " +
         std::to_string(editor.cursor()) + ", screen cursor " + std::to_string(screen.row()) + "/" +
         std::to_string(screen.column());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ByteReader in(data, size);
  Screen screen;
  screen.PlaceCursor(1 + in.Byte() % Screen::kScrollRows, 1 + in.Byte() % Screen::kColumns);
  LineEditor editor(screen);
  editor.Begin();
  while (!in.empty()) {
    const LineEditor::Result result = editor.Press(NextKey(in));
    FUZZ_CHECK(editor.reply().size() <= kMaxReplyLength, State(editor, screen));
    FUZZ_CHECK(editor.cursor() <= editor.reply().size(), State(editor, screen));
    FUZZ_CHECK(screen.row() >= 1 && screen.row() <= Screen::kScrollRows, State(editor, screen));
    FUZZ_CHECK(screen.column() >= 1 && screen.column() <= Screen::kColumns, State(editor, screen));
    FUZZ_CHECK(screen.TrimmedRow(Screen::kRows).empty(), screen.Row(Screen::kRows));
    if (result == LineEditor::Result::Done) {
      FUZZ_CHECK(editor.cursor() == editor.reply().size(), State(editor, screen));
      // The reply as shown ends just before the cursor.
      if (!editor.reply().empty()) {
        const bool wrapped = screen.column() == 1;
        const int row = wrapped ? screen.row() - 1 : screen.row();
        const int column = wrapped ? Screen::kColumns : screen.column() - 1;
        const unsigned char last = static_cast<unsigned char>(editor.reply().back());
        FUZZ_CHECK(row >= 1 && screen.Cell(row, column) == (last == 0 ? ' ' : last),
                   State(editor, screen));
      }
      screen.LineEnd();
      editor.Begin();
    } else if (result == LineEditor::Result::Break) {
      editor.Begin();
    }
  }
  return 0;
}
