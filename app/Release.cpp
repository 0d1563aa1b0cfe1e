/*
 * Turns the build's TALLYMORE_RELEASE macro into one linkable constant; compilation stops without
 * it.
 */
#include "app/Release.h"

#ifndef TALLYMORE_RELEASE
#error "TALLYMORE_RELEASE names the release number; the build sets it"
#endif

namespace tallymore {

const char* const kReleaseNumber = TALLYMORE_RELEASE;

}  // namespace tallymore
