// Copyright Orvo Studio authors.
#ifndef BASE_METRICS_BUCKET_RANGES_H_
#define BASE_METRICS_BUCKET_RANGES_H_

// The bucket boundaries of a bucketed histogram: bucket_count() + 1 ascending
// values, bucket i holding the samples in [range(i), range(i + 1)). The first
// boundary is 0 (the underflow bucket holds everything below the declared
// minimum) and the last is HistogramBase::kSampleType_MAX (the overflow
// bucket holds everything from the declared maximum up).
//
// Filled once by a histogram's factory, then immutable and shared with the
// histogram's samples; any thread may read it.

#include <cstddef>
#include <vector>

#include "base/metrics/histogram_base.h"

namespace base {

class BucketRanges {
 public:
  using Ranges = std::vector<HistogramBase::Sample>;

  explicit BucketRanges(size_t num_ranges);
  BucketRanges(const BucketRanges&) = delete;
  BucketRanges& operator=(const BucketRanges&) = delete;
  ~BucketRanges();

  size_t size() const { return ranges_.size(); }
  size_t bucket_count() const { return ranges_.size() - 1; }
  HistogramBase::Sample range(size_t i) const { return ranges_[i]; }
  void set_range(size_t i, HistogramBase::Sample value);

  // The bucket holding `value`, which is clamped into [range(0), last).
  size_t BucketIndex(HistogramBase::Sample value) const;

  bool Equals(const BucketRanges& other) const { return ranges_ == other.ranges_; }
  // Whether the boundaries strictly ascend, as every histogram needs.
  bool IsValid() const;

 private:
  Ranges ranges_;
};

}  // namespace base

#endif  // BASE_METRICS_BUCKET_RANGES_H_
