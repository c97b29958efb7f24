// Copyright Orvo Studio authors.
#include "base/metrics/linear_histogram.h"

#include <algorithm>
#include <utility>

#include "base/metrics/statistics_recorder.h"

namespace base {

// static
HistogramBase* LinearHistogram::FactoryGet(std::string_view name,
                                           Sample minimum,
                                           Sample maximum,
                                           size_t bucket_count,
                                           int32_t flags) {
  const bool valid = InspectConstructionArguments(name, &minimum, &maximum, &bucket_count);
  HistogramBase* histogram = StatisticsRecorder::FindHistogram(name);
  if (!histogram) {
    if (!valid)
      ReportInvalidArguments(name, "has invalid construction arguments; repaired");
    auto ranges = std::make_unique<BucketRanges>(bucket_count + 1);
    InitializeBucketRanges(minimum, maximum, ranges.get());
    histogram =
        StatisticsRecorder::RegisterOrDeleteDuplicate(new LinearHistogram(name, std::move(ranges)));
  }
  return AcceptFromFactory(histogram, LINEAR_HISTOGRAM,
                           histogram->HasConstructionArguments(minimum, maximum, bucket_count),
                           flags);
}

// static
HistogramBase* LinearHistogram::FactoryTimeGet(std::string_view name,
                                               TimeDelta minimum,
                                               TimeDelta maximum,
                                               size_t bucket_count,
                                               int32_t flags) {
  auto clamp = [](int64_t ms) {
    return static_cast<Sample>(std::clamp<int64_t>(ms, 0, kSampleType_MAX));
  };
  return FactoryGet(name, clamp(minimum.InMilliseconds()), clamp(maximum.InMilliseconds()),
                    bucket_count, flags);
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
