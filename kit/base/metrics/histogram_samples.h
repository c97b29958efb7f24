// Copyright Orvo Studio authors.
#ifndef BASE_METRICS_HISTOGRAM_SAMPLES_H_
#define BASE_METRICS_HISTOGRAM_SAMPLES_H_

// The samples of one histogram, or a snapshot or difference of them: a count
// per bucket and the sum of all recorded values.
//
// Threading: Accumulate() and the readers are safe from any thread
// (SampleVector counts atomically, SampleMap takes a lock). Add() and
// Subtract() of a whole other set are not atomic as a whole.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/metrics/histogram_base.h"
#include "base/values.h"

namespace base {

class SampleCountIterator;

class HistogramSamples {
 public:
  using Sample = HistogramBase::Sample;
  using Count = HistogramBase::Count;

  HistogramSamples(const HistogramSamples&) = delete;
  HistogramSamples& operator=(const HistogramSamples&) = delete;
  virtual ~HistogramSamples();

  // Records `value` `count` times (count may be negative to take samples
  // away) and adds value x count to the sum.
  virtual void Accumulate(Sample value, Count count) = 0;
  // The count of the bucket that holds `value`.
  virtual Count GetCount(Sample value) const = 0;
  // The number of samples over all buckets.
  virtual Count TotalCount() const = 0;
  virtual std::unique_ptr<SampleCountIterator> Iterator() const = 0;

  // Adds (subtracts) every bucket of `other`, which must have the same
  // bucket layout (checked), and its sum.
  void Add(const HistogramSamples& other);
  void Subtract(const HistogramSamples& other);

  int64_t sum() const { return sum_.load(std::memory_order_relaxed); }

  // "Histogram: <name> recorded <n> samples", then ", mean = %.1f" when
  // there are samples and " (flags = 0x%x)" when flags are set.
  std::string GetAsciiHeader(std::string_view histogram_name, int32_t flags) const;
  // One line per bucket holding samples: its lower bound right-padded to two
  // more than the widest bound, a bar of '-' ending in 'O' scaled so the
  // fullest bucket fills at most 72 characters, blanks up to 73 characters,
  // and " (<count> = <percent>%)".
  std::string GetAsciiBody() const;
  // {"name", "header", "body"} of the above.
  Value::Dict ToGraphDict(std::string_view histogram_name, int32_t flags) const;

 protected:
  enum Operator { ADD, SUBTRACT };

  HistogramSamples();

  // Applies the buckets of `iter` to these; false when one of them does not
  // line up with a bucket here.
  virtual bool AddSubtractImpl(SampleCountIterator* iter, Operator op) = 0;
  void IncreaseSum(int64_t diff) { sum_.fetch_add(diff, std::memory_order_relaxed); }

 private:
  std::atomic<int64_t> sum_{0};
};

}  // namespace base

#endif  // BASE_METRICS_HISTOGRAM_SAMPLES_H_
