// Copyright Orvo Studio authors.
#include "base/metrics/sparse_histogram.h"

#include <algorithm>
#include <utility>

#include "base/check_op.h"
#include "base/metrics/sample_count_iterator.h"
#include "base/metrics/statistics_recorder.h"

namespace base {

// static
HistogramBase* SparseHistogram::FactoryGet(std::string_view name, int32_t flags) {
  HistogramBase* histogram = StatisticsRecorder::FindHistogram(name);
  if (!histogram) {
    histogram = StatisticsRecorder::RegisterOrDeleteDuplicate(new SparseHistogram(name));
  }
  return AcceptFromFactory(histogram, SPARSE_HISTOGRAM, true, flags);
}

SparseHistogram::SparseHistogram(std::string_view name) : HistogramBase(name) {}

SparseHistogram::~SparseHistogram() = default;

void SparseHistogram::Add(Sample value) {
  AddCount(value, 1);
}

void SparseHistogram::AddCount(Sample value, int count) {
  DCHECK_GT(count, 0);
  if (count <= 0)
    return;
  samples_.Accumulate(value, count);
}

void SparseHistogram::AddSamples(const HistogramSamples& samples) {
  samples_.Add(samples);
}

std::unique_ptr<HistogramSamples> SparseHistogram::SnapshotSamples() const {
  auto snapshot = std::make_unique<SampleMap>();
  snapshot->Add(samples_);
  return snapshot;
}

std::unique_ptr<HistogramSamples> SparseHistogram::SnapshotDelta() {
  std::lock_guard<std::mutex> lock(delta_lock_);
  std::unique_ptr<HistogramSamples> delta = SnapshotSamples();
  delta->Subtract(logged_samples_);
  logged_samples_.Add(*delta);
  return delta;
}

Value::Dict SparseHistogram::GetParameters() const {
  Value::Dict params;
  params.Set("type", HistogramTypeToString(GetHistogramType()));
  return params;
}

void SparseHistogram::GetCountAndBucketData(Count* count,
                                            int64_t* sum,
                                            Value::List* buckets) const {
  const std::unique_ptr<HistogramSamples> snapshot = SnapshotSamples();
  *count = snapshot->TotalCount();
  *sum = snapshot->sum();
  for (auto it = snapshot->Iterator(); !it->Done(); it->Next()) {
    Sample min;
    int64_t max;
    Count bucket_count;
    it->Get(&min, &max, &bucket_count);
    Value::Dict bucket;
    bucket.Set("low", min);
    // A value of kSampleType_MAX has no int upper bound; it keeps its own.
    bucket.Set("high", static_cast<int>(std::min<int64_t>(max, kSampleType_MAX)));
    bucket.Set("count", bucket_count);
    buckets->Append(Value(std::move(bucket)));
  }
}

}  // namespace base
