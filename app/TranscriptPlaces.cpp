#include "app/TranscriptPlaces.h"

namespace tallymore {

void TranscriptPlaces::LineHeld() {
  places_.push_back({screen_.row(), screen_.column(), transcript_.Here()});
  transcript_.HoldOutput(true);
}

void TranscriptPlaces::LinesHandedOver() {
  places_.clear();
  transcript_.HoldOutput(false);
}

void TranscriptPlaces::BackTo(std::size_t index) {
  if (index < places_.size()) {
    const Place& place = places_[index];
    screen_.ReturnCursor(place.row, place.column);
    transcript_.PutBack(place.transcript);
  }
  LinesHandedOver();
}

}  // namespace tallymore
