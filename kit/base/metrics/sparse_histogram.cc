// Copyright Orvo Studio authors.
#include "base/metrics/sparse_histogram.h"

#include "base/check_op.h"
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
  return TakeDelta(SnapshotSamples(), &logged_samples_);
}

Value::Dict SparseHistogram::GetParameters() const {
  Value::Dict params;
  params.Set("type", HistogramTypeToString(GetHistogramType()));
  return params;
}

}  // namespace base
