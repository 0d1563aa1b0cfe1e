// The release number of this build of the programs, such as "1.0.0": what `--version`
// prints. It is set in one place, the project's version in CMakeLists.txt, and the manual
// page and the Debian package carry the same number. The sign-on screen keeps its own
// version text.
#pragma once

namespace tallymore {

extern const char* const kReleaseNumber;

}  // namespace tallymore
