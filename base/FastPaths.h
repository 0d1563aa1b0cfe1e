// Where the program computes something by a fast path beside a plain one (a number laid out
// in whole-number arithmetic beside its exact decimal digits, say), both stay callable: the
// differential tests compare the two over many generated inputs, and a build configured with
// TALLYMORE_PLAIN_PATHS takes the plain path everywhere, which the benchmark compares the
// output of the fast build with before it times anything.
#pragma once

namespace tallymore {

enum class Path { Fast, Plain };

#if defined(TALLYMORE_PLAIN_PATHS) && TALLYMORE_PLAIN_PATHS
inline constexpr Path kPath = Path::Plain;
#else
inline constexpr Path kPath = Path::Fast;
#endif

}  // namespace tallymore
