// Copyright Orvo Studio authors.
#ifndef BASE_METRICS_SPARSE_HISTOGRAM_H_
#define BASE_METRICS_SPARSE_HISTOGRAM_H_

// A histogram without fixed buckets: each distinct value recorded gets a
// bucket [value, value + 1) of its own. For values spread thinly over a wide
// range, such as error codes. Recording takes a short lock. The
// StatisticsRecorder owns it; any thread.

#include <memory>
#include <mutex>
#include <string_view>

#include "base/metrics/histogram_base.h"
#include "base/metrics/sample_map.h"

namespace base {

class SparseHistogram : public HistogramBase {
 public:
  static HistogramBase* FactoryGet(std::string_view name, int32_t flags);

  ~SparseHistogram() override;

  HistogramType GetHistogramType() const override { return SPARSE_HISTOGRAM; }
  bool HasConstructionArguments(Sample, Sample, size_t) const override { return true; }
  void Add(Sample value) override;
  void AddCount(Sample value, int count) override;
  void AddSamples(const HistogramSamples& samples) override;
  std::unique_ptr<HistogramSamples> SnapshotSamples() const override;
  std::unique_ptr<HistogramSamples> SnapshotDelta() override;
  Value::Dict GetParameters() const override;

 private:
  explicit SparseHistogram(std::string_view name);

  SampleMap samples_;
  std::mutex delta_lock_;
  SampleMap logged_samples_;  // Handed out by SnapshotDelta(); guarded by delta_lock_.
};

}  // namespace base

#endif  // BASE_METRICS_SPARSE_HISTOGRAM_H_
