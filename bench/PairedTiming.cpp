/*
 * Collects one time per command and one ratio per pair, then reduces each list through Median;
 * zero or negative `pairs` gives all-zero figures.
 */
#include "bench/PairedTiming.h"

#include <algorithm>
#include <vector>

namespace tallymore::bench {

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t half = values.size() / 2;
  // Sorted 1, 2, 4, 9 gives half = 2 and (2 + 4) / 2 = 3.
  return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

PairedFigures TimePairs(const std::function<double()>& first, const std::function<double()>& second,
                        int pairs) {
  std::vector<double> firstTimes;
  std::vector<double> secondTimes;
  std::vector<double> ratios;
  for (int i = 0; i < pairs; ++i) {
    double a = 0;
    double b = 0;
    if (i % 2 == 0) {
      a = first();
      b = second();
    } else {
      b = second();
      a = first();
    }
    firstTimes.push_back(a);
    secondTimes.push_back(b);
    // Kept per pair because the median ratio can differ from the ratio of medians: 1/1, 2/4, 9/3
    // give 1, not 2/3.
    ratios.push_back(a / b);
  }
  return {Median(firstTimes), Median(secondTimes), Median(ratios)};
}

}  // namespace tallymore::bench
