// PairedTiming times two commands side by side: each pair runs both, one right after the
// other, so that both see the same load of a shared machine, and the order alternates from
// pair to pair so that neither always runs on the caches the other warmed. The figures are
// medians: of each command's times and of the ratio within each pair.
#pragma once

#include <functional>
#include <vector>

namespace tallymore::bench {

struct PairedFigures {
  double medianFirstMs = 0;
  double medianSecondMs = 0;
  double medianRatio = 0;  // of first / second within each pair
};

// `first` and `second` each run their command once and return its wall time in
// milliseconds.
PairedFigures TimePairs(const std::function<double()>& first, const std::function<double()>& second,
                        int pairs);

// The median of the values (the mean of the middle two for an even count); 0 for none.
double Median(std::vector<double> values);

}  // namespace tallymore::bench
