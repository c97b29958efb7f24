// Copyright Orvo Studio authors.
#ifndef BASE_METRICS_HISTOGRAM_H_
#define BASE_METRICS_HISTOGRAM_H_

// A histogram with exponentially growing buckets between a minimum and a
// maximum, plus an underflow bucket [0, minimum) and an overflow bucket
// [maximum, kSampleType_MAX). The bucket count includes those two. Made and
// found by name through the factories; the StatisticsRecorder owns it.
//
//   base::Histogram::FactoryGet("Orvo.Foo.Size", 1, 1000, 50,
//                               base::HistogramBase::kUmaTargetedHistogramFlag)
//       ->Add(size);
//
// Prefer the UMA_HISTOGRAM_* macros and UmaHistogram* functions, which do
// this for you. Invalid arguments (minimum below 1, maximum not above the
// minimum, fewer than 3 or more than kBucketCount_MAX buckets, more buckets
// than values) are repaired to the nearest valid ones and reported once in
// the log; asking for an existing name with other arguments gives the dummy
// histogram (see HistogramBase::AcceptFromFactory).
//
// Threading: the factories and recording are safe from any thread.
//
// This header also brings in the other bucketed kinds (LinearHistogram,
// BooleanHistogram, CustomHistogram), which build on this one.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>

#include "base/metrics/bucket_ranges.h"
#include "base/metrics/histogram_base.h"
#include "base/metrics/sample_vector.h"
#include "base/time/time.h"

namespace base {

class Histogram : public HistogramBase {
 public:
  // 1000 enumeration values plus underflow and overflow.
  static constexpr size_t kBucketCount_MAX = 1002;

  static HistogramBase* FactoryGet(std::string_view name,
                                   Sample minimum,
                                   Sample maximum,
                                   size_t bucket_count,
                                   int32_t flags);
  // Bounds in milliseconds (samples via AddTimeMillisecondsGranularity).
  static HistogramBase* FactoryTimeGet(std::string_view name,
                                       TimeDelta minimum,
                                       TimeDelta maximum,
                                       size_t bucket_count,
                                       int32_t flags);
  // Bounds in microseconds (samples via AddTimeMicrosecondsGranularity).
  static HistogramBase* FactoryMicrosecondsTimeGet(std::string_view name,
                                                   TimeDelta minimum,
                                                   TimeDelta maximum,
                                                   size_t bucket_count,
                                                   int32_t flags);

  // Fills `ranges` (bucket_count + 1 entries) with exponential boundaries
  // from `minimum` to `maximum`; where rounding would repeat a boundary the
  // bucket is one value wide instead.
  static void InitializeBucketRanges(Sample minimum, Sample maximum, BucketRanges* ranges);

  // Repairs invalid arguments in place; returns whether they were valid.
  static bool InspectConstructionArguments(std::string_view name,
                                           Sample* minimum,
                                           Sample* maximum,
                                           size_t* bucket_count);

  ~Histogram() override;

  // The second and the second-to-last boundary; -1 with fewer than two
  // buckets.
  Sample declared_min() const;
  Sample declared_max() const;
  size_t bucket_count() const { return bucket_ranges_->bucket_count(); }
  const BucketRanges* bucket_ranges() const { return bucket_ranges_.get(); }

  HistogramType GetHistogramType() const override { return HISTOGRAM; }
  bool HasConstructionArguments(Sample expected_minimum,
                                Sample expected_maximum,
                                size_t expected_bucket_count) const override;
  void Add(Sample value) override;
  void AddCount(Sample value, int count) override;
  void AddSamples(const HistogramSamples& samples) override;
  std::unique_ptr<HistogramSamples> SnapshotSamples() const override;
  std::unique_ptr<HistogramSamples> SnapshotDelta() override;
  Value::Dict GetParameters() const override;

 protected:
  Histogram(std::string_view name, std::unique_ptr<BucketRanges> ranges);

  // What FactoryGet() does for every kind with a minimum, maximum and bucket
  // count: repairs the arguments, finds `name` or makes it with `make` from
  // ranges laid out by `initialize_ranges`, and accepts it only as `type`
  // with the same (repaired) arguments.
  using BucketRangesInitializer = void (*)(Sample minimum, Sample maximum, BucketRanges* ranges);
  using Maker = Histogram* (*)(std::string_view name, std::unique_ptr<BucketRanges> ranges);
  static HistogramBase* FactoryGetWithRanges(std::string_view name,
                                             Sample minimum,
                                             Sample maximum,
                                             size_t bucket_count,
                                             int32_t flags,
                                             HistogramType type,
                                             BucketRangesInitializer initialize_ranges,
                                             Maker make);

  // A time bound in whole units as a Sample, saturated to [0, kSampleType_MAX].
  static Sample ClampToSample(int64_t value);

  // A copy of every sample, as a SampleVector.
  std::unique_ptr<SampleVector> SnapshotAllSamples() const;

 private:
  const std::unique_ptr<const BucketRanges> bucket_ranges_;
  SampleVector samples_;
  // What SnapshotDelta() has handed out so far; guarded by delta_lock_.
  std::mutex delta_lock_;
  SampleVector logged_samples_;
};

}  // namespace base

// The kinds built on Histogram. The order matters: BooleanHistogram derives
// from LinearHistogram.
// clang-format off
#include "base/metrics/linear_histogram.h"   // IWYU pragma: export
#include "base/metrics/boolean_histogram.h"  // IWYU pragma: export
#include "base/metrics/custom_histogram.h"   // IWYU pragma: export
// clang-format on

#endif  // BASE_METRICS_HISTOGRAM_H_
