// Copyright Orvo Studio authors.
#include "base/metrics/boolean_histogram.h"

#include <utility>

#include "base/metrics/statistics_recorder.h"

namespace base {

// static
HistogramBase* BooleanHistogram::FactoryGet(std::string_view name, int32_t flags) {
  HistogramBase* histogram = StatisticsRecorder::FindHistogram(name);
  if (!histogram) {
    auto ranges = std::make_unique<BucketRanges>(3 + 1);
    LinearHistogram::InitializeBucketRanges(1, 2, ranges.get());
    histogram = StatisticsRecorder::RegisterOrDeleteDuplicate(
        new BooleanHistogram(name, std::move(ranges)));
  }
  return AcceptFromFactory(histogram, BOOLEAN_HISTOGRAM, true, flags);
}

BooleanHistogram::BooleanHistogram(std::string_view name, std::unique_ptr<BucketRanges> ranges)
    : LinearHistogram(name, std::move(ranges)) {}

}  // namespace base
