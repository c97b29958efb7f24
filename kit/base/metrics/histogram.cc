// Copyright Orvo Studio authors.
#include "base/metrics/histogram.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "base/check_op.h"
#include "base/metrics/sample_count_iterator.h"
#include "base/metrics/statistics_recorder.h"

namespace base {
namespace {

HistogramBase::Sample ClampToSample(int64_t value) {
  return static_cast<HistogramBase::Sample>(
      std::clamp<int64_t>(value, 0, HistogramBase::kSampleType_MAX));
}

}  // namespace

// static
HistogramBase* Histogram::FactoryGet(std::string_view name,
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
        StatisticsRecorder::RegisterOrDeleteDuplicate(new Histogram(name, std::move(ranges)));
  }
  return AcceptFromFactory(histogram, HISTOGRAM,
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
  std::unique_ptr<SampleVector> delta = SnapshotAllSamples();
  delta->Subtract(logged_samples_);
  logged_samples_.Add(*delta);
  return delta;
}

Value::Dict Histogram::GetParameters() const {
  Value::Dict params;
  params.Set("type", HistogramTypeToString(GetHistogramType()));
  params.Set("min", declared_min());
  params.Set("max", declared_max());
  params.Set("bucket_count", static_cast<int>(bucket_count()));
  return params;
}

void Histogram::GetCountAndBucketData(Count* count, int64_t* sum, Value::List* buckets) const {
  const std::unique_ptr<SampleVector> snapshot = SnapshotAllSamples();
  *count = snapshot->TotalCount();
  *sum = snapshot->sum();
  for (auto it = snapshot->Iterator(); !it->Done(); it->Next()) {
    Sample min;
    int64_t max;
    Count bucket_count;
    it->Get(&min, &max, &bucket_count);
    Value::Dict bucket;
    bucket.Set("low", min);
    bucket.Set("high", static_cast<int>(std::min<int64_t>(max, kSampleType_MAX)));
    bucket.Set("count", bucket_count);
    buckets->Append(Value(std::move(bucket)));
  }
}

}  // namespace base
