// TranscriptPlaces lets the printer channel hold line mode's printer lines back and hand them
// to the sink many at a time: at each held line it notes where the screen's cursor and the
// transcript stand, keeps the transcript from being written out while lines are held, and when
// the sink fails in a held line puts both back to where they stood when that line ended. The
// run then shows the fault exactly where it would have shown with every line handed over as
// it ended, and the transcript never gets ahead of what the printer took by more than the
// line being written.
#pragma once

#include <cstddef>
#include <vector>

#include "console/LineTerminal.h"
#include "console/Screen.h"
#include "printer/PrinterChannel.h"

namespace tallymore {

// The printer bytes line mode holds back before handing them over.
inline constexpr std::size_t kHeldPrinterBytes = 16384;

class TranscriptPlaces : public HeldLineWatcher {
 public:
  TranscriptPlaces(Screen& screen, LineTerminal& transcript)
      : screen_(screen), transcript_(transcript) {
    places_.reserve(kHeldPlaces);
  }

  void LineHeld() override;
  void LinesHandedOver() override;
  void BackTo(std::size_t index) override;

 private:
  struct Place {
    int row;  // the screen's cursor
    int column;
    LineTerminal::Place transcript;
  };

  // Room for more places, made out of line before a place is noted.
  [[gnu::noinline]] void MakeRoom();

  // Room for the lines of a full hold of printer lines, taken once.
  static constexpr std::size_t kHeldPlaces = 512;

  Screen& screen_;
  LineTerminal& transcript_;
  std::vector<Place> places_;
};

}  // namespace tallymore
