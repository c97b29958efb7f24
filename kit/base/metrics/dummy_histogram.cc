// Copyright Orvo Studio authors.
#include "base/metrics/dummy_histogram.h"

#include "base/metrics/sample_map.h"

namespace base {

// static
DummyHistogram* DummyHistogram::GetInstance() {
  static DummyHistogram* instance = new DummyHistogram;  // Never destroyed.
  return instance;
}

DummyHistogram::DummyHistogram() : HistogramBase("dummy_histogram") {}

std::unique_ptr<HistogramSamples> DummyHistogram::SnapshotSamples() const {
  return std::make_unique<SampleMap>();
}

std::unique_ptr<HistogramSamples> DummyHistogram::SnapshotDelta() {
  return std::make_unique<SampleMap>();
}

void DummyHistogram::GetCountAndBucketData(Count* count, int64_t* sum, Value::List*) const {
  *count = 0;
  *sum = 0;
}

}  // namespace base
