// Copyright Orvo Studio authors.

// Outside the guard: histogram.h defines Histogram and then includes this
// header, so whichever of the two comes first, Histogram is complete here.
#include "base/metrics/histogram.h"

#ifndef BASE_METRICS_LINEAR_HISTOGRAM_H_
#define BASE_METRICS_LINEAR_HISTOGRAM_H_

// A Histogram whose buckets between minimum and maximum are equally wide.
// With (1, n, n + 1) every value 0..n-1 has a bucket of its own, which is how
// enumerations and exact linear histograms are recorded. Same factory rules
// and threading as Histogram.

namespace base {

class LinearHistogram : public Histogram {
 public:
  static HistogramBase* FactoryGet(std::string_view name,
                                   Sample minimum,
                                   Sample maximum,
                                   size_t bucket_count,
                                   int32_t flags);
  static HistogramBase* FactoryTimeGet(std::string_view name,
                                       TimeDelta minimum,
                                       TimeDelta maximum,
                                       size_t bucket_count,
                                       int32_t flags);

  // Fills `ranges` with boundaries spaced evenly from `minimum` to `maximum`.
  static void InitializeBucketRanges(Sample minimum, Sample maximum, BucketRanges* ranges);

  HistogramType GetHistogramType() const override { return LINEAR_HISTOGRAM; }

 protected:
  LinearHistogram(std::string_view name, std::unique_ptr<BucketRanges> ranges);
};

}  // namespace base

#endif  // BASE_METRICS_LINEAR_HISTOGRAM_H_
