// Copyright Orvo Studio authors.
#include "base/metrics/custom_histogram.h"

#include <algorithm>
#include <utility>

#include "base/metrics/dummy_histogram.h"
#include "base/metrics/statistics_recorder.h"

namespace base {
namespace {

bool ValidateCustomRanges(const std::vector<HistogramBase::Sample>& custom_ranges) {
  bool has_valid_range = false;
  for (HistogramBase::Sample range : custom_ranges) {
    if (range < 0 || range >= HistogramBase::kSampleType_MAX - 1)
      return false;
    if (range != 0)
      has_valid_range = true;
  }
  return has_valid_range;
}

std::unique_ptr<BucketRanges> CreateBucketRanges(std::vector<HistogramBase::Sample> ranges) {
  ranges.push_back(0);
  ranges.push_back(HistogramBase::kSampleType_MAX);
  std::sort(ranges.begin(), ranges.end());
  ranges.erase(std::unique(ranges.begin(), ranges.end()), ranges.end());
  auto bucket_ranges = std::make_unique<BucketRanges>(ranges.size());
  for (size_t i = 0; i < ranges.size(); ++i)
    bucket_ranges->set_range(i, ranges[i]);
  return bucket_ranges;
}

}  // namespace

// static
HistogramBase* CustomHistogram::FactoryGet(std::string_view name,
                                           const std::vector<Sample>& custom_ranges,
                                           int32_t flags) {
  if (!ValidateCustomRanges(custom_ranges)) {
    ReportInvalidArguments(name, "has invalid custom ranges; its samples are dropped");
    return DummyHistogram::GetInstance();
  }
  HistogramBase* histogram = StatisticsRecorder::FindHistogram(name);
  if (!histogram) {
    histogram = StatisticsRecorder::RegisterOrDeleteDuplicate(
        new CustomHistogram(name, CreateBucketRanges(custom_ranges)));
  }
  const bool same_ranges = histogram->GetHistogramType() == CUSTOM_HISTOGRAM &&
                           static_cast<const CustomHistogram*>(histogram)->bucket_ranges()->Equals(
                               *CreateBucketRanges(custom_ranges));
  return AcceptFromFactory(histogram, CUSTOM_HISTOGRAM, same_ranges, flags);
}

// static
std::vector<HistogramBase::Sample> CustomHistogram::ArrayToCustomEnumRanges(
    const std::vector<Sample>& values) {
  std::vector<Sample> ranges;
  for (Sample value : values) {
    ranges.push_back(value);
    ranges.push_back(value + 1);
  }
  return ranges;
}

CustomHistogram::CustomHistogram(std::string_view name, std::unique_ptr<BucketRanges> ranges)
    : Histogram(name, std::move(ranges)) {}

}  // namespace base
