// Copyright Orvo Studio authors.
#ifndef BASE_METRICS_SAMPLE_COUNT_ITERATOR_H_
#define BASE_METRICS_SAMPLE_COUNT_ITERATOR_H_

// Walks the buckets of a HistogramSamples that hold at least one sample, in
// ascending order.
//
//   for (auto it = samples.Iterator(); !it->Done(); it->Next()) {
//     HistogramBase::Sample min; int64_t max; HistogramBase::Count count;
//     it->Get(&min, &max, &count);
//   }
//
// Threading: like the samples it walks; an iterator of live samples may see
// counts change under it.

#include <cstddef>
#include <cstdint>

#include "base/metrics/histogram_base.h"

namespace base {

class SampleCountIterator {
 public:
  virtual ~SampleCountIterator() = default;

  virtual bool Done() const = 0;
  virtual void Next() = 0;
  // The bucket's inclusive lower bound, exclusive upper bound and count.
  // Only while !Done().
  virtual void Get(HistogramBase::Sample* min, int64_t* max, HistogramBase::Count* count) = 0;
  // The bucket's index, for samples that have indexed buckets.
  virtual bool GetBucketIndex(size_t* /*index*/) const { return false; }
};

}  // namespace base

#endif  // BASE_METRICS_SAMPLE_COUNT_ITERATOR_H_
