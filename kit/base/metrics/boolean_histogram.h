// Copyright Orvo Studio authors.

// Outside the guard: histogram.h defines Histogram and then includes this
// header, so whichever of the two comes first, Histogram is complete here.
#include "base/metrics/histogram.h"

#ifndef BASE_METRICS_BOOLEAN_HISTOGRAM_H_
#define BASE_METRICS_BOOLEAN_HISTOGRAM_H_

// A LinearHistogram of the two values false (0) and true (1). Same factory
// rules and threading as Histogram.

namespace base {

class BooleanHistogram : public LinearHistogram {
 public:
  static HistogramBase* FactoryGet(std::string_view name, int32_t flags);

  HistogramType GetHistogramType() const override { return BOOLEAN_HISTOGRAM; }

 private:
  BooleanHistogram(std::string_view name, std::unique_ptr<BucketRanges> ranges);
};

}  // namespace base

#endif  // BASE_METRICS_BOOLEAN_HISTOGRAM_H_
