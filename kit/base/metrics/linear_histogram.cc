// Copyright Orvo Studio authors.
#include "base/metrics/linear_histogram.h"

#include <utility>

namespace base {

// static
HistogramBase* LinearHistogram::FactoryGet(std::string_view name,
                                           Sample minimum,
                                           Sample maximum,
                                           size_t bucket_count,
                                           int32_t flags) {
  return FactoryGetWithRanges(
      name, minimum, maximum, bucket_count, flags, LINEAR_HISTOGRAM,
      &LinearHistogram::InitializeBucketRanges,
      [](std::string_view histogram_name, std::unique_ptr<BucketRanges> ranges) -> Histogram* {
        return new LinearHistogram(histogram_name, std::move(ranges));
      });
}

// static
HistogramBase* LinearHistogram::FactoryTimeGet(std::string_view name,
                                               TimeDelta minimum,
                                               TimeDelta maximum,
                                               size_t bucket_count,
                                               int32_t flags) {
  return FactoryGet(name, ClampToSample(minimum.InMilliseconds()),
                    ClampToSample(maximum.InMilliseconds()), bucket_count, flags);
}

// static
void LinearHistogram::InitializeBucketRanges(Sample minimum, Sample maximum, BucketRanges* ranges) {
  const double min = minimum;
  const double max = maximum;
  const size_t bucket_count = ranges->bucket_count();
  for (size_t i = 1; i < bucket_count; ++i) {
    const double linear_range =
        (min * static_cast<double>(bucket_count - 1 - i) + max * static_cast<double>(i - 1)) /
        static_cast<double>(bucket_count - 2);
    ranges->set_range(i, static_cast<Sample>(linear_range + 0.5));
  }
  ranges->set_range(bucket_count, kSampleType_MAX);
}

LinearHistogram::LinearHistogram(std::string_view name, std::unique_ptr<BucketRanges> ranges)
    : Histogram(name, std::move(ranges)) {}

}  // namespace base
