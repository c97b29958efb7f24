// Copyright Orvo Studio authors.
#ifndef BASE_METRICS_DUMMY_HISTOGRAM_H_
#define BASE_METRICS_DUMMY_HISTOGRAM_H_

// The histogram factories hand out when a name is asked for with other
// arguments than it was made with: it accepts every call and keeps nothing.
// One instance per process, never registered with the recorder. Any thread.

#include <memory>

#include "base/metrics/histogram_base.h"

namespace base {

class DummyHistogram : public HistogramBase {
 public:
  static DummyHistogram* GetInstance();

  HistogramType GetHistogramType() const override { return DUMMY_HISTOGRAM; }
  bool HasConstructionArguments(Sample, Sample, size_t) const override { return true; }
  void Add(Sample) override {}
  void AddCount(Sample, int) override {}
  void AddSamples(const HistogramSamples&) override {}
  std::unique_ptr<HistogramSamples> SnapshotSamples() const override;
  std::unique_ptr<HistogramSamples> SnapshotDelta() override;
  Value::Dict GetParameters() const override { return {}; }
  void CheckName(std::string_view) const override {}

 protected:
  void GetCountAndBucketData(Count* count, int64_t* sum, Value::List* buckets) const override;

 private:
  DummyHistogram();
};

}  // namespace base

#endif  // BASE_METRICS_DUMMY_HISTOGRAM_H_
