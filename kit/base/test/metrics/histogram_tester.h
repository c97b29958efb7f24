// Copyright Orvo Studio authors.
#ifndef BASE_TEST_METRICS_HISTOGRAM_TESTER_H_
#define BASE_TEST_METRICS_HISTOGRAM_TESTER_H_

// Checks, in tests, what was recorded into histograms after the tester was
// made: it snapshots every histogram on construction and subtracts that
// snapshot from what it reads later, so samples of earlier tests (the
// registry lives for the whole process) never count.
//
//   base::HistogramTester histograms;
//   DoTheThing();
//   histograms.ExpectUniqueSample("Orvo.Foo.Result", 2, 1);
//   histograms.ExpectTotalCount("Orvo.Foo.LoadMs", 1);
//
// A "sample" names the bucket that holds it: for bucketed histograms several
// values share a bucket. The Expect* functions report failures through
// GoogleTest (non-fatal) with the caller's location.
//
// Threading: the test's main thread; other threads may keep recording.

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/location.h"
#include "base/metrics/histogram_base.h"
#include "base/time/time.h"

namespace base {

class HistogramSamples;

// One bucket as GetAllSamples() lists it: its lower bound and count.
struct Bucket {
  Bucket(HistogramBase::Sample min, HistogramBase::Count count) : min(min), count(count) {}
  friend bool operator==(const Bucket&, const Bucket&) = default;

  HistogramBase::Sample min;
  HistogramBase::Count count;
};

void PrintTo(const Bucket& bucket, std::ostream* os);

class HistogramTester {
 public:
  using Sample = HistogramBase::Sample;
  using Count = HistogramBase::Count;

  HistogramTester();
  HistogramTester(const HistogramTester&) = delete;
  HistogramTester& operator=(const HistogramTester&) = delete;
  ~HistogramTester();

  // Exactly `expected_bucket_count` samples in total, all in the bucket of
  // `sample`.
  void ExpectUniqueSample(std::string_view name,
                          Sample sample,
                          Count expected_bucket_count,
                          const Location& location = FROM_HERE) const;
  template <typename T>
  requires std::is_enum_v<T>
  void ExpectUniqueSample(std::string_view name,
                          T sample,
                          Count expected_bucket_count,
                          const Location& location = FROM_HERE) const {
    ExpectUniqueSample(name, static_cast<Sample>(sample), expected_bucket_count, location);
  }
  void ExpectUniqueTimeSample(std::string_view name,
                              TimeDelta sample,
                              Count expected_bucket_count,
                              const Location& location = FROM_HERE) const;

  // `expected_count` samples in the bucket of `sample` (others may exist).
  void ExpectBucketCount(std::string_view name,
                         Sample sample,
                         Count expected_count,
                         const Location& location = FROM_HERE) const;
  template <typename T>
  requires std::is_enum_v<T>
  void ExpectBucketCount(std::string_view name,
                         T sample,
                         Count expected_count,
                         const Location& location = FROM_HERE) const {
    ExpectBucketCount(name, static_cast<Sample>(sample), expected_count, location);
  }
  // A duration recorded with millisecond granularity.
  void ExpectTimeBucketCount(std::string_view name,
                             TimeDelta sample,
                             Count expected_count,
                             const Location& location = FROM_HERE) const;

  // `expected_count` samples over all buckets; 0 also passes when the
  // histogram does not exist.
  void ExpectTotalCount(std::string_view name,
                        Count expected_count,
                        const Location& location = FROM_HERE) const;

  // The buckets holding new samples, in ascending order.
  std::vector<Bucket> GetAllSamples(std::string_view name) const;
  Count GetBucketCount(std::string_view name, Sample sample) const;
  template <typename T>
  requires std::is_enum_v<T> Count GetBucketCount(std::string_view name, T sample)
  const { return GetBucketCount(name, static_cast<Sample>(sample)); }
  int64_t GetTotalSum(std::string_view name) const;
  // Name to count of new samples, for every histogram whose name starts with
  // `prefix` and that has new samples.
  std::map<std::string, Count> GetTotalCountsForPrefix(std::string_view prefix) const;
  // The new samples of `name`; empty samples when it does not exist.
  std::unique_ptr<HistogramSamples> GetHistogramSamplesSinceCreation(std::string_view name) const;

 private:
  struct Baseline {
    // The histogram the samples came from: a test that made the registry
    // forget a name may register a new histogram under it.
    const HistogramBase* histogram;
    std::unique_ptr<HistogramSamples> samples;
  };
  std::map<std::string, Baseline, std::less<>> histograms_snapshot_;
};

}  // namespace base

#endif  // BASE_TEST_METRICS_HISTOGRAM_TESTER_H_
