#include "console/LineEditor.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "base/Replies.h"

namespace tallymore {

namespace {

constexpr int kTabStop = 8;

// Where the reply's character at `index` stands when the reply starts at row, column.
void CellOf(int startRow, int startColumn, std::size_t index, int& row, int& column) {
  const std::size_t offset = static_cast<std::size_t>(startColumn - 1) + index;
  row = startRow + static_cast<int>(offset / Screen::kColumns);
  column = static_cast<int>(offset % Screen::kColumns) + 1;
}

// Puts `text` at the cursor, inserting or overwriting; false (nothing changed) when the
// reply would grow past its limit.
bool EnterText(std::string& reply, std::size_t& cursor, bool insert, const std::string& text) {
  std::string next = reply;
  if (insert) {
    next.insert(cursor, text);
  } else {
    next.replace(cursor, std::min(text.size(), next.size() - cursor), text);
  }
  if (next.size() > kMaxReplyLength) return false;
  reply = std::move(next);
  cursor += text.size();
  return true;
}

// Brings the screen up to date with the reply: cells already drawn are changed in place and
// the erased tail is blanked; characters beyond them are written like any output, so the end
// of a row wraps and the bottom row scrolls. The cursor ends at the edit position.
void DrawReply(Screen& screen, const std::string& reply, std::size_t cursor, int startRow,
               int startColumn, std::uint64_t startScrolls, std::size_t& drawnLength) {
  // The start row follows the rows that scrolled away since the reply began.
  auto shiftedStart = [&] {
    return startRow - static_cast<int>(screen.scrollCount() - startScrolls);
  };
  const std::size_t length = reply.size();
  int row = 0;
  int column = 0;
  for (std::size_t i = 0; i < drawnLength; ++i) {
    CellOf(shiftedStart(), startColumn, i, row, column);
    if (row >= 1) {
      screen.SetCell(row, column, i < length ? static_cast<unsigned char>(reply[i]) : ' ');
    }
  }
  if (length > drawnLength) {
    CellOf(shiftedStart(), startColumn, drawnLength, row, column);
    screen.PlaceCursor(row, column);
    for (std::size_t i = drawnLength; i < length; ++i) {
      screen.Put(static_cast<unsigned char>(reply[i]));
    }
  }
  drawnLength = length;
  CellOf(shiftedStart(), startColumn, cursor, row, column);
  screen.PlaceCursor(row, column);
}

}  // namespace

void LineEditor::Begin() {
  reply_.clear();
  cursor_ = 0;
  insert_ = false;
  startRow_ = screen_.row();
  startColumn_ = screen_.column();
  startScrolls_ = screen_.scrollCount();
  drawnLength_ = 0;
}

LineEditor::Result LineEditor::Press(const Key& key) {
  using Type = Key::Type;
  switch (key.type) {
    case Type::Character:
      if (!EnterText(reply_, cursor_, insert_, std::string(1, static_cast<char>(key.code)))) {
        return Result::Beep;
      }
      break;
    case Type::Tab: {
      // Blanks through the next column that is a multiple of 8, so the next character goes
      // to column 9, 17, 25 ...; at least one blank, at most eight.
      int row = 0;
      int column = 0;
      CellOf(1, startColumn_, cursor_, row, column);
      const int blanks = kTabStop - (column - 1) % kTabStop;
      if (!EnterText(reply_, cursor_, insert_,
                     std::string(static_cast<std::size_t>(blanks), ' '))) {
        return Result::Beep;
      }
      break;
    }
    case Type::Backspace:
      if (cursor_ > 0) {
        --cursor_;
        reply_.erase(cursor_, 1);
      }
      break;
    case Type::Delete:
      if (cursor_ < reply_.size()) reply_.erase(cursor_, 1);
      break;
    case Type::Left:
      insert_ = false;
      if (cursor_ > 0) --cursor_;
      break;
    case Type::Right:
      insert_ = false;
      if (cursor_ < reply_.size()) ++cursor_;
      break;
    case Type::End:
      insert_ = false;
      cursor_ = reply_.size();
      break;
    case Type::CtrlEnd:
      insert_ = false;
      reply_.erase(cursor_);
      break;
    case Type::Escape:
      insert_ = false;
      reply_.clear();
      cursor_ = 0;
      break;
    case Type::Insert:
      insert_ = !insert_;
      break;
    case Type::Enter:
      insert_ = false;
      cursor_ = reply_.size();
      DrawReply(screen_, reply_, cursor_, startRow_, startColumn_, startScrolls_, drawnLength_);
      return Result::Done;
    case Type::Break:
      return Result::Break;
    case Type::NoFunction:
      return Result::Beep;
  }
  DrawReply(screen_, reply_, cursor_, startRow_, startColumn_, startScrolls_, drawnLength_);
  return Result::Continue;
}

}  // namespace tallymore
