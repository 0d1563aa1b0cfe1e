// Channel is one of the two output channels, the screen or the printer, with the rules they
// share: the fit rule, column and zone moves, line ends, numbers and pictures.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/NumberForms.h"
#include "base/Picture.h"

namespace tallymore {

class Channel {
 public:
  static constexpr int kWidth = 80;
  static constexpr int kZoneWidth = 14;

  virtual ~Channel() = default;

  // The channel's current column, from 1.
  virtual int Column() const = 0;
  // Sends one character as it stands, with the channel's own wrap after column 80.
  virtual void PutChar(unsigned char c) = 0;
  // A line end.
  virtual void EndLine() = 0;
  // Sends characters exactly as PutChar one by one would; channels override it to move a
  // whole run at once.
  virtual void PutText(std::string_view text) {
    for (unsigned char c : text) PutChar(c);
  }
  // PutText and a line end; channels override it to take a whole laid-out line in one call.
  virtual void PutLine(std::string_view text) {
    PutText(text);
    EndLine();
  }

  // Writes a text under the fit rule: when it is longer than what is left of the line and
  // the channel is not at column 1, a line end comes first.
  void WriteText(std::string_view text);
  // Writes characters one by one with no fit rule (pictures use it).
  void WriteRaw(std::string_view text) { PutText(text); }
  // WriteRaw and a line end, in one call to the channel.
  void WriteRawLine(std::string_view text) { PutLine(text); }
  // Blanks up to column n (a line end and n-1 blanks when already past it); nothing at all
  // when the channel stands at column n, as reports' lines mostly do.
  void TabTo(int n) {
    if (Column() != n) MoveTo(n);
  }
  // Blanks up to the next zone that still has 14 columns on the line, or a line end.
  void NextZone();
  // The number's text form and one blank, under the fit rule.
  void WriteNumber(double value, NumberKind kind);
  // The items laid out by the picture; no line end.
  void WriteWithPicture(std::string_view picture, const std::vector<PictureItem>& items);
  // The same for a list written out at the call, which then needs no vector of its own, and
  // for a picture split once by its user.
  void WriteWithPicture(std::string_view picture, std::initializer_list<PictureItem> items);
  void WriteWithPicture(const PictureLayout& picture, std::initializer_list<PictureItem> items);

  // Conveniences for the commonest lines: a text and a line end (WriteText and EndLine, in
  // one call to the channel when the text fits); a one-blank line.
  void Line(std::string_view text) {
    const int column = Column();
    if (column != 1 && static_cast<int>(text.size()) > kWidth + 1 - column) EndLine();
    PutLine(text);
  }
  void BlankLine() { Line(" "); }

 private:
  // TabTo from a column other than n.
  void MoveTo(int n);

  std::string laidOut_;  // WriteWithPicture's characters, kept to reuse the storage
};

}  // namespace tallymore
