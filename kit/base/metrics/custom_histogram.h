// Copyright Orvo Studio authors.

// Outside the guard: histogram.h defines Histogram and then includes this
// header, so whichever of the two comes first, Histogram is complete here.
#include "base/metrics/histogram.h"

#ifndef BASE_METRICS_CUSTOM_HISTOGRAM_H_
#define BASE_METRICS_CUSTOM_HISTOGRAM_H_

// A Histogram with boundaries given by the caller: buckets start at 0, at
// each given value and end at kSampleType_MAX. Duplicates are dropped and the
// order does not matter. Values must lie in [0, kSampleType_MAX - 1) and at
// least one must be above 0; other lists give the dummy histogram and an
// error in the log. Same threading as Histogram.

#include <vector>

namespace base {

class CustomHistogram : public Histogram {
 public:
  static HistogramBase* FactoryGet(std::string_view name,
                                   const std::vector<Sample>& custom_ranges,
                                   int32_t flags);

  // Boundaries giving each of `values` a bucket of its own: every value and
  // the value after it.
  static std::vector<Sample> ArrayToCustomEnumRanges(const std::vector<Sample>& values);

  HistogramType GetHistogramType() const override { return CUSTOM_HISTOGRAM; }

 private:
  CustomHistogram(std::string_view name, std::unique_ptr<BucketRanges> ranges);
};

}  // namespace base

#endif  // BASE_METRICS_CUSTOM_HISTOGRAM_H_
