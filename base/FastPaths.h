// Every fast path that stands beside a plain one, by name, and which of the two this build
// takes. The plain path stays callable: the differential tests compare the two over many
// generated inputs. A build configured with TALLYMORE_PLAIN_PATHS set to a comma-separated
// list of the names below (or ALL) takes the plain path of those: `make bench` builds the
// program once without each fast path, compares its output with the whole program's and times
// the two side by side, so each fast path shows what it gains.
#pragma once

#include <string_view>

namespace tallymore {

enum class Path { Fast, Plain };

namespace fast_paths {

#ifdef TALLYMORE_PLAIN_PATHS
inline constexpr std::string_view kPlainList = TALLYMORE_PLAIN_PATHS;
#else
inline constexpr std::string_view kPlainList = "";
#endif

// The names a list may hold.
inline constexpr std::string_view kNames[] = {
    "HeldPrinterLines", "ActivityJournalOnce", "NumberFieldWhole", "TranscriptRuns",
    "PrinterRuns",      "WordChecks",          "TwoDigitIndex",    "QuickValue",
};

// Calls `each` with every word of the list.
template <typename Each>
constexpr bool EveryWord(std::string_view list, Each each) {
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    if (!each(list.substr(0, comma))) return false;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return true;
}

constexpr bool Known(std::string_view word) {
  if (word == "ALL") return true;
  for (std::string_view name : kNames) {
    if (word == name) return true;
  }
  return false;
}
static_assert(EveryWord(kPlainList, Known), "TALLYMORE_PLAIN_PATHS names an unknown fast path");

constexpr Path PathOf(std::string_view name) {
  const bool listed =
      !EveryWord(kPlainList, [name](std::string_view w) { return w != "ALL" && w != name; });
  return listed ? Path::Plain : Path::Fast;
}

}  // namespace fast_paths

// Line mode holds ended printer lines and hands them to the sink 16 KB at a time; the plain
// path hands each line over as it ends.
inline constexpr Path kHeldPrinterLinesPath = fast_paths::PathOf("HeldPrinterLines");
// The account activity report reads the journal once and lays out each transaction's number,
// date and description once; the plain path reads it again for every account.
inline constexpr Path kActivityJournalOncePath = fast_paths::PathOf("ActivityJournalOnce");
// A number in a picture field rounded in double precision where that settles it, from its 15
// significant digits in 64 and 128 bits near a half, and written in its place; the plain path
// rounds its exact decimal digits as texts.
inline constexpr Path kNumberFieldWholePath = fast_paths::PathOf("NumberFieldWhole");
// Line mode's transcript takes a run of characters that it writes as they stand at once; the
// plain path takes each character on its own.
inline constexpr Path kTranscriptRunsPath = fast_paths::PathOf("TranscriptRuns");
// The printer channel takes a run of printable characters that ends before column 80 at once;
// the plain path counts the columns character by character.
inline constexpr Path kPrinterRunsPath = fast_paths::PathOf("PrinterRuns");
// The byte checks of those runs made as they are copied, sixteen bytes at a time (eight for
// shorter runs; base/ByteRanges.h); the plain path checks byte by byte.
inline constexpr Path kWordChecksPath = fast_paths::PathOf("WordChecks");
// AccountIndex of a two-digit account number as its whole number at once; the plain path
// rounds its numeric value.
inline constexpr Path kTwoDigitIndexPath = fast_paths::PathOf("TwoDigitIndex");
// NumericValue of the commonest texts (account numbers, amounts such as "1234.56") without the
// full number syntax.
inline constexpr Path kQuickValuePath = fast_paths::PathOf("QuickValue");

}  // namespace tallymore
