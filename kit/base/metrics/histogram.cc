// Copyright Orvo Studio authors.
#include "base/metrics/histogram.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "base/check_op.h"
#include "base/metrics/statistics_recorder.h"

namespace base {

// static
HistogramBase* Histogram::FactoryGet(std::string_view name,
                                     Sample minimum,
                                     Sample maximum,
                                     size_t bucket_count,
                                     int32_t flags) {
  return FactoryGetWithRanges(
      name, minimum, maximum, bucket_count, flags, HISTOGRAM, &Histogram::InitializeBucketRanges,
      [](std::string_view histogram_name, std::unique_ptr<BucketRanges> ranges) {
        return new Histogram(histogram_name, std::move(ranges));
      });
}

// static
HistogramBase* Histogram::FactoryGetWithRanges(std::string_view name,
                                               Sample minimum,
                                               Sample maximum,
                                               size_t bucket_count,
                                               int32_t flags,
                                               HistogramType type,
                                               BucketRangesInitializer initialize_ranges,
                                               Maker make) {
  const bool valid = InspectConstructionArguments(name, &minimum, &maximum, &bucket_count);
  HistogramBase* histogram = StatisticsRecorder::FindHistogram(name);
  if (!histogram) {
    if (!valid)
      ReportInvalidArguments(name, "has invalid construction arguments; repaired");
    auto ranges = std::make_unique<BucketRanges>(bucket_count + 1);
    initialize_ranges(minimum, maximum, ranges.get());
    histogram = StatisticsRecorder::RegisterOrDeleteDuplicate(make(name, std::move(ranges)));
  }
  return AcceptFromFactory(histogram, type,
                           histogram->HasConstructionArguments(minimum, maximum, bucket_count),
                           flags);
}

// static
HistogramBase* Histogram::FactoryTimeGet(std::string_view name,
                                         TimeDelta minimum,
                                         TimeDelta maximum,
                                         size_t bucket_count,
                                         int32_t flags) {
  return FactoryGet(name, ClampToSample(minimum.InMilliseconds()),
                    ClampToSample(maximum.InMilliseconds()), bucket_count, flags);
}

// static
HistogramBase* Histogram::FactoryMicrosecondsTimeGet(std::string_view name,
                                                     TimeDelta minimum,
                                                     TimeDelta maximum,
                                                     size_t bucket_count,
                                                     int32_t flags) {
  return FactoryGet(name, ClampToSample(minimum.InMicroseconds()),
                    ClampToSample(maximum.InMicroseconds()), bucket_count, flags);
}

// static
HistogramBase::Sample Histogram::ClampToSample(int64_t value) {
  return static_cast<Sample>(std::clamp<int64_t>(value, 0, kSampleType_MAX));
}

// static
void Histogram::InitializeBucketRanges(Sample minimum, Sample maximum, BucketRanges* ranges) {
  const size_t bucket_count = ranges->bucket_count();
  const double log_max = std::log(static_cast<double>(maximum));
  size_t bucket_index = 1;
  Sample current = minimum;
  ranges->set_range(bucket_index, current);
  while (bucket_count > ++bucket_index) {
    // Split what is left of the logarithmic range evenly over the buckets
    // still to place, so rounding errors never pile up at the end.
    const double log_current = std::log(static_cast<double>(current));
    const double log_ratio =
        (log_max - log_current) / static_cast<double>(bucket_count - bucket_index);
    const auto next = static_cast<Sample>(std::round(std::exp(log_current + log_ratio)));
    current = next > current ? next : current + 1;
    ranges->set_range(bucket_index, current);
  }
  ranges->set_range(bucket_count, kSampleType_MAX);
}

// static
bool Histogram::InspectConstructionArguments(std::string_view /*name*/,
                                             Sample* minimum,
                                             Sample* maximum,
                                             size_t* bucket_count) {
  bool valid = true;
  if (*minimum > *maximum) {
    std::swap(*minimum, *maximum);
    valid = false;
  }
  // The underflow bucket starts at 0, so the first real bucket cannot; and
  // a bucket between minimum and maximum must fit below kSampleType_MAX.
  *minimum = std::clamp(*minimum, 1, kSampleType_MAX - 2);
  if (*maximum >= kSampleType_MAX)
    *maximum = kSampleType_MAX - 1;
  if (*maximum <= *minimum) {
    *maximum = *minimum + 1;
    valid = false;
  }
  if (*bucket_count > kBucketCount_MAX) {
    *bucket_count = kBucketCount_MAX;
    valid = false;
  }
  if (*bucket_count < 3) {
    *bucket_count = 3;
    valid = false;
  }
  // Each bucket between minimum and maximum needs at least one value of its
  // own, plus underflow and overflow.
  const size_t max_buckets = static_cast<size_t>(static_cast<int64_t>(*maximum) - *minimum) + 2;
  if (*bucket_count > max_buckets) {
    *bucket_count = max_buckets;
    valid = false;
  }
  return valid;
}

Histogram::Histogram(std::string_view name, std::unique_ptr<BucketRanges> ranges)
    : HistogramBase(name),
      bucket_ranges_(std::move(ranges)),
      samples_(bucket_ranges_.get()),
      logged_samples_(bucket_ranges_.get()) {
  CHECK(bucket_ranges_->IsValid()) << name;
}

Histogram::~Histogram() = default;

HistogramBase::Sample Histogram::declared_min() const {
  return bucket_count() < 2 ? -1 : bucket_ranges_->range(1);
}

HistogramBase::Sample Histogram::declared_max() const {
  return bucket_count() < 2 ? -1 : bucket_ranges_->range(bucket_count() - 1);
}

bool Histogram::HasConstructionArguments(Sample expected_minimum,
                                         Sample expected_maximum,
                                         size_t expected_bucket_count) const {
  return expected_bucket_count == bucket_count() && expected_minimum == declared_min() &&
         expected_maximum == declared_max();
}

void Histogram::Add(Sample value) {
  AddCount(value, 1);
}

void Histogram::AddCount(Sample value, int count) {
  DCHECK_GT(count, 0);
  if (count <= 0)
    return;
  value = std::clamp(value, 0, kSampleType_MAX - 1);
  samples_.Accumulate(value, count);
}

void Histogram::AddSamples(const HistogramSamples& samples) {
  samples_.Add(samples);
}

std::unique_ptr<SampleVector> Histogram::SnapshotAllSamples() const {
  auto snapshot = std::make_unique<SampleVector>(bucket_ranges_.get());
  snapshot->Add(samples_);
  return snapshot;
}

std::unique_ptr<HistogramSamples> Histogram::SnapshotSamples() const {
  return SnapshotAllSamples();
}

std::unique_ptr<HistogramSamples> Histogram::SnapshotDelta() {
  std::lock_guard<std::mutex> lock(delta_lock_);
  return TakeDelta(SnapshotAllSamples(), &logged_samples_);
}

Value::Dict Histogram::GetParameters() const {
  Value::Dict params;
  params.Set("type", HistogramTypeToString(GetHistogramType()));
  params.Set("min", declared_min());
  params.Set("max", declared_max());
  params.Set("bucket_count", static_cast<int>(bucket_count()));
  return params;
}

}  // namespace base
