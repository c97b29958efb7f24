// Copyright Orvo Studio authors.
#include "base/metrics/histogram_functions.h"

namespace base {
namespace {

constexpr int32_t kUma = HistogramBase::kUmaTargetedHistogramFlag;

}  // namespace

void UmaHistogramExactLinear(std::string_view name, int sample, int exclusive_max) {
  LinearHistogram::FactoryGet(name, 1, exclusive_max, static_cast<size_t>(exclusive_max) + 1, kUma)
      ->Add(sample);
}

void UmaHistogramBoolean(std::string_view name, bool sample) {
  BooleanHistogram::FactoryGet(name, kUma)->Add(sample);
}

void UmaHistogramPercentage(std::string_view name, int percent) {
  UmaHistogramExactLinear(name, percent, 101);
}

void UmaHistogramCustomCounts(std::string_view name,
                              int sample,
                              int min,
                              int exclusive_max,
                              size_t buckets) {
  Histogram::FactoryGet(name, min, exclusive_max, buckets, kUma)->Add(sample);
}

void UmaHistogramCounts100(std::string_view name, int sample) {
  UmaHistogramCustomCounts(name, sample, 1, 100, 50);
}

void UmaHistogramCounts1000(std::string_view name, int sample) {
  UmaHistogramCustomCounts(name, sample, 1, 1000, 50);
}

void UmaHistogramCounts10000(std::string_view name, int sample) {
  UmaHistogramCustomCounts(name, sample, 1, 10000, 50);
}

void UmaHistogramCounts100000(std::string_view name, int sample) {
  UmaHistogramCustomCounts(name, sample, 1, 100000, 50);
}

void UmaHistogramCounts1M(std::string_view name, int sample) {
  UmaHistogramCustomCounts(name, sample, 1, 1000000, 50);
}

void UmaHistogramCounts10M(std::string_view name, int sample) {
  UmaHistogramCustomCounts(name, sample, 1, 10000000, 50);
}

void UmaHistogramCustomTimes(std::string_view name,
                             TimeDelta sample,
                             TimeDelta min,
                             TimeDelta max,
                             size_t buckets) {
  Histogram::FactoryTimeGet(name, min, max, buckets, kUma)->AddTimeMillisecondsGranularity(sample);
}

void UmaHistogramTimes(std::string_view name, TimeDelta sample) {
  UmaHistogramCustomTimes(name, sample, Milliseconds(1), Seconds(10), 50);
}

void UmaHistogramMediumTimes(std::string_view name, TimeDelta sample) {
  UmaHistogramCustomTimes(name, sample, Milliseconds(10), Minutes(3), 50);
}

void UmaHistogramLongTimes(std::string_view name, TimeDelta sample) {
  UmaHistogramCustomTimes(name, sample, Milliseconds(1), Hours(1), 50);
}

void UmaHistogramLongTimes100(std::string_view name, TimeDelta sample) {
  UmaHistogramCustomTimes(name, sample, Milliseconds(1), Hours(1), 100);
}

void UmaHistogramCustomMicrosecondsTimes(std::string_view name,
                                         TimeDelta sample,
                                         TimeDelta min,
                                         TimeDelta max,
                                         size_t buckets) {
  Histogram::FactoryMicrosecondsTimeGet(name, min, max, buckets, kUma)
      ->AddTimeMicrosecondsGranularity(sample);
}

void UmaHistogramMicrosecondsTimes(std::string_view name, TimeDelta sample) {
  UmaHistogramCustomMicrosecondsTimes(name, sample, Microseconds(1), Seconds(10), 50);
}

void UmaHistogramMemoryKB(std::string_view name, int sample) {
  UmaHistogramCustomCounts(name, sample, 1000, 500000, 50);
}

void UmaHistogramMemoryMB(std::string_view name, int sample) {
  UmaHistogramCustomCounts(name, sample, 1, 1000, 50);
}

void UmaHistogramMemoryLargeMB(std::string_view name, int sample) {
  UmaHistogramCustomCounts(name, sample, 1, 64000, 100);
}

void UmaHistogramSparse(std::string_view name, int sample) {
  SparseHistogram::FactoryGet(name, kUma)->Add(sample);
}

}  // namespace base
