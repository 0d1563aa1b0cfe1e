#include "app/TranscriptPlaces.h"

namespace tallymore {

void TranscriptPlaces::LineHeld() {
  if (places_.size() == places_.capacity()) MakeRoom();
  // There is room now: saying so keeps the vector's growth out of this function, whose
  // commonest call then saves no registers.
  if (places_.size() == places_.capacity()) __builtin_unreachable();
  places_.push_back({screen_.row(), screen_.column(), transcript_.Here()});
  transcript_.HoldOutput(true);
}

void TranscriptPlaces::MakeRoom() { places_.reserve(2 * places_.capacity() + kHeldPlaces); }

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
