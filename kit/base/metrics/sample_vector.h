// Copyright Orvo Studio authors.
#ifndef BASE_METRICS_SAMPLE_VECTOR_H_
#define BASE_METRICS_SAMPLE_VECTOR_H_

// The samples of a bucketed histogram: one atomic count per bucket of a
// BucketRanges. Recording is lock-free from any thread.
//
// Ownership: borrows the ranges, which must outlive it (histograms own
// theirs and live for the whole process).

#include <atomic>
#include <cstddef>
#include <memory>

#include "base/metrics/bucket_ranges.h"
#include "base/metrics/histogram_samples.h"

namespace base {

class SampleVector : public HistogramSamples {
 public:
  explicit SampleVector(const BucketRanges* bucket_ranges);
  ~SampleVector() override;

  void Accumulate(Sample value, Count count) override;
  Count GetCount(Sample value) const override;
  Count TotalCount() const override;
  std::unique_ptr<SampleCountIterator> Iterator() const override;

  Count GetCountAtIndex(size_t bucket_index) const;
  const BucketRanges* bucket_ranges() const { return bucket_ranges_; }

 protected:
  bool AddSubtractImpl(SampleCountIterator* iter, Operator op) override;

 private:
  const BucketRanges* const bucket_ranges_;
  const std::unique_ptr<std::atomic<Count>[]> counts_;
};

}  // namespace base

#endif  // BASE_METRICS_SAMPLE_VECTOR_H_
