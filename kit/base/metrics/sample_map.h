// Copyright Orvo Studio authors.
#ifndef BASE_METRICS_SAMPLE_MAP_H_
#define BASE_METRICS_SAMPLE_MAP_H_

// The samples of a sparse histogram: a count per distinct value, each value
// its own bucket [value, value + 1). Thread-safe (one lock per map).

#include <map>
#include <memory>
#include <mutex>

#include "base/metrics/histogram_samples.h"

namespace base {

class SampleMap : public HistogramSamples {
 public:
  SampleMap();
  ~SampleMap() override;

  void Accumulate(Sample value, Count count) override;
  Count GetCount(Sample value) const override;
  Count TotalCount() const override;
  // Walks a copy taken at the call, so later changes do not disturb it.
  std::unique_ptr<SampleCountIterator> Iterator() const override;

 protected:
  bool AddSubtractImpl(SampleCountIterator* iter, Operator op) override;

 private:
  mutable std::mutex lock_;
  std::map<Sample, Count> counts_;  // Guarded by lock_.
};

}  // namespace base

#endif  // BASE_METRICS_SAMPLE_MAP_H_
